#pragma once
// Choosing a team by its letter, or one of this week's scheduled games, and
// the frames of the game-choosing screens.
#include <cstdint>

#include "season/teams.h"

namespace sss {

struct PickerState {
  TeamMarks TeamMark{};  // per team, or per game while games are offered
  float FirstRow = 6;    // 6 statistics entry and schedules, 4 game selection
  TeamIndex VisitorTeam = 0;
  TeamIndex HomeTeam = 0;
  std::int16_t VisitorGamesBefore = 0;  // of the picked schedule game
  std::int16_t HomeGamesBefore = 0;
  bool GameSelection = false;  // the game-selection mode
  bool SecondPick = false;     // the first team of a game has been shown
  bool RedrawOnly = false;
  bool GridLoaded = false;
  int GameCount = 0;       // games of the current week
  int Week = 1;            // the current week
  int ScheduleOffset = 0;  // schedule games before the current week
  int CurrentGame = 1;
  int ListColumn = 6;  // where the schedule list places its next entry
};

extern PickerState Picker;

void StartPicker();
void PickNext();
void DrawTeamGrid();
void PickTeam();
void PickGame();  // reads this week's games from SCHEDULE.92 in the current folder
void DrawGameTitle();
void DrawMatchupBoxes();
void ClearGameArea();

}  // namespace sss
