/*
 * Turns a stored game into a ReviewGame and draws the game part of the review screen. DrawGameHalf
 * paints the fixed boxes and labels; ShowGame then fills in one game, wiping the fields of the
 * game before it. The bet and play lines both start from the home team's handicap and turn its
 * sign for the visitor. The result field is written on its own, with a result text or with the
 * bar.
 */
#include "review/review_screen.h"
#include "screen/colours.h"
#include "screen/primitives.h"
#include "season/number_form.h"
#include "season/season_state.h"
#include "season/teams.h"

namespace sss {
namespace {

// Fills the result field as long as there is no result to show.
constexpr const char* kResultBar = "▒▒▒▒▒▒▒▒▒";

bool ValidTeam(TeamIndex team) { return team >= 1 && team <= kTeamCount; }

// Team numbers are stored as floating-point values, so they are rounded before the range check. A
// number outside 1 to kTeamCount, such as 0, gives no team.
std::optional<TeamIndex> StoredTeam(float stored) {
  const TeamIndex team = RoundToInt16(stored);
  if (!ValidTeam(team)) return std::nullopt;
  return team;
}

void DrawShadowedTitle() {
  DrawBox(2, 27, 4, 54, BoxStyle::Single, colours::kMenuWindow);
  // The shadow lies two columns to the right of the box and one row below it.
  FillWindow(3, 55, 4, 56, colours::kShadow);
  FillWindow(5, 29, 5, 56, colours::kShadow);
  PrintInColor(3, 28, "    The Week In Review    ", colours::kTitleBox);
}

void DrawTeamBoxes() {
  DrawBox(6, 7, 8, 25, BoxStyle::Single, colours::kFigureBox);
  FillWindow(7, 9, 7, 23, colours::kKeyCap);
  DrawBox(6, 28, 8, 35, BoxStyle::Single, colours::kFigureBox);
  DrawBox(6, 46, 8, 64, BoxStyle::Single, colours::kFigureBox);
  FillWindow(7, 48, 7, 62, colours::kKeyCap);
  DrawBox(6, 67, 8, 74, BoxStyle::Single, colours::kFigureBox);
  PrintInColor(7, 38, "- VS -", colours::kBlueScreen);
}

void DrawLabels(const SeasonState& season) {
  PrintInColor(2, 6, "Week #", colours::kBlueScreen);
  Color(colours::kBlueScreenFigure);
  Print(NumberForm(season.LastRunWeek));
  PrintInColor(2, 64, "Game #", colours::kBlueScreen);
  PrintAt(10, 8, "Bet:  ");
  PrintAt(10, 47, "Play:  ");
  PrintAt(13, 6, "Vig:");
  Color(colours::kBlueScreenFigure);
  // The vigorish is stored as a fraction: 0.1 is shown as 10 percent.
  Print(NumberForm(static_cast<float>(season.StoredVigorish * 100.0)));
  Color(colours::kBlueScreen);
  Print("%");
}

std::string BetText(const ReviewGame& game, const std::string& name, float handicap) {
  return "$" + NumberForm(game.bet) + "on " + name + " " + SpreadText(handicap);
}

std::string PlayText(const std::string& name, float handicap) {
  return name + " " + SpreadText(handicap);
}

// A bet comes first, then a pick without a bet, then neither. The visitor's spread is the home
// team's with the sign turned: -3 for the home team is 3 for the visitor.
void ShowBetLine(const ReviewGame& game) {
  const float home = game.home_handicap;
  if (game.play.bet == Side::Home) {
    PrintAt(10, 13, BetText(game, game.home_name, home));
  } else if (game.play.bet == Side::Visitor) {
    PrintAt(10, 13, BetText(game, game.visitor_name, -home));
  } else if (game.play.HasPick()) {
    PrintAt(10, 13, "None");
  } else {
    // Neither pick nor bet: the home team's spread as a reminder.
    PrintAt(10, 13, "None  {" + game.home_name + " " + SpreadText(home) + "}");
  }
}

void ShowPlayLine(const ReviewGame& game) {
  const float home = game.home_handicap;
  switch (game.play.pick) {
    case Pick::NoPlay:
      // One column further in when there is no bet either.
      PrintAt(10, game.play.HasBet() ? 53 : 54, "None");
      break;
    case Pick::Home:
      PrintAt(10, 53, PlayText(game.home_name, home));
      break;
    case Pick::Visitor:
      PrintAt(10, 53, PlayText(game.visitor_name, -home));
      break;
  }
}

void ShowTeamNames(const ReviewGame& game) {
  // The fields are wiped first, or a shorter name would leave letters of the longer one before it.
  FillWindow(7, 9, 7, 23, colours::kKeyCap);
  FillWindow(7, 48, 7, 62, colours::kKeyCap);
  const int home_length = static_cast<int>(game.home_name.size());
  const int visitor_length = static_cast<int>(game.visitor_name.size());
  // Centres the name on column 16, the middle of the field from 9 to 23: seven letters start at 13
  // and end at 19. The visitor's field has its middle at 55.
  PrintInColor(7, 16 - home_length / 2, game.home_name, colours::kTeamName);
  PrintInColor(7, 55 - visitor_length / 2, game.visitor_name, colours::kTeamName);
}

}  // namespace

ReviewGame ReadReviewGame(const StoredGame& stored, int number) {
  ReviewGame game;
  game.number = number;
  game.home = StoredTeam(stored.home);
  game.visitor = StoredTeam(stored.visitor);
  // A name stays empty when the stored number is not a team.
  if (game.home) game.home_name = UpperTeamName(*game.home);
  if (game.visitor) game.visitor_name = std::string(TeamName(*game.visitor));
  game.bet = stored.bet;
  game.play = SettledPlayCode(stored.play_code);
  // The handicap depends on the settled play as well as the spread, so the play code has to be
  // settled first.
  game.home_handicap = HomeHandicap(stored.spread, game.play);
  return game;
}

void PrintInColor(int row, int column, const std::string& text, TextAttr attr) {
  Color(attr);
  PrintAt(row, column, text);
}

// The column is where the value's plain text ends: with three characters and column 40, printing
// starts at 37.
void PrintRightAligned(int row, int column, float value) {
  const int length = static_cast<int>(TextForm(value).size());
  PrintAt(row, column - length, NumberForm(value));
}

void DrawGameHalf(const SeasonState& season) {
  DrawShadowedTitle();
  DrawTeamBoxes();
  DrawLabels(season);
  DrawBox(12, 34, 14, 46, BoxStyle::Single, colours::kFigureBox);
  ShowResultBar();
}

void ShowGame(const ReviewGame& game) {
  ShowTeamNames(game);
  PrintInColor(2, 70, NumberForm(game.number), colours::kBlueScreenFigure);
  // The two strips hold the bet and the play text. They are cleared because these texts differ in
  // length from game to game.
  FillWindow(10, 13, 10, 46, colours::kLineEraser);
  FillWindow(10, 53, 10, 79, colours::kLineEraser);
  // Both lines below print in the current colour, which is set here for the two of them.
  Color(colours::kBlueScreen);
  ShowBetLine(game);
  ShowPlayLine(game);
}

void ShowResultText(const std::string& text) { PrintInColor(13, 36, text, colours::kBlueScreen); }

void ShowResultBar() { PrintInColor(13, 36, kResultBar, colours::kBlueScreen); }

}  // namespace sss
