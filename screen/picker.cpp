/*
 * Draws the lettered team grid and the week's game list, and turns a key press or a mouse click
 * into one pick. A click becomes the key string of the entry it hit, so one lookup and one test of
 * Picker.Offered serve both. A pick is withdrawn in two places, its Offered flag and the key of
 * its entry in GridTable, and giving it back has to undo both. Picker.FirstRow carries the layout
 * row from call to call: drawing moves it down and a finished pick sets it back to 4.
 */
#include "screen/picker.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "screen/colours.h"
#include "screen/kit.h"
#include "season/calendar.h"
#include "season/number_form.h"
#include "season/records.h"

namespace sss {

// Every team may be picked until a selection run says otherwise.
PickerState StartingPicker() {
  // Slot 0 stays false, because teams and games are counted from 1.
  PickerState picker;
  for (int team = 1; team <= kTeamCount; ++team)
    picker.Offered[static_cast<std::size_t>(team)] = true;
  return picker;
}

namespace {

constexpr int kGridButtons = 29;  // 28 teams and the exit label
constexpr int kExitEntry = 29;
constexpr TextAttr kLabelAttr = colours::kKeyCap;
constexpr TextAttr kHighlightAttr = colours::kHighlightedName;
constexpr int kGameHighlightTicks = 5;

TextAttr OfferColour(bool offered) { return offered ? colours::kPickable : colours::kPicked; }

constexpr int kGridColumns[] = {6, 24, 42, 60};
constexpr int kListColumns[] = {6, 42};
constexpr int kFirstListRow = 4;
constexpr int kLetterBoxWidth = 3;

// The key is the entry's place in the table, counted from 1; GridClick relies on that to find the
// entry again. A box at column 6 covers columns 6 to 8.
Button LetterBox(LetterPlace place, int key) {
  return Button{static_cast<std::int16_t>(place.row), static_cast<std::int16_t>(place.column),
                static_cast<std::int16_t>(place.row),
                static_cast<std::int16_t>(place.column + kLetterBoxWidth - 1),
                static_cast<KeyCode>(key)};
}

int CurrentRow() { return static_cast<int>(std::lrint(Picker.FirstRow)); }

// " A " .. " Z ", then " 1 " and " 2 ".
std::string TeamLabel(int team) {
  char mark = team <= 26 ? static_cast<char>('A' + team - 1) : static_cast<char>('1' + team - 27);
  return std::string{' ', mark, ' '};
}

// The team a key names: letters either case, "1" and "2".
std::optional<TeamIndex> TeamOfKey(const KeyString& key) {
  if (key.size() != 1) return std::nullopt;
  char ch = key[0];
  if (ch >= 'A' && ch <= 'Z') return static_cast<TeamIndex>(ch - 'A' + 1);
  if (ch >= 'a' && ch <= 'z') return static_cast<TeamIndex>(ch - 'a' + 1);
  if (ch == '1' || ch == '2') return static_cast<TeamIndex>(ch - '1' + 27);
  return std::nullopt;
}

// The game a key names (0 none), between "A" and the week's last letter.
int GameOfKey(const KeyString& key, int games) {
  if (key.size() != 1) return 0;
  char ch = key[0];
  int game = 0;
  if (ch >= 'A' && ch <= 'Z') game = ch - 'A' + 1;
  if (ch >= 'a' && ch <= 'z') game = ch - 'a' + 1;
  return game <= games ? game : 0;
}

// PrintAt leaves the cursor after the three characters of "F10", and PrintAttr writes on from
// there without moving it. Those three columns are the ones the exit entry's box covers.
void WriteExitLabel(int row, int column) {
  Color(colours::kKeyCap);
  PrintAt(row, column, "F10");
  PrintAttr(" Exit SSS", colours::kPickable);
  Color(colours::kCapLabel);
}

void ShowPressKeyBoxWithClock() {
  PrintAttrAt(23, 17, "Press The Corresponding Key To Choose A Team", colours::kBrightText);
  Color(colours::kCapLabel);
  DrawBox(22, 15, 24, 62, BoxStyle::Single, colours::kCapBarFrame);
  DrawBox(22, 66, 24, 80, BoxStyle::Single, colours::kCapBarFrame);
  ShowClock(23, 68, colours::kClock);
}

// Sets the key of a grid button, so that a picked entry no longer reports
// a hit and a given-back one does again.
void SetGridButtonKey(int entry, int key) {
  if (!MouseAvailable()) return;
  if (entry < 1 || entry > GridTable.Count()) return;
  GridTable.entries[static_cast<std::size_t>(entry - 1)].key = static_cast<std::int16_t>(key);
}

// A click on the grid: the entry hit, with the place highlighted from its
// label's right edge by `extra_right` more columns.
ButtonHit GridClick(int count, int extra_right) {
  if (!MouseAvailable()) return {};
  const auto [row, column, button, hit] = MouseHit(GridTable, count);
  // Only a key from 1 to Count may index the table; an entry whose key ShowChosenTeams set to 0 is
  // dropped here.
  if (!hit.Within(1, GridTable.Count())) return {};
  const Button& place = GridTable.entries[static_cast<std::size_t>(hit.Key() - 1)];
  // The bar starts after the letter box and one blank. With extra_right 9 a team at column 6 is
  // lit from column 10 to 17; with 32 a game is lit over the 31 columns that BlankGameLine clears.
  SetAttr(place.top, place.left + 4, place.bottom, place.right + extra_right, kHighlightAttr);
  return hit;
}

KeyString TeamHitKey(int hit) {
  // The exit entry must be tested first: 29 is also above 26 and would become '3'. Otherwise 1 +
  // 64 is 'A' and 27 + 22 is '1'.
  if (hit == kExitEntry) return kQuitKey;
  if (hit > 26) return KeyString(1, static_cast<char>(hit + 22));
  return KeyString(1, static_cast<char>(hit + 64));
}

KeyString NextTeamKey() {
  KeyString key = ReadKeyString();
  const ButtonHit hit = GridClick(kGridButtons, 9);
  // A click replaces whatever key was read in the same pass; with neither, the key stays empty and
  // PickTeam asks again.
  if (hit.OnEntry()) key = QuitPathOnQuitKey(TeamHitKey(hit.Key()));
  return key;
}

KeyString NextGameKey(int games) {
  KeyString key = ReadKeyString();
  const ButtonHit hit = GridClick(games + 1, 32);
  if (hit.OnEntry()) {
    WaitTicks(kGameHighlightTicks);
    key = QuitPathOnQuitKey(hit.Is(games + 1) ? kQuitKey
                                              : KeyString(1, static_cast<char>(hit.Key() + 64)));
  }
  return key;
}

ScheduleGame WeekGame(const ScheduleFile& schedule, int game) {
  return schedule.ReadScheduleGame(Picker.ScheduleOffset + game);
}

// One lettered line of the game list.
void ListGame(int game, const ScheduleGame& scheduled) {
  const LetterPlace place = GamePlace(game);
  Color(colours::kKeyCap);
  PrintAt(place.row, place.column, std::string{' ', static_cast<char>(game + 64), ' '});
  Color(OfferColour(Picker.Offered[static_cast<std::size_t>(game)]));
  Print(" " + std::string(TeamName(scheduled.visitor)) + "  At  " + UpperTeamName(scheduled.home));
}

// The exit label takes the place the next game would have had, which is also
// where its button lies: beside the last game in a week of 11 games, below
// the list's left column in a week of 12 or 14.
void ListGames(const ScheduleFile& schedule) {
  for (int game = 1; game <= Picker.GameCount; ++game) ListGame(game, WeekGame(schedule, game));
  const LetterPlace exit = GamePlace(Picker.GameCount + 1);
  Picker.FirstRow = static_cast<float>(exit.row);
  WriteExitLabel(exit.row, exit.column);
  Color(colours::kCapLabel);
  MouseShow();
}

int ChooseListedGame() {
  for (;;) {
    KeyString key = NextGameKey(Picker.GameCount);
    if (key.empty()) continue;
    if (key == kEscKey && EscapeToMainMenu()) continue;
    int game = GameOfKey(key, Picker.GameCount);
    if (game == 0 || !Picker.Offered[static_cast<std::size_t>(game)]) {
      PlayEffect(kErrorSound);
      continue;
    }
    return game;
  }
}

// The game's line after its letter box.
void BlankGameLine(int game) {
  const LetterPlace place = GamePlace(game);
  const int column = place.column + kLetterBoxWidth + 1;
  FillWindow(place.row, column, place.row, column + 30, colours::kBlank);
}

void ShowChosenTeams(const ScheduleGame& scheduled) {
  std::string visitor(TeamName(scheduled.visitor));
  std::string home = UpperTeamName(scheduled.home);
  // Centres each name in its box: the visitor's box runs from column 13 to 31 with its middle at
  // 22, so a name of 7 letters starts at 22 - 3 = 19.
  PrintAttrAt(22, 22 - static_cast<int>(visitor.size()) / 2, visitor, kLabelAttr);
  PrintAttrAt(22, 57 - static_cast<int>(home.size()) / 2, home, kLabelAttr);
}

// Undoes what PickGame did to the game before asking. The key goes back to the game's own number,
// which GridClick needs, and the cleared area is ready for the list to be drawn again.
void GiveGameBack(int game) {
  SetGridButtonKey(game, game);
  Picker.Offered[static_cast<std::size_t>(game)] = true;
  Picker.FirstRow = 4;
  ClearGameArea();
}

// Loads the grid's buttons where the screen needs them and draws its title.
void StartPickerScreen() {
  // The layout follows FirstRow as the caller left it, so FirstRow has to be set before the screen
  // is started.
  bool low_grid = CurrentRow() == 6;
  // Loading only while GridLoaded is clear keeps the buttons of teams already picked disabled when
  // the screen is drawn again.
  if (MouseAvailable() && !Picker.GridLoaded) {
    // In the regular season the game list loads its own buttons, so the flag
    // stays clear for it.
    if (low_grid) {
      ReadButtonTable(GridTable, TeamGridButtons(6));
      Picker.GridLoaded = true;
    } else if (IsPlayoffWeek(Picker.Week)) {
      ReadButtonTable(GridTable, TeamGridButtons(4));
      Picker.GridLoaded = true;
    }
  }
  MouseHide();
  ClearScreen();
  if (Picker.GameSelection) {
    DrawGameTitle();
  } else {
    DrawBox(1, 17, 3, 59, BoxStyle::Single, colours::kBannerFrame);
    PrintAttrAt(2, 19, " * * * *  D A T A   E N T R Y  * * * * ", kLabelAttr);
    Color(colours::kCapLabel);
  }
}

}  // namespace

LetterPlace TeamPlace(int first_row, int team) {
  // Team 6 with first_row 4 gives row 4 + 2 * 1 = 6 and column 24. Number 29 gives first_row + 14
  // and column 6, where PickTeam writes the exit label.
  return {first_row + 2 * ((team - 1) / 4), kGridColumns[(team - 1) % 4]};
}

LetterPlace GamePlace(int game) {
  return {kFirstListRow + 2 * ((game - 1) / 2), kListColumns[(game - 1) % 2]};
}

std::vector<Button> TeamGridButtons(int first_row) {
  std::vector<Button> boxes;
  for (int team = 1; team <= kGridButtons; ++team)
    boxes.push_back(LetterBox(TeamPlace(first_row, team), team));
  return boxes;
}

std::vector<Button> GameListButtons(int games) {
  std::vector<Button> boxes;
  for (int game = 1; game <= games + 1; ++game) boxes.push_back(LetterBox(GamePlace(game), game));
  return boxes;
}

TeamIndex StartTeamPicker() {
  StartPickerScreen();
  return PickTeam();
}

ScheduleGame StartGamePicker(const SeasonDirectory& folder) {
  StartPickerScreen();
  return PickGame(folder);
}

void DrawTeamGrid() {
  MouseHide();
  int first_row = CurrentRow();
  for (int team = 1; team <= kTeamCount; ++team) {
    const LetterPlace place = TeamPlace(first_row, team);
    Color(colours::kKeyCap);
    PrintAt(place.row, place.column, TeamLabel(team));
    Color(OfferColour(Picker.Offered[static_cast<std::size_t>(team)]));
    Print(" " + std::string(TeamName(static_cast<TeamIndex>(team))));
  }
  // Moves FirstRow to the last row of teams: a grid started at 6 ends at 18. Another drawing
  // without setting it back would start there.
  Picker.FirstRow = static_cast<float>(first_row + 12);
  MouseShow();
}

TeamIndex PickTeam() {
  DrawTeamGrid();
  // A second pick skips the exit label and the boxes at the bottom. Otherwise the label goes two
  // rows below the last teams, at row 20 for a grid started at 6.
  if (!Picker.SecondPick) {
    Picker.FirstRow += 2;
    WriteExitLabel(CurrentRow(), 6);
    if (!Picker.GameSelection || Picker.VisitorTeam)
      ShowPressKeyBoxWithClock();
    else
      DrawMatchupBoxes();
  }
  MouseShow();
  for (;;) {
    KeyString key = NextTeamKey();
    if (key.empty()) continue;
    if (key == kEscKey && EscapeToMainMenu()) continue;
    const std::optional<TeamIndex> team = TeamOfKey(key);
    if (!team || !Picker.Offered[static_cast<std::size_t>(*team)]) {
      PlayEffect(kErrorSound);
      continue;
    }
    // The flag refuses the letter from now on and the disabled button refuses the click, so both
    // have to change together.
    Picker.Offered[static_cast<std::size_t>(*team)] = false;
    Picker.FirstRow = 4;
    SetGridButtonKey(*team, kDisabledButton);
    return *team;
  }
}

void ShowChosenTeams(TeamIndex visitor, TeamIndex home) {
  // The screen comes first because it may load the buttons, which would overwrite keys set
  // earlier. The flags change before DrawTeamGrid so that both teams show in the picked colour.
  StartPickerScreen();
  for (const TeamIndex team : {visitor, home}) {
    Picker.Offered[static_cast<std::size_t>(team)] = false;
    SetGridButtonKey(team, 0);
  }
  DrawTeamGrid();
  Picker.FirstRow += 2;
  WriteExitLabel(CurrentRow(), 6);
  DrawMatchupBoxes();
  Picker.FirstRow = 4;
  MouseShow();
}

ScheduleGame PickGame(const SeasonDirectory& folder) {
  if (MouseAvailable() && !Picker.GridLoaded) {
    ReadButtonTable(GridTable, GameListButtons(Picker.GameCount));
    Picker.GridLoaded = true;
  }
  MouseShow();
  const ScheduleFile schedule = OpenOrTryAgain<ScheduleFile>(folder);
  // A copy, so that the proposal counts for one pass only and Picker.ProposedGame keeps its value.
  int proposed = Picker.ProposedGame;
  Picker.OfferTaken = false;
  for (;;) {
    // Filling the boxes again also wipes the names of a game refused on the pass before.
    DrawMatchupBoxes();
    MouseHide();
    ListGames(schedule);
    // The range is tested before the array is read. A proposal that is 0, past the week's last
    // game or already picked leaves the choice to the list.
    const bool offer = proposed >= 1 && proposed <= Picker.GameCount &&
                       Picker.Offered[static_cast<std::size_t>(proposed)];
    const int game = offer ? proposed : ChooseListedGame();
    proposed = 0;
    Picker.Offered[static_cast<std::size_t>(game)] = false;
    Picker.FirstRow = 4;
    SetGridButtonKey(game, kDisabledButton);
    BlankGameLine(game);
    ScheduleGame scheduled = WeekGame(schedule, game);
    ShowChosenTeams(scheduled);
    if (AskYesNo()) {
      Picker.OfferTaken = offer;
      return scheduled;
    }
    GiveGameBack(game);
  }
}

void DrawGameTitle() {
  DrawBox(1, 17, 3, 59, BoxStyle::Single, colours::kBannerFrame);
  Color(colours::kKeyCap);
  int game = Picker.CurrentGame;
  // Game 5 gets abs(0 - 2) = 2 blanks and game 12 gets abs(1 - 2) = 1, which makes up for the
  // extra digit.
  int blanks = std::abs(static_cast<int>(BasicInt(game / 10.0)) - 2);
  PrintAt(2, 19,
          " * * * *       GAME #" + NumberForm(game) + std::string(blanks, ' ') + "     * * * * ");
  Color(colours::kCapLabel);
}

void DrawMatchupBoxes() {
  MouseHide();
  DrawBox(21, 13, 23, 31, BoxStyle::Single, colours::kTeamBoxFrame);
  DrawBox(21, 48, 23, 66, BoxStyle::Single, colours::kTeamBoxFrame);
  FillWindow(22, 15, 22, 29, kLabelAttr);
  FillWindow(22, 50, 22, 64, kLabelAttr);
  Color(colours::kCapLabel);
  PrintAt(23, 37, "- AT -");
  MouseShow();
}

// Blanks the list, the gap between the two team boxes and the middle of the bottom rows; the team
// boxes themselves are left standing.
void ClearGameArea() {
  MouseHide();
  FillWindow(4, 3, 20, 76, colours::kBlank);
  FillWindow(21, 36, 22, 43, colours::kBlank);
  FillWindow(24, 24, 25, 52, colours::kBlank);
  MouseShow();
}

}  // namespace sss
