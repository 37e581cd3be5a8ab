#include "season/calendar.h"

#include <array>

namespace sss {

std::int16_t TeamsRemainingForWeek(int week) {
  if (!IsPlayoffWeek(week)) return 28;
  if (week <= 19) return 8;
  if (week == 20) return 4;
  if (week == 21) return 2;
  return 0;
}

std::int16_t GamesInWeek(int week, int teams_remaining_of_current_week) {
  switch (week) {
    case 4:
    case 6:
      return 11;
    case 5:
    case 7:
    case 8:
    case 9:
      return 12;
    default:
      break;
  }
  // Every play-off week counts as the current week's games: the schedule is not
  // read after the regular season, so the earlier play-off rounds never matter.
  if (IsPlayoffWeek(week)) return static_cast<std::int16_t>(teams_remaining_of_current_week / 2);
  return 14;
}

std::int16_t ScheduleOffsetForWeek(int current_week) {
  const int teams = TeamsRemainingForWeek(current_week);
  int offset = 0;
  for (int week = 1; week < current_week; ++week) offset += GamesInWeek(week, teams);
  return static_cast<std::int16_t>(offset);
}

float GamesInStoredWeek(int stored_week) {
  switch (stored_week) {
    case 5:
    case 7:
    case 8:
    case 9:
      return 12;
    case 4:
    case 6:
      return 11;
    case 18:
    case 19:
      return 4;
    case 20:
      return 2;
    case 21:
      return 1;
    default:
      return 14;
  }
}

int PreviousSeasonWeekOfGame(int k) {
  // The last game of each week of the previous season.
  static constexpr std::array<int, 21> kLastGame = {14,  28,  42,  56,  68,  80,  91,
                                                    103, 115, 127, 141, 155, 169, 182,
                                                    196, 210, 224, 228, 232, 234, 235};
  for (int week = 1; week <= 21; ++week) {
    if (k <= kLastGame[week - 1]) return week;
  }
  return 21;
}

}  // namespace sss
