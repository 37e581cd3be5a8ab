/*
 * Takes one game from its two questions to a prediction, draws the analysis screen and then waits
 * for options until the user runs the game again or goes on. The session carries the data: the
 * questions fill its game input, the prediction is computed from that, and the drawing code reads
 * both. Running again repeats the whole path, while going on copies the game into the week's slate
 * and clears its bet fields. Until then the week's bet total is only displayed, so repeated runs
 * of one game do not add its bet twice.
 */
#include "analysis/analysis_screen.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "analysis/betting.h"
#include "analysis/game_questions.h"
#include "analysis/history.h"
#include "analysis/section_kit.h"
#include "forecast/least_squares.h"
#include "forecast/opinions_row.h"
#include "forecast/ratings.h"
#include "forecast/text_columns.h"
#include "screen/kit.h"
#include "season/number_form.h"
#include "season/season_state.h"

namespace sss {
namespace {

enum class GameExit { RunAgain, NextGame };

// The forecast of the game in hand from the season file (and the previous
// season when it counts).
Prediction PredictGameInHand(const AnalysisSession& session) {
  const GameInput& game = session.game;
  PredictionInput input;
  input.visitor = session.file.ReadTeamRecord(game.VisitorTeam);
  input.home = session.file.ReadTeamRecord(game.HomeTeam);
  if (session.season.IncludePreviousYear) {
    const auto previous = OpenOrTryAgain<PreviousSeasonFile>(session.season.Folder);
    input.visitor_previous = previous.ReadPreviousTeamTotals(game.VisitorTeam);
    input.home_previous = previous.ReadPreviousTeamTotals(game.HomeTeam);
    input.previous_year_games = session.season.PreviousYearGames;
  }
  input.visitor_weeks = game.VisitorWeeksPlayed;
  input.home_weeks = game.HomeWeeksPlayed;
  input.home_margin = game.HomeMargin;
  input.home_field = game.HomeFieldAdvantage;
  return PredictGame(input);
}

// Leaves the console colour at the labels' cyan on black, which the next
// cleared screen takes.
constexpr std::array<KeyCap, 6> kOptionBar = {{{3, " B ", " Bet ", 'B'},
                                               {13, " H ", " History ", 'H'},
                                               {27, " N ", " Next Game ", 'N'},
                                               {43, " P ", " Print ", 'P'},
                                               {55, " R ", " Run Again ", 'R'},
                                               {71, "F10", " Quit ", kQuitButtonKey}}};

void DrawOptionBar() { DrawKeyCaps(kOptionBar, colours::kKeyCap, colours::kCapLabel); }

void ShowChoicePrompt() { PrintAttrAt(23, 1, "Please Enter Your Choice...", colours::kPlain); }

// The accessors below pick caps by position, so a cap moved within kOptionBar needs its index
// changed here too, or the wrong cap would flash. The count follows the array's size by itself.
constexpr int kAnalysisButtonCount = static_cast<int>(kOptionBar.size());
Button BetCap() { return CapButton(kOptionBar[0]); }
Button HistoryCap() { return CapButton(kOptionBar[1]); }
Button NextCap() { return CapButton(kOptionBar[2]); }
Button PrintCap() { return CapButton(kOptionBar[3]); }
Button RunAgainCap() { return CapButton(kOptionBar[4]); }
Button QuitCap() { return CapButton(kOptionBar[5]); }

// Places the values of one table row: each under its heading by the number
// of its digits. `offset` carries over from value to value (a negative value
// keeps the previous one).
class TableRowWriter {
 public:
  // The caller owns the offset and must keep it alive as long as the writer, which only holds a
  // reference; this lets the placing carry on from one row's writer to the next.
  explicit TableRowWriter(int& offset) : offset_(offset) {}

  void Write(int k, long value) {
    // Only the last four digits choose the offset: 245 gives 1, 7 gives 3, and 10050 counts as 50
    // and gives 2. A negative value leaves a negative remainder, which matches no branch.
    const long v = value % 10000;
    if (v >= 1000) {
      offset_ = 0;
    } else if (v >= 100) {
      offset_ = 1;
    } else if (v >= 10) {
      offset_ = 2;
    } else if (v >= 0) {
      offset_ = 3;
    }
    const bool home_field_column = k == 9;
    // The last column stands two places further left than the spacing of the others: an advantage
    // of 3 has offset 3, reduced to 1, and goes to column 14 + 63 + 1 = 78. The reduced offset
    // stays in the caller's variable, but the home row's last value is also the last one written.
    if (home_field_column) offset_ -= 2;
    MoveToColumn(14 + 7 * k + offset_);
    Print(NumberForm(static_cast<int>(value)));
  }

