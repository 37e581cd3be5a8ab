/*
 * Runs the bet dialog of the analysis screen and prints the week's betting summary. A bet starts
 * either from the full choice of teams or from a digit typed as the amount on the picked team;
 * both go through the same window, which saves the screen below, changes the bet in the session,
 * restores the screen and rewrites the bet rows. The slate's total is only read here, with the
 * pending bet included in the figure in brackets beside it. The summary reads the recorded games
 * of the slate.
 */
#include "analysis/betting.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/game_questions.h"
#include "analysis/section_kit.h"
#include "screen/kit.h"
#include "season/number_form.h"
#include "season/play_code.h"
#include "season/season_state.h"

namespace sss {
namespace {

// Close leaves the bet as it was, while Cancel removes it. ApplyChoice must not be given Close, as
// it would take it for the visitor.
enum class BetChoice { Close, Cancel, Home, Visitor };

constexpr const char* kClick = "MFT250L64o0A";
constexpr float kMoneyFieldLimit = 100000;

// The bet box and its lines; the close box is its top left corner.
constexpr int kBoxTop = 16, kBoxLeft = 6, kBoxBottom = 20, kBoxRight = 37;
constexpr int kLineColumn = 7;
constexpr int kHomeRow = 17, kVisitorRow = 18, kCancelRow = 19;
constexpr std::string_view kHomeLine = " Bet On:   1) ";
constexpr std::string_view kVisitorLine = "           2) ";
constexpr std::string_view kCancelLine = " [C] To Cancel Current Bet ";
constexpr int kLongestTeamName = 13;

// The cells from the key's place in a line on: `width` of them.
Button LineButton(int row, std::string_view line, char key, int width) {
  // The button is placed from the text itself, so the two cannot drift apart: the 1 is the twelfth
  // character of its line and starts at column 7 + 11 = 18. The key must occur in the line, and
  // its first occurrence counts.
  const int column = kLineColumn + static_cast<int>(line.find(key));
  return Button{static_cast<std::int16_t>(row), static_cast<std::int16_t>(column),
                static_cast<std::int16_t>(row), static_cast<std::int16_t>(column + width - 1),
                static_cast<KeyCode>(key)};
}

// Close, the two teams ("1) " and the name), and Cancel while a bet exists.
std::vector<Button> BetButtons(bool bet_exists) {
  const int choice_width = 3 + kLongestTeamName;
  std::vector<Button> buttons = {{kBoxTop, kBoxLeft, kBoxTop, kBoxLeft, 27},
                                 LineButton(kHomeRow, kHomeLine, '1', choice_width),
                                 LineButton(kVisitorRow, kVisitorLine, '2', choice_width)};
  if (bet_exists) buttons.push_back(LineButton(kCancelRow, kCancelLine, 'C', 3));
  return buttons;
}

void OpenBetWindow() {
  // Three fills of growing size make the window open from its middle before the frame is drawn.
  FillWindow(18, 18, 18, 24, colours::kPopUp);
  FillWindow(17, 14, 19, 28, colours::kPopUp);
  FillWindow(17, 7, 19, 36, colours::kPopUp);
  PlayString(kClick);
  DrawBox(kBoxTop, kBoxLeft, kBoxBottom, kBoxRight, BoxStyle::Double, colours::kPopUp);
}

void WriteBetChoices(const GameInput& game, bool bet_exists) {
  Color(colours::kPopUp);
  PrintAt(kHomeRow, kLineColumn, std::string(kHomeLine) + game.HomeName);
  PrintAt(kVisitorRow, kLineColumn, std::string(kVisitorLine) + game.VisitorName);
  if (bet_exists) {
    PrintAt(kCancelRow, kLineColumn, kCancelLine);
  } else {
    FillWindow(kCancelRow, kLineColumn, kCancelRow, 34, colours::kPopUp);
  }
  Color(colours::kPlain);
}

BetChoice ReadBetChoice(bool bet_exists) {
  const std::vector<Button> choices = BetButtons(bet_exists);
  const int button_count = static_cast<int>(choices.size());
  if (MouseAvailable()) {
    ReadButtonTable(MainTable, choices);
    PrintAttrAt(kBoxTop, kBoxLeft, "■", colours::kPopUp);
    MouseShow();
  }
  for (;;) {
    KeyString key = ReadKeyString();
    if (MouseAvailable()) {
      const auto [row, column, button, hit] = MouseHit(MainTable, button_count);
      if (hit.OnEntry()) {
        for (const Button& choice : choices) {
          if (hit.Is(choice.key)) FlashButton(choice, colours::kPressedCap, colours::kKeyCap, 4);
        }
        // A click is turned into the key its button carries, so mouse and keyboard share the tests
        // below; the close box carries 27, the code of Esc.
        key = HitKeyString(hit.Key());
      }
    }
    if (key.empty()) continue;
    if (key == kEscKey) return BetChoice::Close;
    if (key == "1") return BetChoice::Home;
    if (key == "2") return BetChoice::Visitor;
    if (bet_exists && IsLetterKey(key, 'C')) return BetChoice::Cancel;
    PlayEffect(kErrorSound);
  }
}

// `typed_first`: the amount's first digit, typed on the analysis screen.
float AskBetAmount(const GameInput& game, float bet_line, const std::string& typed_first) {
  MouseHide();
  FillWindow(17, 9, 19, 33, colours::kPopUp);
  Color(colours::kPopUp);
  PrintAt(17, 8, "Bet On: " + game.BetTeam.name);
  // The name starts at column 16, so a name of 7 letters ends at 22 and the spread follows at 24
  // after one blank.
  Locate(17, static_cast<int>(game.BetTeam.name.size()) + 17);
  if (bet_line > 0) Print("+");
  Print(NumberForm(bet_line));
  PrintAt(19, 8, "Amount Bet:  $ 0");
  const int amount_column = CursorColumn() - 1;
  MouseShow();
  const std::string text = EnterNumber({.row = 19,
                                        .column = amount_column,
                                        .max_characters = 5,
                                        .colour = colours::kPopUp,
                                        .proposed = typed_first,
                                        .proposal_typed = true});
  Color(colours::kPlain);
  return TextValue(text);
}

void ApplyChoice(AnalysisSession& session, BetChoice choice, const std::string& typed_first = "") {
  GameInput& game = session.game;
  // Set for Cancel as well: otherwise RecordGame would put the stored bet back over the
  // cancellation.
  if (game.Stored) game.BetEntered = true;
  const Pick pick = session.prediction.Pick;
  if (choice == BetChoice::Cancel) {
    game.Play = PlayCode{pick, std::nullopt};
    game.BetTeam = BetRowTeam::NoBetBeside(game.HomeName);
    game.BetOpponentName = game.VisitorName;
    game.CurrentBetAmount = 0;
    return;
  }
  const bool on_home = choice == BetChoice::Home;
  game.Play = PlayCode{pick, on_home ? Side::Home : Side::Visitor};
  // The team has to be set before the amount is asked, because AskBetAmount prints its name.
  game.BetTeam = BetRowTeam::On(on_home ? game.HomeName : game.VisitorName);
  game.BetOpponentName = on_home ? game.VisitorName : game.HomeName;
  const float bet_line = on_home ? Negated(game.HomeMargin) : game.HomeMargin;
  game.CurrentBetAmount = AskBetAmount(game, bet_line, typed_first);
}

// The bet rows of the analysis screen after the dialog has closed.
void UpdateBetRows(AnalysisSession& session) {
  GameInput& game = session.game;
  const float total = session.slate.WeekBetTotal;
  using namespace bet_rows;
  // The old text is blanked first, as a shorter amount or name would leave its end standing.
  FillWindow(kBetRow, kAmountColumn, kBetRow, kAmountEnd, KeepAttr);
  PrintAt(kBetRow, kAmountColumn, NumberForm(game.CurrentBetAmount));
  FillWindow(kBetRow, kTeamColumn, kBetRow, kTeamEnd, KeepAttr);
  if (!game.BetTeam.no_bet) PrintAt(kBetRow, kTeamColumn, game.BetTeam.name);
  MouseHide();
  PrintAt(kTotalRow, kTotalColumn, NumberForm(total));
  if (game.Stored) {
    // With 200 bet this week and a stored 50 changed to 80, the brackets show 230; adding the
    // whole 80 would count the stored 50 twice.
    game.BetDifference = game.CurrentBetAmount - game.Stored->BetAmount;
    Print("  (" + NumberForm(total + game.BetDifference) + ")    ");
  } else {
    Print("   (" + NumberForm(total + game.CurrentBetAmount) + ")    ");
  }
  MouseShow();
}

// Whole dollars with their thousands separated; beyond what a bet total can
// reach (a damaged file) the plain number form.
std::string GroupedWholeDollars(float amount) {
  constexpr float kLargestGrouped = 1e15f;
  // Written as a negated comparison so that a value that is not a number also takes this way,
  // since llrint has no whole number for it.
  if (!(std::fabs(amount) < kLargestGrouped)) return "$" + TextForm(amount).substr(1);
  std::string digits = std::to_string(std::llabs(std::llrint(amount)));
  // Commas go in from the right: 1234567 becomes 1234,567 and then 1,234,567. The loop ends before
  // position 0, so 100000 gets no comma in front.
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(i, ",");
  return (amount < 0 ? "-$" : "$") + digits;
}

// Right-aligned in the eight columns of the "$$##,###" field that starts at
// column 18; a longer amount reaches further left.
void PrintMoneyField(int row, float amount) {
  const std::string money = SummaryMoney(amount);
  const int length = static_cast<int>(money.size());
  PrintAt(row, 26 - (length > 8 ? length : 8), money);
}

// The spread of the side the row names (the bet's, the home team's without a
// bet): the stored spread is the picked side's, the home team's without a pick.
float ShownSideSpread(const WeekGame& game) {
  const PlayCode play = game.Play.value_or(PlayCode{});
  const Side shown = play.bet.value_or(Side::Home);
  const Side spread_side = PickedSide(play.pick).value_or(Side::Home);
  // With the visitor picked at 3 and the bet on the home team, the row shows -3.
  return shown == spread_side ? game.Spread : -game.Spread;
}

void WriteSummaryGame(const WeekGame& game, int number) {
  const int row = CursorRow();
  Locate(row, 11);
  // Numbers 1 to 9 get two blanks and 10 to 19 one, which lines up their last digits.
  Print(std::string(std::abs(number / 10 - 2), ' ') + NumberForm(number));
  if (!game.BetTeam.no_bet) {
    PrintMoneyField(row, game.BetAmount);
    PrintAt(row, 31, game.BetTeam.name);
  } else {
    PrintAt(row, 20, "No Bet     " + game.BetTeam.name);
  }
  if (game.Spread != 0) {
    const float x = ShownSideSpread(game);
    PrintAt(row, 46, std::string(x > 0 ? "+" : "-") + NumberForm(std::fabs(x)));
  } else {
    PrintAt(row, 45, "Pick 'em");
  }
  PrintAt(row, 59, game.BetOpponentName);
  // The next game takes its row from the cursor, so the line has to end here.
  NewLine();
}

// The bet window over the screen while `choose` runs, then the bet rows.
template <typename Choose>
void WithBetWindow(AnalysisSession& session, Choose choose) {
  MouseHide();
  const SavedRegion under_window = SaveRegion(kBoxTop, kBoxLeft, kBoxBottom, kBoxRight);
  OpenBetWindow();
  choose();
  // Asking for a choice or an amount can leave the mouse pointer shown, so it is hidden again
  // before the screen below is put back.
  MouseHide();
  RestoreRegion(under_window);
  UpdateBetRows(session);
}

}  // namespace

void PlaceBet(AnalysisSession& session) {
  WithBetWindow(session, [&session] {
    const bool bet_exists = !session.game.BetTeam.no_bet;
    WriteBetChoices(session.game, bet_exists);
    const BetChoice choice = ReadBetChoice(bet_exists);
    if (choice != BetChoice::Close) ApplyChoice(session, choice);
  });
}

bool BetOnPickStarted(AnalysisSession& session, const KeyString& key) {
  const std::optional<Side> side = PickedSide(session.prediction.Pick);
  // Each of these cases returns false without drawing anything, so GameOptions answers the key
  // with its error sound.
  if (!session.season.Replay || !side || !session.game.BetTeam.no_bet) return false;
  // A 0 cannot start an amount. Here 1 and 2 are digits of the amount, not the choice of a team.
  if (key.size() != 1 || key[0] < '1' || key[0] > '9') return false;
  WithBetWindow(session, [&session, &key, side] {
    ApplyChoice(session, *side == Side::Home ? BetChoice::Home : BetChoice::Visitor, key);
  });
  return true;
}

std::string SummaryMoney(float amount) {
  if (std::fabs(amount) < kMoneyFieldLimit) return FormatMoney(amount);
  return GroupedWholeDollars(amount);
}

void ShowBettingSummary(const WeekSlate& slate, int week) {
  PrintAt(1, 27, "Betting Summary - Week #" + NumberForm(week));
  PrintAt(2, 27, "---------------------------");
  PrintAt(4, 11, "GAME #      BET      YOUR TEAM     SPREAD         VS.");
  PrintAt(5, 11, "------      ---      ---------     ------         ---");
  Locate(6, 1);
  for (int i = 1; i <= slate.GameCount; ++i) WriteSummaryGame(slate.Games[i], i);
  // The rule follows the last game; with no games it stands in row 6, right under the headings.
  const int rule_row = CursorRow();
  PrintAt(rule_row, 18, "--------");
  PrintMoneyField(rule_row + 1, slate.WeekBetTotal);
  Print("   Total Amount Bet");
  PrintAt(rule_row + 2, 18, "========");
}

}  // namespace sss
