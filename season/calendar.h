#pragma once
// Weeks 1..17 regular season, 18..21 play-offs, 22 the week after the final.
#include <cstdint>

namespace sss {

// Week 17 is the last of the regular season; every later week is a play-off
// round.
inline constexpr int kRegularSeasonWeeks = 17;
constexpr bool IsPlayoffWeek(int week) { return week > kRegularSeasonWeeks; }

// What a play-off forecast divides by: each team's games of the regular
// season, whose final statistics are what the play-offs are entered with.
inline constexpr std::int16_t kRegularSeasonGamesPerTeam = 16;

std::int16_t TeamsRemainingForWeek(int week);
// The games of week i; play-off weeks use the current week's teams / 2.
std::int16_t GamesInWeek(int week, int teams_remaining_of_current_week);
// Schedule games before the current week.
std::int16_t ScheduleOffsetForWeek(int current_week);
// The previous-season week (1..21) of game k (1..235) of 1991STAT.DAT.
int PreviousSeasonWeekOfGame(int k);
// Game records examined for the stored week.
float GamesInStoredWeek(int stored_week);

}  // namespace sss
