#include "entry/entry.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "screen/intro.h"
#include "screen/kit.h"
#include "screen/picker.h"
#include "season/calendar.h"
#include "season/number_form.h"
#include "season/records.h"
#include "season/season_state.h"

namespace sss {
namespace {

constexpr int kWeeklyData = 1;
constexpr int kYearToDateData = 2;
constexpr int kFirstDataRow = 7;
constexpr int kLastDataRow = 12;
constexpr TextAttr kPointerAttr = colours::kPointer;
constexpr TextAttr kFigureAttr = colours::kFigure;
constexpr TextAttr kHintAttr = colours::kHint;
constexpr int kEntryDigits = 4;
constexpr int kWeekLastColumn = 46;
constexpr int kTotalLastColumn = 58;

constexpr std::array<const char*, 6> kRowLabels = {
    "Yards Rushing Offense [", "Yards Passing Offense [", "Yards Rushing Defense [",
    "Yards Passing Defense [", "Points Scored For     [", "Points Scored Against [",
};

constexpr std::array<float TeamStats::*, 6> kRowFields = {
    &TeamStats::RushingYardsFor,     &TeamStats::PassingYardsFor, &TeamStats::RushingYardsAgainst,
    &TeamStats::PassingYardsAgainst, &TeamStats::PointsFor,       &TeamStats::PointsAgainst,
};

std::size_t RowIndex(int row) { return static_cast<std::size_t>(row - kFirstDataRow); }

// A key and the button a click hit; a right-button press reads as Esc after
// its short wait.
struct KeyOrClick {
  KeyString key;
  ButtonHit hit = {};
};
KeyOrClick ReadKeyOrClick(const ButtonTable& table, int count) {
  KeyString key = ReadKeyString();
  if (!MouseAvailable()) return {key};
  const MouseReading mouse = MouseHit(table, count);
  if (mouse.button == 2) {
    WaitTicks(6);
    return {kEscKey};
  }
  return {key, mouse.hit};
}

// --- The data type choice.

// Each type's box, rows 13 to 15: drawn, flashed and clicked (a click
// anywhere on it chooses the type) in the same cells.
Button TypeBox(int type) {
  constexpr std::int16_t kLeft[] = {19, 38}, kRight[] = {35, 58};
  return {13, kLeft[type - 1], 15, kRight[type - 1], static_cast<KeyCode>(type)};
}

std::vector<Button> DataTypeButtons() { return {TypeBox(kWeeklyData), TypeBox(kYearToDateData)}; }

void DrawTypeBox(int type, TextAttr attr) {
  const Button box = TypeBox(type);
  DrawBox(box.top, box.left, box.bottom, box.right, BoxStyle::Single, attr);
}

void ShowChosenType(int type) {
  DrawTypeBox(type, colours::kBlinkingKeyCap);
  DrawTypeBox(3 - type, colours::kKeyCap);
}

void DrawDataTypeChoice() {
  PrintAttrAt(14, 20, "  Weekly Data  ", colours::kKeyCap);
  PrintAttrAt(14, 39, " Year To Date Data ", colours::kKeyCap);
  DrawTypeBox(kWeeklyData, colours::kBlinkingKeyCap);
  FillWindow(16, 20, 16, 36, colours::kShadow);
  FillWindow(14, 36, 15, 36, colours::kShadow);
  DrawTypeBox(kYearToDateData, colours::kKeyCap);
  FillWindow(16, 39, 16, 59, colours::kShadow);
  FillWindow(14, 59, 15, 59, colours::kShadow);
  PrintAttrAt(25, 57, " Tab ", colours::kKeyCap);
  PrintAttrAt(25, 63, "Change Selection", colours::kChangeSelection);
  if (MouseAvailable()) ReadButtonTable(MainTable, DataTypeButtons());
}

void FlashChosenType(int type) {
  FlashButton(TypeBox(type), colours::kPressedBox, colours::kKeyCap, 5);
}

// 1 weekly or 2 year to date; none when the user goes back.
std::optional<int> ChooseDataType() {
  DrawDataTypeChoice();
  int type = kWeeklyData;
  for (;;) {
    auto [key, hit] = ReadKeyOrClick(MainTable, 2);
    // A click chooses its box and confirms it at once: only the flash shows it.
    if (hit.Is(kWeeklyData) || hit.Is(kYearToDateData)) {
      type = hit.Key();
      key = kEnterKey;
    }
    if (key.empty()) continue;
    if (key == kEscKey) return std::nullopt;
    if (key == kTabKey) {
      type = 3 - type;
      ShowChosenType(type);
    } else if (key == kEnterKey) {
      FlashChosenType(type);
      return type;
    } else {
      PlayEffect(kErrorSound);
    }
  }
}

// --- The play-off warnings. False: the user goes back to the main menu.
bool AcceptPlayoffWarning(const SeasonState& season) {
  if (!IsPlayoffWeek(season.CurrentWeek)) return true;
  int message = season.CurrentWeek <= 19 ? 2 : 3;
  if (ShowWarningBox(message, season.LastRunWeek, season.CurrentWeek) == IntroAnswer::Back)
    return false;
  FlashPressEnter();
  return true;
}

// --- One team's figures.

struct FigureRow {
  std::int16_t stored = 0;  // the file's value, rounded
  int week = 0;
  int total = 0;
};

class TeamEntry {
 public:
  TeamEntry(const SeasonDirectory& folder, TeamIndex team, int type)
      : team_(team), type_(type), file_(OpenOrTryAgain<SeasonFile>(folder)) {
    stats_ = file_.ReadTeamRecord(team);
    for (int row = kFirstDataRow; row <= kLastDataRow; ++row)
      rows_[RowIndex(row)].stored = RoundToInt16(stats_.*kRowFields[RowIndex(row)]);
  }

