/*
 * Lets the user pick a team from a grid and shows its regular season, one line for each week. The
 * two screens take turns: the choice screen gives a team, or none on Escape, and the schedule
 * screen tells whether to choose again or leave. One schedule file stays open for the whole visit
 * and is searched afresh for each team. The grid's buttons are in GridTable and the schedule's in
 * MainTable, so the grid's need loading only once a visit, which Picker.GridLoaded keeps track of.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "reports/reports.h"
#include "screen/colours.h"
#include "screen/intro.h"
#include "screen/kit.h"
#include "screen/picker.h"
#include "season/calendar.h"
#include "season/dates.h"
#include "season/records.h"
#include "season/replay.h"
#include "season/season_state.h"
#include "season/teams.h"

namespace sss {
namespace {

constexpr TextAttr kPageAttr = colours::kReportPage;
constexpr TextAttr kFrameAttr = colours::kReportFrame;
constexpr TextAttr kBarAttr = colours::kBarLabel;
// The F10 button follows the 28 team buttons in the grid's table.
constexpr int kExitEntry = 29;

bool IsKey(const KeyString& key, char upper) {
  return key.size() == 1 && (key[0] == upper || key[0] == upper - 'A' + 'a');
}

// --- The team choice screen.

void DrawTeamChoice() {
  MouseHide();
  Color(colours::kPlain);
  ClearScreen();
  DrawBox(1, 17, 3, 59, BoxStyle::Single, colours::kBannerFrame);
  PrintAttrAt(2, 19, " * *  T E A M   S C H E D U L E S  * * ", colours::kKeyCap);
  Color(colours::kCapLabel);
  // Set before the grid is drawn, and the same row as in TeamGridButtons(6) below. The two must
  // change together, or the click areas no longer lie over the names.
  Picker.FirstRow = 6;
  DrawTeamGrid();
  Color(colours::kBlinkingKeyCap);
  PrintAt(20, 6, "F10");
  PrintAttr(" Exit SSS", colours::kCapLabel);
  PrintAttrAt(23, 17, "Press The Corresponding Key To Choose A Team", colours::kBrightText);
  DrawBox(22, 15, 24, 62, BoxStyle::Single, colours::kCapBarFrame);
  Color(colours::kCapLabel);
  MouseShow();
  if (MouseAvailable() && !Picker.GridLoaded) {
    ReadButtonTable(GridTable, TeamGridButtons(6));
    Picker.GridLoaded = true;
  }
}

// Turns a grid entry into the key that chooses the same team, the reverse of TeamOfKey. Entry 1
// gives 65, 'A'; entry 26 gives 'Z'; entry 27 gives 49, '1'; entry 28 gives '2'.
KeyString GridHitKey(int hit) {
  if (hit == kExitEntry) return kQuitKey;
  return KeyString(1, static_cast<char>(hit > 26 ? hit + 22 : hit + 64));
}

KeyString NextTeamChoiceKey() {
  KeyString key = ReadKeyString();
  if (!MouseAvailable()) return key;
  const auto [row, column, button, hit] = MouseHit(GridTable, 29);
  // Button 2 goes back wherever the pointer is, so it is tested before the place of the click.
  if (button == 2) {
    WaitTicks(6);
    return kEscKey;
  }
  // Without a click on an entry the key read from the keyboard stands, which may be empty.
  if (!hit.Within(1, GridTable.Count())) return key;
  // Hits count from 1 and the entries from 0.
  const Button& place = GridTable.entries[static_cast<std::size_t>(hit.Key() - 1)];
  // The chosen field is recoloured for a moment as an answer to the click; its old colour is not
  // put back here.
  SetAttr(place.top, place.left, place.bottom, place.right, kPageAttr);
  WaitTicks(4);
  return QuitPathOnQuitKey(GridHitKey(hit.Key()));
}

// Every team can be chosen here, also one whose name a game selection has
// hidden.
std::optional<TeamIndex> TeamOfKey(const KeyString& key) {
  if (key.size() != 1) return std::nullopt;
  char ch = key[0];
  if (ch >= 'A' && ch <= 'Z') return static_cast<TeamIndex>(ch - 'A' + 1);
  if (ch >= 'a' && ch <= 'z') return static_cast<TeamIndex>(ch - 'a' + 1);
  // The digits carry on after the letters: 'Z' is team 26, '1' is 27 and '2' is 28.
  if (ch == '1' || ch == '2') return static_cast<TeamIndex>(ch - '0' + 26);
  return std::nullopt;
}

// None when the user goes back.
std::optional<TeamIndex> ChooseTeam() {
  // The screen is drawn once for each choice; a wrong key only sounds the error and leaves it
  // standing.
  DrawTeamChoice();
  for (;;) {
    KeyString key = NextTeamChoiceKey();
    if (key.empty()) continue;
    if (key == kEscKey) return std::nullopt;
    if (const std::optional<TeamIndex> team = TeamOfKey(key)) return team;
    PlayEffect(kErrorSound);
  }
}

// --- One team's schedule.

CalendarDate WeekDate(const SeasonState& season, int week) {
  // Weeks count from 1 and the stored dates from 0.
  return CalendarDate::FromStoredYymmdd(season.WeekDates[static_cast<std::size_t>(week - 1)]);
}

// With --replay the games of the weeks before this one show their real
// scores under the two "Score" headings.
void ShowRealScores(const SeasonState& season, int week, const ScheduleGame& scheduled) {
  // Without a replay, and from the current week on, the score columns stay blank.
  if (!season.Replay || week >= season.CurrentWeek) return;
  // Week, visitor and home team must all agree; when no real game is found, the line simply keeps
  // its blank scores.
  const auto real = FindRealGame(season.RealGames, week, scheduled.visitor, scheduled.home);
  if (!real) return;
  const int row = week + 4;
  // Right-aligns the points in three columns: 7 becomes two blanks and "7", 24 one blank and "24".
  // The min keeps the subtraction from going below zero, which would wrap round to a huge unsigned
  // count.
  auto score = [](int points) {
    const std::string digits = std::to_string(points);
    return std::string(3 - std::min<std::size_t>(digits.size(), 3), ' ') + digits;
  };
  // Columns 40 and 60 are where the two "Score" headings begin.
  PrintAttrAt(row, 40, score(real->visitor_score), kPageAttr);
  PrintAttrAt(row, 60, score(real->home_score), kPageAttr);
}

// Searches the week's games for the team and prints the first match. Week 1 goes on row 5, right
// under the headings.
void ShowScheduleWeek(const SeasonState& season, const ScheduleFile& schedule, TeamIndex team,
                      int week) {
  int row = week + 4;
  int games = GamesInWeek(week, kTeamCount);
  // The games of all weeks lie one after another in the file, so game n of this week is record
  // before + n.
  int before = ScheduleOffsetForWeek(week);
  // The date and the open-week line are in the console colour the week
  // before left (white after the team's home game).
  for (int game = 1; game <= games; ++game) {
    ScheduleGame scheduled = schedule.ReadScheduleGame(before + game);
    if (scheduled.visitor != team && scheduled.home != team) continue;
    // The last game of a week's list is played on the Monday.
    bool monday = game == games;
    CalendarDate date = WeekDate(season, week);
    // The stored date belongs to the week as a whole; the Monday game is shown one day later and
    // marked "m".
    PrintAt(row, 15, (monday ? date.NextDay() : date).Text());
    if (monday) PrintAttrAt(row, 23, "m", kFrameAttr);
    PrintAttrAt(row, 26, TeamName(scheduled.visitor),
                scheduled.visitor == team ? colours::kReportTeam : kPageAttr);
    // The home team's colour is set with Color and not passed along, so it also stays in force for
    // the date of the next week.
    Color(scheduled.home == team ? colours::kReportTeam : kPageAttr);
    PrintAt(row, 47, UpperTeamName(scheduled.home));
    ShowRealScores(season, week, scheduled);
    return;
  }
  // Reached only when none of the week's games has the team on either side.
  PrintAt(row, 15, WeekDate(season, week).Text());
  PrintAt(row, 32, "***  Open Week  ***");
}

constexpr std::array<KeyCap, 4> kBottomRow = {{{10, " N ", " Next Team Schedule ", 'N'},
                                               {34, " P ", " Print Schedule ", 'P'},
                                               {54, " C ", " Continue SSS ", 'C'},
                                               {72, "F10", " Quit", kQuitButtonKey}}};
const KeyCap& kNextCap = kBottomRow[0];
const KeyCap& kPrintCap = kBottomRow[1];
const KeyCap& kContinueCap = kBottomRow[2];
const KeyCap& kQuitCap = kBottomRow[3];

void DrawSchedule(const SeasonState& season, const ScheduleFile& schedule, TeamIndex team) {
  MouseHide();
  Color(colours::kPlain);
  ClearScreen();
  Color(kPageAttr);
  DrawBox(1, 12, 22, 67, BoxStyle::Double, kFrameAttr);
  FillWindow(2, 13, 21, 66, kPageAttr);
  std::string name(TeamName(team));
  // Centres the title on the box. A name of five letters starts it at column 25 and makes it 30
  // wide, so it ends at 54, with 13 columns left to each edge of the box at 12 and 67.
  PrintAttrAt(1, 27 - static_cast<int>(name.size()) / 2, "│  " + name + " 1992 Team Schedule  │",
              kFrameAttr);
  PrintAttrAt(3, 17, "Date       Visitor     Score   Home Team   Score", kPageAttr);
  PrintAttrAt(4, 17, "----       -------     -----   ---- ----   -----", kPageAttr);
  for (int week = 1; week <= kRegularSeasonWeeks; ++week)
    ShowScheduleWeek(season, schedule, team, week);
  if (MouseAvailable()) ReadButtonTable(MainTable, CapButtons(kBottomRow));
  MouseShow();
}

// Prints the key in the colour now in force, so the caller sets Color first; that is how one
// choice can blink and the others not.
void DrawBarChoice(const KeyCap& choice) {
  PrintAt(kKeyCapRow, choice.column, choice.cap);
  PrintAttr(choice.label, kBarAttr);
}

// The first choice blinks: it is what Enter does.
void DrawBottomRow() {
  MouseHide();
  Color(colours::kBlinkingKeyCap);
  DrawBarChoice(kNextCap);
  Color(colours::kReportCap);
  for (const KeyCap* choice : {&kPrintCap, &kContinueCap, &kQuitCap}) DrawBarChoice(*choice);
  Color(colours::kPlain);
  MouseShow();
}

CapFlash Highlighted(const KeyCap& cap, int ticks) {
  return {CapButton(cap), kFrameAttr, ticks, std::nullopt};
}

void Highlight(const KeyCap& cap, int ticks) { FlashCap(Highlighted(cap, ticks)); }

// A click on one of the four choices takes the place of the key. Both then pass the quit check, so
// F10 and the Quit button act alike.
KeyString NextScheduleKey() {
  KeyString key = ReadKeyOrQuitKey();
  if (MouseAvailable()) {
    const auto [row, column, button, hit] = MouseHit(MainTable, 4);
    if (hit.OnEntry()) key = HitKeyOrQuitKey(hit.Key());
  }
  return QuitPathOnQuitKey(key, Highlighted(kQuitCap, 1));
}

void PrintSchedule() { PrintWhenReady(0, 1); }

// NextTeam leads back to the team grid for a new choice, not to the next team in order.
enum class AfterSchedule { NextTeam, Leave };

AfterSchedule ShowSchedule(const SeasonState& season, const ScheduleFile& schedule,
                           TeamIndex team) {
  DrawSchedule(season, schedule, team);
  DrawBottomRow();
  for (;;) {
    KeyString key = NextScheduleKey();
    if (key.empty()) continue;
    if (key == kEscKey) return AfterSchedule::Leave;
    if (IsKey(key, 'C')) {
      Highlight(kContinueCap, 1);
      return AfterSchedule::Leave;
    }
    // Enter does the same as N, the choice that blinks.
    if (IsKey(key, 'N') || key == kEnterKey) {
      Highlight(kNextCap, 1);
      return AfterSchedule::NextTeam;
    }
    if (IsKey(key, 'P')) {
      Highlight(kPrintCap, 5);
      PrintSchedule();
      // The schedule stays on the screen while printing; only the bottom row is drawn again.
      DrawBottomRow();
    } else {
      PlayEffect(kErrorSound);
    }
  }
}

// Opens the schedule once, then goes round between the two screens until the user leaves either of
// them.
void ShowTeamSchedules(const SeasonState& season) {
  const auto schedule = OpenOrTryAgain<ScheduleFile>(season.Folder);
  for (;;) {
    const std::optional<TeamIndex> team = ChooseTeam();
    // The test for a team comes first, so the schedule is never asked for with an empty choice.
    if (!team || ShowSchedule(season, schedule, *team) == AfterSchedule::Leave) break;
  }
  // The next screen that uses the grid loads its own buttons.
  Picker.GridLoaded = false;
}

}  // namespace

NextScreen RunTeamSchedules(SeasonState& season) {
  const IntroAnswer intro =
      ShowSectionIntro("         Team Schedules         ", "   In This Section, The 1992 Schedule",
                       "   For Each Team Will Be Displayed And", "   Can Be Printed If Desired.");
  // Going back here skips opening the schedule file.
  if (intro == IntroAnswer::Back) return NextScreen::DataSectionMenu;
  ShowTeamSchedules(season);
  return NextScreen::DataSectionMenu;
}

}  // namespace sss
