/*
 * Runs the dialog that settles the season date and week before play. The constructor derives a
 * proposed week from the system date, and Run then repeats three steps, date, week and question,
 * until the user says yes. The date being typed is held in the screen cells, not in a string: keys
 * overwrite the cells and FieldText reads them back on Enter. A mouse press during the date step
 * is remembered, and makes the week step take its week from the pointer's row instead of the
 * keypad.
 */
#include "shell/date_entry.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "screen/kit.h"
#include "season/number_form.h"

namespace sss {
namespace {

constexpr int kFieldRow = 9;
constexpr int kFieldColumn = 36;
constexpr int kFieldWidth = 8;
constexpr int kLastTypingPosition = 7;
// One past the 21 stored dates, so it has no entry in week_dates and must not be passed to
// WeekDate.
constexpr int kWeekAfterSeason = 22;

CalendarDate WeekDate(const std::array<float, 21>& week_dates, int week) {
  // Needs a week of 1..21; week 1 is entry 0.
  return CalendarDate::FromStoredYymmdd(week_dates[week - 1]);
}

bool IsSlashPosition(int position) { return position == 2 || position == 5; }

class DateEntryScreen {
 public:
  // Members are initialised in the order they are declared, and each of the computed ones uses
  // those before it. After the season the proposal is the week after the last one run: with
  // last_run_week 6 it is 7, and the table shows weeks 6 to 9. Clamping first_shown_ to 2..19
  // keeps the table's four lines within weeks 1..4 up to 18..21.
  DateEntryScreen(const std::array<float, 21>& week_dates, const CalendarDate& today,
                  int last_run_week)
      : week_dates_(week_dates),
        today_(today),
        system_date_week_(ProposedWeek(week_dates, today)),
        replay_(system_date_week_ == kWeekAfterSeason),
        proposed_week_(static_cast<std::int16_t>(
            replay_ ? std::clamp(last_run_week + 1, 1, kWeekAfterSeason) : system_date_week_)),
        date_week_(proposed_week_),
        first_shown_(std::clamp<int>(proposed_week_, 2, 19)) {
    // Week 22 has no date, so the field starts with the letters of kNoDate instead.
    proposal_ = proposed_week_ < kWeekAfterSeason ? WeekDateText(proposed_week_) : kNoDate;
  }

  DateEntryAnswer Run() {
    DrawPrompt();
    DrawWeekTable();
    for (;;) {
      ReadDateText();
      date_week_ = WeekOfEnteredDate();
      ReadWeek();
      if (Confirmed()) return Answer();
      // Without this reset, the next ReadWeek would still take the mouse branch after a purely
      // typed answer.
      mouse_pressed_ = false;
      MouseHide();
      WaitTicks(4);
      // Clears the entry boxes and the question but ends at column 60, so the week table at column
      // 63 stays on screen.
      FillWindow(8, 19, 25, 60, colours::kBlank);
    }
  }

 private:
  std::string WeekDateText(int week) const { return WeekDate(week_dates_, week).Text(); }

  // Both weeks are handed over, so the caller can tell a week the user chose from one that follows
  // from the date.
  DateEntryAnswer Answer() const { return {DateTaken(), date_week_, chosen_week_}; }

  // Long after the season the system date says nothing about the week: the
  // date typed is the only "today" there is.
  std::int16_t WeekOfEnteredDate() const {
    if (!replay_) return proposed_week_;
    const std::optional<CalendarDate> typed = CalendarDate::FromText(date_text_);
    if (!typed) return proposed_week_;
    // Can be 22 as well, when the typed date lies beyond the last stored week.
    return static_cast<std::int16_t>(ProposedWeek(week_dates_, *typed));
  }

  int ShownWeek() const { return chosen_week_.value_or(date_week_); }

  void DrawPrompt() {
    FillWindow(1, 1, 24, 80, colours::kBlank);
    PrintAt(6, 24, "Please Enter This Sunday's Date ");
  }

  // Four weeks around the proposal, each line clickable to choose it.
  // The week table: four lines of week and date; a click on a line's date
  // takes it.
  static constexpr int kTableColumn = 63;
  static constexpr int kTableLines = 4;
  static constexpr int kDateOffset = 6;  // the date's cells within a line
  static constexpr int kDateWidth = 10;
  // Gives rows 9, 11, 13 and 15; the rows between them hold the dividing lines.
  static constexpr int LineRow(int line) { return 9 + 2 * line; }  // line 0..3