  // Every row typed, checked and corrected until the user confirms; then the
  // record is written. F10 or Esc on the way leaves the record as it was,
  // asking first once a row has been typed.
  void Run(SectionGuard& guard) {
    DrawTeamScreen();
    for (int row = kFirstDataRow; row <= kLastDataRow; ++row) {
      EnterRow(row);
      guard.MarkUnsaved(true);
    }
    while (!Confirmed()) Correct();
    Save();
    guard.MarkUnsaved(false);
  }

 private:
  // A row's pointer arrows and the entry field between them: drawn, cleared
  // and clicked in the same cells.
  Button PointerCells(int row) const {
    const auto r = static_cast<std::int16_t>(row);
    const auto left = static_cast<std::int16_t>(12 * type_ + 30);
    return {r, left, r, static_cast<std::int16_t>(left + 5), static_cast<KeyCode>(row)};
  }
  int FieldColumn(int row) const { return PointerCells(row).left + 1; }

  void DrawTeamScreen() {
    MouseHide();
    ClearScreen();
    DrawBox(1, 31, 3, 49, BoxStyle::Single, colours::kBannerFrame);
    FillWindow(2, 33, 2, 47, colours::kKeyCap);
    std::string name(TeamName(team_));
    PrintAttrAt(2, 40 - static_cast<int>(name.size()) / 2, name, colours::kKeyCap);
    PrintAttrAt(5, 42, "Weekly   Year To Date", colours::kColumnHeading);
    PrintAttrAt(6, 42, "──────   ────────────", colours::kColumnHeading);
    DrawBox(22, 66, 24, 80, BoxStyle::Single, colours::kCapBarFrame);
    ShowClock(23, 68, colours::kClock);
    if (MouseAvailable()) DrawKeypad();
    Color(colours::kCapLabel);
  }

  void EnterRow(int row) {
    PrintAt(row, 10, kRowLabels[RowIndex(row)]);
    PrintAt(row, 33, NumberForm(rows_[RowIndex(row)].stored) + "]? ");
    int typed = TypeField(row);
    // Nothing typed, or 0, keeps the stored total; a correction takes what
    // is typed as it stands.
    if (type_ == kYearToDateData && typed == 0) typed = rows_[RowIndex(row)].stored;
    ComputeRow(row, typed);
    ShowRow(row);
  }

  // The entry field between its arrows, typed on the keypad: the value typed.
  int TypeField(int row) {
    PrintAttrAt(row, PointerCells(row).left, "►    ◄", kPointerAttr);
    Locate(row, FieldColumn(row));
    MouseShow();
    const std::string text = KeypadEntry({.row = row,
                                          .column = FieldColumn(row),
                                          .max_characters = kEntryDigits,
                                          .left = colours::kCapLabel});
    return RoundToInt16(TextValue(text));
  }

  void ComputeRow(int row, int typed) {
    FigureRow& figures = rows_[RowIndex(row)];
    if (type_ == kWeeklyData) {
      figures.week = typed;
      figures.total = figures.stored + typed;
    } else {
      figures.week = typed - figures.stored;
      figures.total = typed;
    }
  }

  static void PrintEndingAt(int row, int last_column, int value) {
    std::string digits = TextForm(value);
    PrintAttrAt(row, last_column - static_cast<int>(digits.size()) + 1, digits + " ", kFigureAttr);
  }

  void ShowRow(int row) {
    const FigureRow& figures = rows_[RowIndex(row)];
    const Button pointer = PointerCells(row);
    FillWindow(row, pointer.left, row, pointer.right, colours::kBlank);
    PrintEndingAt(row, kWeekLastColumn, figures.week);
    PrintEndingAt(row, kTotalLastColumn, figures.total);
  }

  bool Confirmed() {
    PrintAt(15, 15, "Is All Of The Above Data Correct ? ");
    return AskYesNo();
  }

  // --- The correction pointer.

