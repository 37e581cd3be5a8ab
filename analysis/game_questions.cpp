/*
 * Obtains the home spread and the home-field advantage and stores them in session.game. Each
 * question loops: EnterNumber reads the text, a function without screen access checks it, and the
 * value is stored after a Yes, which an unchanged closing line does not need. The spread comes
 * first, because the advantage question shows HomeMargin in its box. TakeOfferedLine and
 * TakeWeekHomeField fill the same fields without asking, or return false and change nothing.
 * HomeMargin has the opposite sign to the spread: a home team at -3 has margin 3.
 */
#include "analysis/game_questions.h"

#include <cmath>

#include "analysis/section_kit.h"
#include "screen/kit.h"
#include "screen/picker.h"
#include "season/number_form.h"
#include "season/replay.h"
#include "season/season_state.h"

namespace sss {
namespace {

// The limits themselves are accepted: 21.5 passes and 22 does not; an advantage of 10 passes and
// 11 does not.
constexpr float kLargestSpread = 21.5f;
constexpr std::int16_t kLargestHomeField = 10;
constexpr std::int16_t kUsualHomeField = 3;
constexpr int kQuestionRow = 8;

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The console colour stays black on light grey until the entry sets its own.
void ShowStoredSpreadReminder(const StoredGameValues& stored, int answer_column) {
  Color(colours::kSpreadShown);
  PrintAt(kQuestionRow, 62, "{" + NumberForm(stored.HomeSpread()) + "}");
  Locate(kQuestionRow, answer_column);
}

// " Pick 'Em " or " HOME + 3 ", black on light grey; the sign stands apart.
void ShowSpreadToVerify(const std::string& home_name, float value) {
  PrintAt(14, 28, "Verify The Spread, Is It");
  Color(colours::kSpreadShown);
  if (value == 0) {
    PrintAt(16, 35, " Pick 'Em ");
  } else {
    const std::string sign = value > 0 ? "+" : "-";
    PrintAt(16, 33, " " + home_name + " " + sign + NumberForm(std::fabs(value)));
  }
  Color(colours::kPlain);
}

// With --replay the field holds the game's real closing line.
std::string ProposedSpread(const AnalysisSession& session) {
  const SeasonState& season = session.season;
  if (!season.Replay) return "";
  const auto real = FindRealGame(season.RealGames, season.CurrentWeek, session.game.VisitorTeam,
                                 session.game.HomeTeam);
  return real ? ClosingLineText(real->home_spread_tenths) : "";
}

// The spread typed, or what Enter took: the field's closing line with
// --replay; in the rerun, on an empty field, the stored line shown beside it
// (else it would silently become a pick 'em).
struct SpreadEntry {
  float value = 0;
  bool proposed_kept = false;  // the closing line filled in, unchanged
};

SpreadEntry ReadSpreadEntry(const AnalysisSession& session) {
  const GameInput& game = session.game;
  Color(colours::kPlain);
  PrintAt(kQuestionRow, 15, "What Is The Spread For " + game.HomeName + "? ");
  // The team name's length decides where the answer starts, so the column is read from the cursor
  // before the reminder moves it.
  const int answer_column = CursorColumn();
  if (game.Stored) ShowStoredSpreadReminder(*game.Stored, answer_column);
  const std::string proposed = ProposedSpread(session);
  const std::string text = EnterNumber({.row = kQuestionRow,
                                        .column = answer_column,
                                        .max_characters = 5,
                                        .signed_number = true,
                                        .proposed = proposed});
  if (text.empty() && game.Stored) return {game.Stored->HomeSpread(), false};
  // Without a proposed line an empty entry would equal the empty proposal and skip the
  // confirmation, hence the first test.
  return {TextValue(text), !proposed.empty() && text == proposed};
}

// The advantage Enter takes: the stored one in the rerun; with --replay none
// for the Super Bowl, played at a neutral site.
std::optional<std::int16_t> ProposedHomeField(const AnalysisSession& session) {
  // A stored advantage comes before the neutral-site zero, so a rerun offers what the game was
  // stored with.
  if (session.game.Stored) return session.game.Stored->HomeFieldAdvantage;
  if (session.season.Replay && session.season.CurrentWeek == kSeasonWeeks) return 0;
  return std::nullopt;
}

// The home team's spread as the advantage question shows it at row 22.
std::string HomeSpreadBox(float home_margin) {
  if (home_margin < 0) return " +" + TextForm(-home_margin) + " ";
  if (home_margin > 0) return " -" + TextForm(home_margin) + " ";
  return " Pick ";
}

}  // namespace

bool SpreadAccepted(float value) {
  if (std::fabs(value) > kLargestSpread) return false;
  // The number's own text decides: 3 has no point and 3.5 ends in .5, while 3.25 is refused.
  const std::string text = TextForm(value);
  return text.find('.') == std::string::npos || EndsWith(text, ".5");
}

std::optional<std::int16_t> HomeFieldFromEntry(const std::string& text,
                                               std::optional<std::int16_t> stored) {
  long value = RoundHalfEven(TextValue(text));
  // An empty field and a typed 0 both take the stored value here; the later test for exactly "0"
  // undoes that for the typed one. With 4 stored, Enter gives 4 and "0" gives 0; with nothing
  // stored, Enter gives 3.
  if (value == 0) value = stored.value_or(0);
  if (value > kLargestHomeField) return std::nullopt;
  if (text.empty()) return stored ? value : kUsualHomeField;
  if (text == "0") return 0;
  return static_cast<std::int16_t>(value);
}

std::string EnterNumber(const NumberEntry& entry) {
  const int row = entry.row, column = entry.column;
  SavedRegion under_keypad;
  const bool with_keypad = MouseAvailable();
  if (with_keypad) {
    // The area is saved before the blanking and the keypad draw over it; without a mouse nothing
    // is drawn, so nothing is restored.
    under_keypad = SaveKeypadArea();
    if (entry.blank_beside_field)
      FillWindow(row, column - 1, row + 10, column + 5, colours::kBlank);
    DrawKeypad();
  }
  Locate(row, column);
  const std::string text = KeypadEntry({.row = row,
                                        .column = column,
                                        .max_characters = entry.max_characters,
                                        .typed = entry.colour,
                                        .left = entry.colour,
                                        .signed_number = entry.signed_number,
                                        .proposed = entry.proposed,
                                        .proposal_typed = entry.proposal_typed});
  if (with_keypad) RestoreRegion(under_keypad);
  return text;
}

void AskSpread(AnalysisSession& session) {
  GameInput& game = session.game;
  for (;;) {
    const SpreadEntry entry = ReadSpreadEntry(session);
    const float value = entry.value;
    if (!SpreadAccepted(value)) {
      PlayEffect(kErrorSound);
      // The question starts at column 15 and has 25 characters besides the name, so the answer
      // begins at name length + 40. Six columns are cleared, one more than the field's five
      // characters: 47 to 52 for a seven-letter name.
      const int first = static_cast<int>(game.HomeName.size()) + 40;
      FillWindow(kQuestionRow, first, kQuestionRow, first + 5, colours::kBlank);
      continue;
    }
    // Only a line of the user's own needs verifying.
    if (entry.proposed_kept) {
      game.HomeMargin = Negated(value);
      return;
    }
    ShowSpreadToVerify(game.HomeName, value);
    if (AskYesNo()) {
      game.HomeMargin = Negated(value);
      return;
    }
    ClearGameArea();
  }
}

bool TakeOfferedLine(AnalysisSession& session) {
  if (!session.game.OfferTaken) return false;
  const std::string line = ProposedSpread(session);
  if (line.empty()) return false;
  session.game.HomeMargin = Negated(TextValue(line));
  return true;
}

bool TakeWeekHomeField(AnalysisSession& session) {
  if (!session.slate.WeekHomeField) return false;
  session.game.HomeFieldAdvantage = *session.slate.WeekHomeField;
  return true;
}

// Needs HomeFieldAdvantage already set. The first value stays for the week: a later game's answer
// does not replace it, and nothing is kept while SlateRun is set.
void KeepAsWeekHomeField(AnalysisSession& session) {
  if (session.season.Replay && !session.slate.SlateRun && !session.slate.WeekHomeField)
    session.slate.WeekHomeField = session.game.HomeFieldAdvantage;
}

void AskHomeFieldAdvantage(AnalysisSession& session) {
  GameInput& game = session.game;
  // This can also be the Super Bowl's zero from the replay; being set, it makes Enter give 0 and
  // not 3.
  const std::optional<std::int16_t> stored = ProposedHomeField(session);
  for (;;) {
    ClearGameArea();
    PrintAttrAt(22, 69, HomeSpreadBox(game.HomeMargin), colours::kKeyCap);
    Color(colours::kPlain);
    PrintAt(6, 10, "How Many Points As A Home Field Advantage ? [◄─┘ =");
    Print(stored ? NumberForm(*stored) + "]" : std::string(" 3]"));

    const std::string text =
        EnterNumber({.row = 6, .column = 65, .max_characters = 2, .blank_beside_field = true});

    const std::optional<std::int16_t> value = HomeFieldFromEntry(text, stored);
    if (!value) {
      PlayEffect(kErrorSound);
      continue;
    }
    // After Enter the field is still blank, so the value taken is written there. NumberForm leads
    // with a blank for the sign, so column 64 puts its digit in column 65, where the plain 3 goes.
    if (text.empty()) {
      if (stored) {
        PrintAt(6, 64, NumberForm(*value));
      } else {
        PrintAt(6, 65, "3");
      }
    }
    PrintAt(10, 20, "Home Field Advantage = " + NumberForm(*value) + " ?");
    if (AskYesNo()) {
      game.HomeFieldAdvantage = *value;
      return;
    }
  }
}

}  // namespace sss
