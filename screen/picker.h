#pragma once
// Choosing a team by its letter, or one of this week's scheduled games, and
// the frames of the game-choosing screens.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "screen/buttons.h"
#include "season/records.h"
#include "season/teams.h"

namespace sss {

struct PickerState {
  // Per team, or per game while games are offered: may be picked. An offered
  // one shows in the pickable colour, the others hidden.
  std::array<bool, kTeamCount + 1> Offered{};
  float FirstRow = 6;                    // 6 statistics entry and schedules, 4 game selection
  std::optional<TeamIndex> VisitorTeam;  // the first team of a game, once shown
  bool GameSelection = false;            // the game-selection mode
  bool SecondPick = false;               // the first team of a game has been shown
  bool GridLoaded = false;
  int GameCount = 0;       // games of the current week
  int Week = 1;            // the current week
  int ScheduleOffset = 0;  // schedule games before the current week
  int CurrentGame = 1;
  int ProposedGame = 0;     // a game of the list offered first, as if its letter were pressed
  bool OfferTaken = false;  // the game offered was confirmed
};

// Kept in the kit's state (kit_state.h).
extern PickerState& Picker;

// Every team offered.
PickerState StartingPicker();

// Where the grid puts a team's letter box (" A "), four to a row every other
// row from `first_row`; team 29 is the exit label below them. Where the list
// puts game g's box, two to a row from row 4; the game after the last is the
// exit label. The boxes are drawn there and answer clicks there.
struct LetterPlace {
  int row;
  int column;
};
LetterPlace TeamPlace(int first_row, int team);
LetterPlace GamePlace(int game);
std::vector<Button> TeamGridButtons(int first_row);  // 28 teams and the exit label
std::vector<Button> GameListButtons(int games);      // the games and the exit label

// A fresh screen with its title, then the team grid or this week's games.
TeamIndex StartTeamPicker();
ScheduleGame StartGamePicker(const SeasonDirectory& folder);
void DrawTeamGrid();
// The grid's fresh screen with a game's two teams already chosen (marked
// picked, their boxes drawn) for the confirmation that follows.
void ShowChosenTeams(TeamIndex visitor, TeamIndex home);
// The team picked from the grid (drawn again first).
TeamIndex PickTeam();
// The game picked from this week's list and confirmed; reads the games from
// the season folder's SCHEDULE.92. A ProposedGame still to pick is offered
// first: No gives it back to the list.
ScheduleGame PickGame(const SeasonDirectory& folder);
void DrawGameTitle();
void DrawMatchupBoxes();
void ClearGameArea();

}  // namespace sss