 private:
  // A column left of the cursor starts a new row, as a tab does.
  static void MoveToColumn(int column) {
    if (column < CursorColumn()) NewLine();
    Locate(CursorRow(), column);
  }
  int& offset_;
};

long Whole(float value) { return RoundHalfEven(value); }

void DrawTeamRow(int row, const std::string& name, const TeamStats& stats, float yards_for,
                 float yards_against, int weeks_played, const int* home_field, int& offset) {
  Locate(row, 1);
  Print(name);
  TableRowWriter writer(offset);
  // The order follows the headings in DrawTable, since the index of a value is also its column
  // number; reordering one without the other would put numbers under the wrong headings.
  const std::array<float, 8> values = {stats.RushingYardsFor,
                                       stats.RushingYardsAgainst,
                                       stats.PassingYardsFor,
                                       stats.PassingYardsAgainst,
                                       stats.PointsFor,
                                       stats.PointsAgainst,
                                       yards_for,
                                       yards_against};
  for (int k = 0; k < 8; ++k) writer.Write(k, Whole(values[k]));
  writer.Write(8, weeks_played);
  if (home_field) writer.Write(9, *home_field);
}

void DrawMatchupTitle(const GameInput& game) {
  const float margin = game.HomeMargin;
  const int width =
      static_cast<int>(TextForm(margin).size() + game.VisitorName.size() + game.HomeName.size());
  Locate(3, 35 - width / 2);
  Print(game.VisitorName + "    AT    " + game.HomeName + "  ");
  // The title shows the home team's spread, which is the margin with its sign turned: a margin of
  // 3 is shown as minus 3, and a margin of -3 gets a plus sign in front.
  if (margin < 0) Print("+");
  Print(NumberForm(Negated(margin)));
}

void DrawTable(const AnalysisSession& session) {
  const GameInput& game = session.game;
  const Prediction& p = session.prediction;
  PrintAt(5, 1, "   TEAM        RYF    RYA    PYF    PYA    PTF    PTA    TYF    TYA    #WP   HFA");
  PrintAt(6, 1, "   ----        ---    ---    ---    ---    ---    ---    ---    ---    ---   ---");
  // One offset serves both rows. After a visitor with 5 weeks played it is 3, so a negative first
  // value in the home row goes to column 17.
  int offset = 0;
  DrawTeamRow(7, game.VisitorName, p.V, p.VisitorTYF, p.VisitorTYA, game.VisitorWeeksPlayed,
              nullptr, offset);
  const int home_field = game.HomeFieldAdvantage;
  DrawTeamRow(8, game.HomeName, p.H, p.HomeTYF, p.HomeTYA, game.HomeWeeksPlayed, &home_field,
              offset);
}

void DrawPredictions(const AnalysisSession& session) {
  const GameInput& game = session.game;
  const Prediction& p = session.prediction;
  if (session.season.IncludePreviousYear) {
    Color(colours::kBrightText);
    PrintAt(10, 8, "[ Previous Season Statistics Included ]");
    Color(colours::kPlain);
  }
  PrintAt(10, 54, "   Under / Over:  " + NumberForm(p.UnderOver));
  const auto score_row = [&](int row, const char* label, int visitor_points, int home_points,
                             int margin) {
    PrintAt(row, 1, std::string(label) + game.VisitorName);
    PrintAt(row, 30, NumberForm(visitor_points));
    PrintAt(row, 35, game.HomeName);
    PrintAt(row, 48, NumberForm(home_points) + "   Diff.  " + NumberForm(margin));
  };
  score_row(12, "  Points/Yard:  ", p.VisitorPoints, p.HomePoints, p.Margin1);
  score_row(14, " Sum/Averages:  ", p.VisitorSumPoints, p.HomeSumPoints, p.Margin2);
}

// A negative count gives no blanks, because a negative number turned into a string length would be
// enormous.
std::string Blanks(int n) { return std::string(n > 0 ? n : 0, ' '); }

void DrawPickBox(const GameInput& game, Pick pick) {
  const float margin = game.HomeMargin;
  if (pick == Pick::Visitor) {
    // Half the room left in a 13-character field centres the name: 7 letters get 3 blanks in
    // front. A longer name gets none, by way of Blanks.
    const int pad = (13 - static_cast<int>(game.VisitorName.size())) / 2;
    PrintAt(17, 52, "BET " + Blanks(pad) + game.VisitorName + " ");
    // HomeMargin is already the visitor's spread: with the home team favoured by 3 the visitor
    // gets +3. The home branch has to turn the sign.
    if (margin > 0) Print("+");
    Print(NumberForm(margin));
  } else if (pick == Pick::Home) {
    const int pad = (13 - static_cast<int>(game.HomeName.size())) / 2;
    PrintAt(17, 52, "BET " + Blanks(pad) + game.HomeName + " ");
    if (margin < 0) Print("+");
    Print(NumberForm(Negated(margin)));
  } else {
    PrintAt(17, 58, "N O   P L A Y");
  }
  DrawBox(16, 50, 18, 77, BoxStyle::Double, colours::kPlayFrame);
}

void DrawBetRows(const AnalysisSession& session) {
  using namespace bet_rows;
  const GameInput& game = session.game;
  PrintAt(kBetRow, 1, " Bet:  $");
  PrintAt(kBetRow, kAmountColumn, NumberForm(game.CurrentBetAmount));
  PrintAt(kBetRow, 17, "Team: ");
  if (!game.BetTeam.no_bet) PrintAt(kBetRow, kTeamColumn, game.BetTeam.name);
  DrawPickBox(game, session.prediction.Pick);
  const float total = session.slate.WeekBetTotal;
  PrintAt(kTotalRow, 1, " $ Bet This Week:   $");
  PrintAt(kTotalRow, kTotalColumn, NumberForm(total));
  // With SlateRun set the total so far stands in the brackets too; otherwise they show 0 until
  // UpdateBetRows writes the total including the current bet.
  Print(session.slate.SlateRun ? "(" + NumberForm(total) + ")" : std::string("( 0 )"));
}

std::string WholeRatings(const RatedGame& view) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f/%.0f", view.visitor_rating, view.home_rating);
  return text;
}

// With --replay, row 21 (free otherwise) carries the two rating models' view
// of the game: each one's line and its pick against the entered spread.
void DrawRatingsRow(const AnalysisSession& session) {
  if (!session.season.Replay) return;
  const GameInput& game = session.game;
  const auto previous = OpenOrTryAgain<PreviousSeasonFile>(session.season.Folder);
  const std::vector<EloGame> games = GamesInPlayOrder(
      previous.ReadGames(), previous.ReadWeekDates(), RegularSeason(session.season.RealGames));
  const int week = session.season.CurrentWeek;
  const RatedGame elo =
      RatingsViewOfGame(games, EvenRatings(), week, game.VisitorTeam, game.HomeTeam);
  const RatedGame least_squares =
      LeastSquaresViewOfGame(games, kLeastSquaresHomeField, week, game.VisitorTeam, game.HomeTeam);
  // The spread has the opposite sign of the margin and is counted in tenths: a home margin of 3.5
  // becomes -35.
  const auto spread_tenths = RoundToInt16(-game.HomeMargin * 10.0);
  PrintAt(
      21, 1,
      OpinionsRow(game.VisitorName, game.HomeName,
                  {elo.home_margin, RatingsPick(elo.home_margin, spread_tenths), WholeRatings(elo)},
                  {least_squares.home_margin, RatingsPick(least_squares.home_margin, spread_tenths),
                   Fixed1(least_squares.visitor_rating, true) + "/" +
                       Fixed1(least_squares.home_rating, true)}));
}

// The bet the screen starts from: none, or in the rerun the stored one.
void SetStartingBet(GameInput& game) {
  // A game without a stored version and a stored game without a bet both give no side, and so both
  // reach the last branch.
  const std::optional<Side> stored_bet = game.Stored ? game.Stored->Bet() : std::nullopt;
  if (stored_bet == Side::Home) {
    game.BetTeam = BetRowTeam::On(game.HomeName);
    game.BetOpponentName = game.VisitorName;
  } else if (stored_bet == Side::Visitor) {
    game.BetTeam = BetRowTeam::On(game.VisitorName);
    game.BetOpponentName = game.HomeName;
  } else {
    // Even without a bet the names are filled in, as the betting summary prints them beside "No
    // Bet".
    game.BetTeam = BetRowTeam::NoBetBeside(game.HomeName);
    game.BetOpponentName = game.VisitorName;
  }
}

void ShowAnalysis(AnalysisSession& session) {
  GameInput& game = session.game;
  MouseHide();
  Color(colours::kPlain);
  ClearScreen();
  // Each pass starts from the fresh pick with no bet in the play code, even where SetStartingBet
  // shows a stored one; RecordGame puts the stored side back if no new choice was made.
  game.Play = PlayCode{session.prediction.Pick, std::nullopt};
  SetStartingBet(game);
  DrawMatchupTitle(game);
  DrawTable(session);
  DrawPredictions(session);
  DrawBetRows(session);
  DrawRatingsRow(session);
}

GameExit GameOptions(AnalysisSession& session) {
  DrawOptionBar();
  bool prompt_needed = true;
  for (;;) {
    // A dialog in between replaces the buttons: load them again with the prompt.
    if (prompt_needed) {
      ShowChoicePrompt();
      if (MouseAvailable()) ReadButtonTable(MainTable, CapButtons(kOptionBar));
      prompt_needed = false;
    }
    const KeyString key =
        ReadChoiceKey(kAnalysisButtonCount, PressedCap(QuitCap(), 3, AfterFlash::LeaveCapPressed));
    if (key.empty()) continue;
    if (IsLetterKey(key, 'B')) {
      FlashCap(BetCap(), 4, AfterFlash::RestoreCap);
      PlaceBet(session);
      prompt_needed = true;
    } else if (IsLetterKey(key, 'H')) {
      FlashCap(HistoryCap(), 4, AfterFlash::RestoreCap);
      ShowHeadToHead(session.season.Folder, session.game.VisitorTeam, session.game.HomeTeam);
      prompt_needed = true;
    } else if (IsLetterKey(key, 'P')) {
      FlashCap(PrintCap(), 4, AfterFlash::RestoreCap);
      PrintWhenReady(0, 0);
      DrawOptionBar();
      prompt_needed = true;
    } else if (IsLetterKey(key, 'R')) {
      FlashCap(RunAgainCap(), 3, AfterFlash::LeaveCapPressed);
      return GameExit::RunAgain;
    } else if (IsLetterKey(key, 'N') || key == kEnterKey) {
      FlashCap(NextCap(), 2, AfterFlash::LeaveCapPressed);
      return GameExit::NextGame;
    } else if (key == kEscKey && EscapeToMainMenu()) {
      continue;  // the user stays
    } else if (BetOnPickStarted(session, key)) {
      prompt_needed = true;
    } else {
      // A digit also ends here when Replay is off, the forecast has no pick or a bet already
      // exists.
      PlayEffect(kErrorSound);
    }
  }
}

// Back to the spread question of the same game on a fresh screen. In the
// rerun the game goes back to its stored bet, as a new run of a game drops
// the bet made on its earlier analysis.
void RunAgain(AnalysisSession& session) {
  GameInput& game = session.game;
  game.BetTeam = {};
  if (game.Stored) {
    game.CurrentBetAmount = game.Stored->BetAmount;
    // With BetEntered cleared, RecordGame treats the stored bet as untouched unless the user
    // chooses again.
    game.BetEntered = false;
    game.BetDifference = 0;
  } else {
    game.CurrentBetAmount = 0;
  }
  DrawGameFrames(session);
}

// Puts the game in hand into the week's slate.
void RecordGame(AnalysisSession& session) {
  GameInput& game = session.game;
  WeekSlate& slate = session.slate;
  WeekGame& entry = slate.Games[slate.CurrentGame];
  RecordPick(slate, entry, game, session.prediction.Pick);
  entry.HomeTeam = game.HomeTeam;
  entry.VisitorTeam = game.VisitorTeam;
  entry.HomeFieldAdvantage = game.HomeFieldAdvantage;
  entry.BetAmount = game.CurrentBetAmount;
  // The play code goes in before the stored side is put back below; copied afterwards it would
  // overwrite that side with the empty bet set by ShowAnalysis.
  entry.Play = game.Play;
  if (slate.SlateRun) {
    // The analysis left the pick alone; the stored bet stands.
    if (!game.BetEntered && game.Stored) entry.Play->bet = game.Stored->Bet();
    // Only the change is added: with a stored bet of 50 raised to 80, a total of 200 becomes 230.
    // Cancelling the 50 gives a difference of -50.
    slate.WeekBetTotal += game.BetDifference;
  } else {
    slate.WeekBetTotal += game.CurrentBetAmount;
  }
  entry.BetTeam = game.BetTeam;
  entry.BetOpponentName = game.BetOpponentName;
  // Everything about the bet is cleared once copied, so the next game does not inherit an amount
  // or a difference from this one.
  game.BetTeam = {};
  game.BetOpponentName.clear();
  game.CurrentBetAmount = 0;
  game.BetDifference = 0;
  game.BetEntered = false;
}

}  // namespace

void AnalyseGame(AnalysisSession& session) {
  // Run Again asks both questions whatever the first pass took.
  for (bool first_pass = true;; first_pass = false) {
    // TakeOfferedLine is tried on the first pass only, and the question is asked when it returns
    // false.
    if (!(first_pass && TakeOfferedLine(session))) AskSpread(session);
    if (!(first_pass && TakeWeekHomeField(session))) {
      AskHomeFieldAdvantage(session);
      KeepAsWeekHomeField(session);
    }
    session.prediction = PredictGameInHand(session);
    ShowAnalysis(session);
    if (GameOptions(session) == GameExit::NextGame) {
      RecordGame(session);
      return;
    }
    RunAgain(session);
  }
}

}  // namespace sss
