/*
 * Finds real games by linear search and copies a week's real totals into the season file's image,
 * leaving the commit to the caller.
 */
#include "season/replay.h"

#include <algorithm>

#include "season/season_state.h"

namespace sss {

std::optional<RealSeasonGame> FindRealGame(const std::vector<RealSeasonGame>& games, int week,
                                           TeamIndex visitor, TeamIndex home) {
  for (const RealSeasonGame& game : games)
    if (game.week == week && game.visitor == visitor && game.home == home) return game;
  return std::nullopt;
}

RealSeasonTotals ReplayStatistics(const std::vector<RealSeasonGame>& games, int week) {
  return RealSeasonBefore(games, std::min(week, kRegularSeasonWeeks + 1));
}

void WriteReplayStatistics(SeasonFile& file, const SeasonState& season) {
  const RealSeasonTotals teams = ReplayStatistics(season.RealGames, season.CurrentWeek);
  for (TeamIndex team = 1; team <= kTeamCount; ++team) file.WriteTeamStats(team, teams[team]);
}

bool ReplayStatisticsHoldStoredWeek(const SeasonState& season) {
  // Strictly less: with week 5 stored and week 6 current the totals already include week 5; at 5
  // and 5 they stop at week 4.
  return season.RealStatisticsSet && season.LastRunWeek < season.CurrentWeek;
}

}  // namespace sss