  void DrawRowPointer(int row, TextAttr attr) {
    const Button pointer = PointerCells(row);
    PrintAttrAt(row, pointer.left, "►", attr);
    PrintAttrAt(row, pointer.right, "◄", attr);
  }

  void LoadRowButtons() {
    if (!MouseAvailable()) return;
    // A click between a row's pointer arrows chooses the row.
    std::vector<Button> rows;
    for (int row = kFirstDataRow; row <= kLastDataRow; ++row) rows.push_back(PointerCells(row));
    ReadButtonTable(MainTable, rows);
  }

  void Correct() {
    LoadRowButtons();
    MouseHide();
    FillWindow(15, 15, 23, 48, colours::kBlank);
    PrintAttrAt(24, 24, "  Use (↑ ↓) To Move Pointer  ", kHintAttr);
    MouseShow();
    int row = kFirstDataRow;
    DrawRowPointer(row, kPointerAttr);
    for (;;) {
      auto [key, hit] = ReadKeyOrClick(MainTable, 6);
      if (hit.Within(kFirstDataRow, kLastDataRow)) {
        DrawRowPointer(row, colours::kHiddenPointer);
        row = hit.Key();
        DrawRowPointer(row, kPointerAttr);
        key = kEnterKey;
      }
      if (key.empty()) continue;
      if (key == kEscKey) {
        DrawRowPointer(row, colours::kHiddenPointer);
        return;
      }
      if (key == kUpKey || key == kDownKey) {
        DrawRowPointer(row, colours::kHiddenPointer);
        row = key == kUpKey ? (row == kFirstDataRow ? kLastDataRow : row - 1)
                            : (row == kLastDataRow ? kFirstDataRow : row + 1);
        DrawRowPointer(row, kPointerAttr);
      } else if (key == kEnterKey) {
        ReenterRow(row);
        return;
      } else {
        PlayEffect(kErrorSound);
      }
    }
  }

  // The row typed again; its figures come from the stored value, never from
  // the first entry.
  void ReenterRow(int row) {
    MouseHide();
    PrintAttrAt(24, 24, "     Enter Correct Data    ", kHintAttr);
    FillWindow(25, 30, 25, 46, colours::kBlank);
    if (MouseAvailable()) DrawKeypad();
    int typed = TypeField(row);
    // The other column's old figure stays in sight while the row is typed.
    int other_column = type_ == kWeeklyData ? 55 : 43;
    FillWindow(row, other_column, row, other_column + 3, colours::kBlank);
    ComputeRow(row, typed);
    ShowRow(row);
    Color(colours::kCapLabel);
    FillWindow(14, 15, 22, 48, colours::kBlank);
  }

  void Save() {
    for (int row = kFirstDataRow; row <= kLastDataRow; ++row)
      stats_.*kRowFields[RowIndex(row)] = static_cast<float>(rows_[RowIndex(row)].total);
    file_.WriteTeamStats(team_, stats_);
    CommitOrTryAgain(file_);
    StopClock();
  }

  TeamIndex team_;
  int type_;
  SeasonFile file_;
  TeamStats stats_;
  std::array<FigureRow, 6> rows_{};
};

void PreparePicker(const SeasonState& season) {
  Picker = PickerState{};
  Picker.Offered.fill(true);
  Picker.Week = season.CurrentWeek;
}

TeamIndex PickEntryTeam() {
  Picker.FirstRow = 6;
  return StartTeamPicker();
}

// In the play-offs only the teams just entered are offered for the games.
void OfferOnlyEnteredTeams() {
  for (int team = 1; team <= kTeamCount; ++team) {
    bool& offered = Picker.Offered[static_cast<std::size_t>(team)];
    offered = !offered;
    if (MouseAvailable() && team <= GridTable.Count())
      GridTable.entries[static_cast<std::size_t>(team - 1)].key =
          offered ? static_cast<KeyCode>(team) : kDisabledButton;
  }
}

}  // namespace

NextScreen RunStatisticsEntry(SeasonState& season) {
  const std::string blank_line(44, ' ');
  ShowSectionIntro("       Data Entry Section       ",
                   "       Select Data Type To Be Entered       ", blank_line, blank_line);
  const std::optional<int> type = ChooseDataType();
  if (!type) return NextScreen::DataSectionMenu;
  if (!AcceptPlayoffWarning(season)) return NextScreen::MainMenu;

  SectionGuard guard("The Figures Typed Are Not Saved.");
  PreparePicker(season);
  for (int entered = 0; entered < season.TeamsRemaining; ++entered) {
    TeamIndex team = PickEntryTeam();
    TeamEntry(season.Folder, team, *type).Run(guard);
  }
  if (IsPlayoffWeek(season.CurrentWeek)) OfferOnlyEnteredTeams();
  return NextScreen::GameSelectionAfterEntry;
}

}  // namespace sss