  // Each button covers the ten date cells of one line, columns 69 to 78, and not the week number
  // beside them.
  static std::vector<Button> DateLineButtons() {
    std::vector<Button> lines;
    for (int line = 0; line < kTableLines; ++line) {
      const auto row = static_cast<std::int16_t>(LineRow(line));
      lines.push_back({row, kTableColumn + kDateOffset, row,
                       kTableColumn + kDateOffset + kDateWidth - 1, kPlaceKey});
    }
    return lines;
  }

  void DrawWeekTable() {
    Color(colours::kWeekTable);
    PrintAt(LineRow(0) - 3, kTableColumn, "╔════╤══════════╗");
    PrintAt(LineRow(0) - 2, kTableColumn, "║ WK#│   Date   ║");
    for (int line = 0; line < kTableLines; ++line) {
      const int week = first_shown_ - 1 + line;
      const int row = LineRow(line);
      PrintAt(row - 1, kTableColumn, "╟────┼──────────╢");
      // One more blank for weeks 1 to 9 keeps the column rules in line with two-digit weeks.
      const std::string pad = week <= 9 ? " " : "";
      PrintAt(row, kTableColumn, "║" + pad + NumberForm(week) + "│ " + WeekDateText(week) + " ║");
    }
    PrintAt(LineRow(kTableLines) - 1, kTableColumn, "╚════╧══════════╝");
    Color(colours::kPlain);
  }

  // Reads the date typed over the proposal (or a clicked table line).
  void ReadDateText() {
    DrawBox(8, 32, 10, 47, BoxStyle::Single, colours::kFieldFrame);
    Locate(kFieldRow, kFieldColumn);
    ShowCursor(true);
    CursorShape(CursorForm::Block);
    PrintAttr(proposal_, colours::kFigure);
    position_ = 0;
    // Registered anew on each pass, because ReadWeek disables these buttons while the week is
    // typed.
    if (MouseAvailable()) ReadButtonTable(DialogTable, DateLineButtons());
    for (;;) {
      KeyString key = ReadKeyString();
      if (MouseAvailable()) key = PollDateLines(key);
      if (key.empty()) continue;
      if (key == kEnterKey) {
        // The proposal was printed into the field, so Enter without typing takes it as it stands.
        date_text_ = FieldText();
        return;
      }
      HandleTypingKey(key);
    }
  }

  KeyString PollDateLines(const KeyString& key) {
    const auto [row, column, button, hit] = MouseHit(DialogTable, kTableLines);
    last_mouse_row_ = row;
    // Any press sets this, on a date line or not, while last_mouse_row_ follows the pointer on
    // each poll.
    if (button != 0) mouse_pressed_ = true;
    if (!hit.Within(1, kTableLines)) return key;
    const int line = hit.Key();
    // Buttons count from 1 and table lines from 0, hence - 2 here against - 1 in DrawWeekTable:
    // with first_shown_ 7, button 1 is week 6.
    PrintAttrAt(kFieldRow, kFieldColumn, WeekDateText(first_shown_ - 2 + line), ConsoleAttr());
    FlashButton(DateLineButtons()[static_cast<std::size_t>(line - 1)], colours::kKeyCap,
                colours::kMenuWindow, 4);
    // Answering with Enter makes ReadDateText accept the date just printed into the field, as if
    // it had been typed.
    return kEnterKey;
  }

  // The week after the final has no date to propose: left as it stands, the
  // field takes today's, and the question names that date.
  std::string DateTaken() const { return date_text_ == kNoDate ? today_.Text() : date_text_; }

  std::string FieldText() const {
    std::string bytes;
    for (int c = kFieldColumn; c < kFieldColumn + kFieldWidth; ++c)
      bytes += static_cast<char>(CellAt(kFieldRow, c).ch);
    // The cells hold CP437 bytes, which are converted before the text is used elsewhere.
    return FromCp437(bytes);
  }

  // After the eighth character position_ is 8, one past the field, but the cursor stays on its
  // last cell.
  void PlaceCursor() { Locate(kFieldRow, kFieldColumn + std::min(position_, kLastTypingPosition)); }

  void HandleTypingKey(const KeyString& key) {
    if (key == kRightKey) return MoveRight();
    if (key == kLeftKey || key == kBackspaceKey) return MoveLeft(key == kBackspaceKey);
    if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') return TypeDigit(key);
    PlayEffect(kErrorSound);
  }

  void MoveRight() {
    if (position_ + 1 > kLastTypingPosition) {
      PlayEffect(kErrorSound);
      position_ = kLastTypingPosition;
    } else {
      ++position_;
      // Steps over a slash: from position 1 the cursor goes to 3, from 4 to 6.
      if (IsSlashPosition(position_)) ++position_;
    }
    PlaceCursor();
  }

