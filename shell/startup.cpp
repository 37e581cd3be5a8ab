#include "shell/startup.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/platform.h"
#include "screen/kit.h"
#include "season/calendar.h"
#include "season/journal.h"
#include "season/number_form.h"
#include "season/records.h"
#include "season/replay.h"
#include "shell/date_entry.h"
#include "shell/title.h"

namespace sss {
namespace {

constexpr CalendarDate kEarliestSystemDate{1992, 5, 25};

void PrintErrorWord(int row, int column, std::string_view word, TextAttr attr) {
  Locate(row, column);
  Color(attr);
  Print(word);
}

// Names the files that stand for a data file in other cases when more than
// one does: none of them is taken for it.
void NameAmbiguousCases(const DataFileLookup& lookup) {
  constexpr int kColumn = 38;
  std::string text = " Ambiguous:";
  for (const std::string& name : lookup.other_cases) text += " " + name;
  PrintAt(21, kColumn, text.substr(0, kScreenColumns - kColumn + 1));
}

// Names the first missing data file; false when one is missing.
bool DataFilesPresent(const SeasonDirectory& folder) {
  for (const char* name : {kSeasonFileName, kScheduleFileName, kPreviousSeasonFileName}) {
    const DataFileLookup lookup = FindDataFile(folder.Path(), name);
    std::error_code error;
    if (!lookup.Ambiguous() && std::filesystem::is_regular_file(lookup.path, error)) continue;
    PrintErrorWord(20, 38, "ERROR:", colours::kErrorWord);
    Color(colours::kBlueScreen);
    Print(std::string(" File `") + name + "' Is Not Found.");
    if (lookup.Ambiguous()) NameAmbiguousCases(lookup);
    Locate(24, 1);
    return false;
  }
  return true;
}

void CheckDiskWritable(const SeasonDirectory& folder) {
  const std::string drive = std::string(1, static_cast<char>(CurrentDrive())) + ":";
  // The season file is the one the program writes: a read-only or immutable
  // file, or one on a read-only file system, is a write-protected disk.
  if (DriveWritable(folder, drive) &&
      DataFileReplaceable(FindDataFile(folder.Path(), kSeasonFileName).path) &&
      JournalReplaceable(folder.Path()))
    return;
  PrintErrorWord(20, 38, " ERROR:", colours::kErrorWord);
  Color(colours::kBlueScreen);
  Print("   Disk Is Write Protected.");
  NewLine();
  PrintAt(22, 51, "Please Correct... ");
  ErrorShutdown();
}

// The season's folder shortened from the left to the room there is.
std::string FolderToShow(const std::string& folder, std::size_t room) {
  if (folder.size() <= room) return folder;
  return "..." + folder.substr(folder.size() - (room - 3));
}

// One writer per season: the season is this copy's from the start, and a
// second copy is stopped, once the title has been shown, before it writes
// anything (the disk check's probe included).
void StopUnlessSeasonHeld(const std::optional<SeasonLock>& season_lock) {
  if (season_lock->Held()) return;
  if (!season_lock->InUse()) throw DataFileError(season_lock->Failure());
  constexpr std::string_view kWord = "ERROR:", kText = " Season In Use: ";
  const std::string line =
      std::string(kText) +
      FolderToShow(season_lock->Folder(), kScreenColumns - kWord.size() - kText.size());
  PrintErrorWord(20, std::min<int>(38, kScreenColumns - kWord.size() - line.size() + 1), kWord,
                 colours::kErrorWord);
  Color(colours::kBlueScreen);
  Print(line);
  PrintAt(22, 51, "Please Correct... ");
  ErrorShutdown();
}

void ResetMouse() {
  if (!MouseReset()) return;
  MouseTextCursor(kInvertColour, kInvertColour);
  MouseSetPos(552, 80);
}

void CheckSystemDate(Platform& platform, SeasonState& season) {
  const SystemClock now = platform.Now();
  season.Today = CalendarDate{now.year, now.month, now.day};
  season.TodayDate = static_cast<float>(season.Today.Yymmdd());
  if (!(season.Today < kEarliestSystemDate)) return;
  PrintErrorWord(20, 38, "ERROR:", colours::kErrorWord);
  PrintAttr(" Please Correct DOS System Date", colours::kBlueScreen);
  ErrorShutdown();
}

void LoadSeason(SeasonState& season) {
  season.WeekDates = ScheduleFile(season.Folder).ReadWeekDates();
  const SeasonFile file(season.Folder);
  const SettingsCode code = file.ReadSettingsCode();
  season.StoredVigorish = code.vigorish;
  season.LastRunWeek = code.last_run_week;
  season.StatsView = code.view;
  season.GamesInStoredWeek = GamesInStoredWeek(season.LastRunWeek);
  TallyStoredWeek(file, season);
}

void EnterDateAndWeek(SeasonState& season) {
  const DateEntryAnswer answer =
      EnterSeasonDate(season.WeekDates, season.Today, season.LastRunWeek);
  season.SundayDate = answer.sunday_date;
  season.CurrentWeek = answer.chosen_week.value_or(answer.date_week);
  season.DateWeek = season.CurrentWeek;
}

void CheckWeekNotAlreadyRun(const SeasonState& season) {
  if (season.LastRunWeek <= season.CurrentWeek) return;
  FillWindow(15, 19, 25, 60, colours::kBlank);
  PrintErrorWord(16, 20, "ERROR:", colours::kErrorWordOnBlack);
  Color(colours::kPlain);
  Print(" You Have Already Run Week #" + NumberForm(season.LastRunWeek) + "!");
  ErrorShutdown();
}

// What waits for review once the week is known.
void ApplyReviewStateRules(SeasonState& season) {
  if (season.LastRunWeek != season.CurrentWeek && season.ReviewState != 0) season.ReviewState = 2;
  if (season.CurrentWeek == 1 && season.LastRunWeek != 1) season.ReviewState = 0;
}

void DrawVigorishScreen() {
  MouseHide();
  ClearScreen();
  ShowCursor(false);
  PrintAt(10, 20, " Enter Vigorish % :     0");
  DrawBox(9, 40, 11, 47, BoxStyle::Single, colours::kFieldFrame);
  PrintAttrAt(24, 24, "Use (Tab) To Change  0% / 10%", colours::kHint);
  PrintAttrAt(25, 24, "      ( ◄─┘ ) To Select", colours::kHint);
}

// The OK and Change boxes: a click inside one presses it.
struct LabelledBox {
  int left;
  int right;
  int label_column;
  const char* label;
};
constexpr int kBoxTop = 15;
constexpr int kBoxBottom = 17;
constexpr LabelledBox kOkChangeBoxes[] = {{55, 64, 57, "  OK  "}, {67, 76, 69, "Change"}};

std::vector<Button> OkChangeButtons() {
  std::vector<Button> inside;
  for (int i = 0; i < 2; ++i) {
    const LabelledBox& box = kOkChangeBoxes[i];
    inside.push_back({kBoxTop + 1, static_cast<std::int16_t>(box.left + 1), kBoxBottom - 1,
                      static_cast<std::int16_t>(box.right - 1), static_cast<KeyCode>(i + 1)});
  }
  return inside;
}

void DrawOkChangeButtons() {
  ReadButtonTable(MainTable, OkChangeButtons());
  DrawBox(kBoxTop - 1, 53, kBoxBottom + 1, 78, BoxStyle::Double, colours::kKeyCap);
  FillWindow(kBoxTop, 54, kBoxBottom, 77, colours::kKeyCap);
  for (const LabelledBox& box : kOkChangeBoxes) {
    PrintAttrAt(kBoxTop + 1, box.label_column, box.label, colours::kKeyCap);
    DrawBox(kBoxTop, box.left, kBoxBottom, box.right, BoxStyle::Single, colours::kKeyCap);
  }
  MouseShow();
}

// OK stands for Enter, Change for Tab.
KeyString PollOkChange(const KeyString& key) {
  const auto [row, column, button, hit] = MouseHit(MainTable, 2);
  if (!hit.Within(1, 2)) return key;
  FlashButton(OkChangeButtons()[static_cast<std::size_t>(hit.Key() - 1)], colours::kPlain,
              colours::kKeyCap, 5);
  return hit.Is(1) ? kEnterKey : kTabKey;
}

}  // namespace

void EnterVigorish(SeasonState& season) {
  DrawVigorishScreen();
  // A stored 10% is offered first: one Tab waits in the keyboard.
  if (season.StoredVigorish == 0.1f) StuffKeys(kTabKey);
  if (MouseAvailable()) DrawOkChangeButtons();
  int percent = 0;
  for (;;) {
    KeyString key = ReadKeyString();
    if (MouseAvailable()) key = PollOkChange(key);
    if (key.empty()) continue;
    if (key == kEnterKey) break;
    if (key == kTabKey) {
      percent = std::abs(percent - 10);
      const std::string text = TextForm(percent);
      PrintAt(10, 43, text.substr(text.size() - 2));
    } else {
      PlayEffect(kErrorSound);
    }
  }
  season.ChosenVigorish = static_cast<float>(percent) / 100.0f;
  // A new season that starts without vigorish settles nothing with the old
  // one. A stored week 1 is this season's own: its bets keep the vigorish
  // they were stored under.
  if (season.CurrentWeek == 1 && season.LastRunWeek != 1 && season.ChosenVigorish == 0)
    season.StoredVigorish = 0;
}

void AskPreviousYear(SeasonState& season) {
  MouseHide();
  FillWindow(9, 20, 19, 78, colours::kBlank);
  PrintAt(8, 36, "Include");
  PrintAt(11, 32, "Previous Year's");
  PrintAt(14, 37, "Data ?");
  // Later in the season this year's figures carry the weight: offer NO first.
  if (season.CurrentWeek > 4) StuffKeys(kUpKey);
  MouseShow();
  if (!AskYesNo()) return;
  season.IncludePreviousYear = 1;
  season.PreviousYearGames = 30;
}

StartUpOutcome StartUp(Platform& platform, SeasonState& season,
                       std::optional<SeasonLock>& season_lock) {
  const SeasonDirectory& folder = season.Folder;
  season_lock.emplace(folder.Path());
  ShowTitleScreen(platform.CommandTail());
  if (!DataFilesPresent(folder)) return StartUpOutcome::MissingFile;
  StopUnlessSeasonHeld(season_lock);
  // The screen-print key of the old machine has no counterpart here.
  CheckDiskWritable(folder);
  // Commits, imports and probes killed part-way leave their temporaries;
  // nothing else goes, and only while the season is this copy's.
  RemoveLeftTemporaries(folder.Path(), *season_lock);
  // A save killed between its journal line and FOOTBALL.DAT left the line.
  ReconcileJournalWithSeason(folder.Path());
  ResetMouse();
  CheckSystemDate(platform, season);
  // The title's "Loading Data..." is on the screen only while the files load.
  platform.ShowPage();
  LoadSeason(season);
  EnterDateAndWeek(season);
  CheckWeekNotAlreadyRun(season);
  ApplyReviewStateRules(season);
  if (season.Replay) {
    SeasonFile file(folder);
    WriteReplayStatistics(file, season);
    CommitOrTryAgain(file);
    season.RealStatisticsSet = true;
  }
  season.TeamsRemaining = TeamsRemainingForWeek(season.CurrentWeek);
  season.ScheduleOffset = ScheduleOffsetForWeek(season.CurrentWeek);
  EnterVigorish(season);
  if (!IsPlayoffWeek(season.CurrentWeek)) AskPreviousYear(season);
  return StartUpOutcome::MainMenu;
}

}  // namespace sss