  void MoveLeft(bool restore_proposal) {
    if (position_ == 0) {
      PlayEffect(kErrorSound);
      return;
    }
    --position_;
    if (IsSlashPosition(position_)) --position_;
    PlaceCursor();
    // Backspace does not blank the cell but puts the proposal's character back, so the field keeps
    // its full width. The cursor must already be placed, since the character is printed there.
    if (restore_proposal) PrintAttr(proposal_.substr(position_, 1), ConsoleAttr());
  }

  void TypeDigit(const KeyString& digit) {
    // Reached only after typing into the last cell; a further digit is refused until the user
    // moves back.
    if (position_ == kFieldWidth) {
      PlayEffect(kErrorSound);
      return;
    }
    Print(digit);
    ++position_;
    if (IsSlashPosition(position_)) ++position_;
    PlaceCursor();
  }

  // The week: from the clicked table line, or typed.
  void ReadWeek() {
    for (;;) {
      PrintAt(12, 32, "Week #    " + NumberForm(date_week_));
      DrawBox(11, 40, 13, 47, BoxStyle::Single, colours::kFieldFrame);
      if (mouse_pressed_) {
        TakeWeekOfMouseRow();
        // The chosen week as it stands: 0 when the pointer was off the table.
        PrintAt(12, 42, NumberForm(chosen_week_.value_or(0)));
        return;
      }
      // Takes the date lines out of use for the keypad entry, which is about the week alone.
      if (MouseAvailable()) DisableDateLines();
      Locate(12, 43);
      const std::string text = KeypadEntry({.row = 12, .column = 43, .max_characters = 2});
      Color(colours::kPlain);
      const std::int16_t typed = RoundToInt16(TextValue(text));
      chosen_week_ = TypedWeek(typed);
      // 22 is accepted as the week after the season. A larger number is already in chosen_week_,
      // but the loop asks again and overwrites it.
      if (typed <= 22) return;
      PlayEffect(kErrorSound);
    }
  }

  // A week typed as 0, or left empty, chooses none: the date's week stands.
  static std::optional<std::int16_t> TypedWeek(std::int16_t typed) {
    if (typed == 0) return std::nullopt;
    return typed;
  }

  void TakeWeekOfMouseRow() {
    for (int line = 0; line < kTableLines; ++line) {
      if (last_mouse_row_ == LineRow(line))
        chosen_week_ = static_cast<std::int16_t>(first_shown_ - 1 + line);
    }
  }

  static void DisableDateLines() {
    for (Button& line : DialogTable.entries) line.key = kDisabledButton;
  }

  bool Confirmed() {
    Color(colours::kPlain);
    Locate(15, 19);
    ShowCursor(false);
    Print("The Correct Date & Week Are VERY Important");
    // Shows the values that Answer would return, through the same DateTaken and with the chosen
    // week ahead of the date's week.
    PrintAt(16, 23, "Are " + DateTaken() + " & Week #" + NumberForm(ShownWeek()) + " Correct ?");
    FillWindow(25, 1, 25, 80, colours::kBlank);
    return AskYesNo();
  }

  static constexpr const char* kNoDate = "MM/DD/YY";

  // Held by reference, so the caller's array must outlive the screen.
  const std::array<float, 21>& week_dates_;
  CalendarDate today_;
  int system_date_week_;
  bool replay_;  // the system date lies after the whole season
  std::int16_t proposed_week_;
  std::int16_t date_week_;
  int first_shown_;
  std::string proposal_;
  std::string date_text_;
  std::optional<std::int16_t> chosen_week_;
  // Runs from 0 to 8 and never rests on the slashes at 2 and 5, since every move skips them.
  int position_ = 0;
  bool mouse_pressed_ = false;
  int last_mouse_row_ = 0;
};

}  // namespace

int ProposedWeek(const std::array<float, 21>& week_dates, const CalendarDate& today) {
  for (int week = 1; week <= 21; ++week) {
    if (WeekDate(week_dates, week) < today) continue;
    // The day after a game date still belongs to that week. With weeks dated the 6th and the 13th,
    // the 7th gives the first week and the 8th the second. The dates must ascend for the search to
    // work, and the last week gets no such extra day: the day after it gives 22.
    if (week > 1 && WeekDate(week_dates, week - 1).NextDay() == today) return week - 1;
    return week;
  }
  return kWeekAfterSeason;
}

DateEntryAnswer EnterSeasonDate(const std::array<float, 21>& week_dates, const CalendarDate& today,
                                int last_run_week) {
  return DateEntryScreen(week_dates, today, last_run_week).Run();
}

}  // namespace sss
