#include "season/replay.h"

#include <cmath>

#include "season/season_state.h"

namespace sss {
namespace {

std::vector<StoredGame> UnreviewedGames(const SeasonFile& file, const SeasonState& season) {
  std::vector<StoredGame> games;
  const int stored = static_cast<int>(std::nearbyint(season.GamesInStoredWeek));
  for (int game = 1; game <= stored && game <= kMaxWeekGames; ++game) {
    const StoredGame stored_game = file.ReadStoredGame(game);
    if (!stored_game.mark.empty() && stored_game.mark[0] == 'N') games.push_back(stored_game);
  }
  return games;
}

}  // namespace

std::optional<RealSeasonGame> FindRealGame(const std::vector<RealSeasonGame>& games, int week,
                                           TeamIndex visitor, TeamIndex home) {
  for (const RealSeasonGame& game : games)
    if (game.week == week && game.visitor == visitor && game.home == home) return game;
  return std::nullopt;
}

RealSeasonTotals ReplayStatistics(const std::vector<RealSeasonGame>& games, int week,
                                  int stored_week, const std::vector<StoredGame>& unreviewed) {
  RealSeasonTotals teams = RealSeasonBefore(games, week);
  if (stored_week >= week) return teams;
  for (const StoredGame& stored : unreviewed) {
    const auto real = FindRealGame(games, stored_week, static_cast<TeamIndex>(stored.visitor),
                                   static_cast<TeamIndex>(stored.home));
    if (!real) continue;
    teams[real->visitor].PointsFor -= real->visitor_score;
    teams[real->visitor].PointsAgainst -= real->home_score;
    teams[real->home].PointsFor -= real->home_score;
    teams[real->home].PointsAgainst -= real->visitor_score;
  }
  return teams;
}

bool StoreReplayStatistics(SeasonFile& file, const SeasonState& season) {
  if (season.CurrentWeek < 1 || season.CurrentWeek > kLastReplayedStatisticsWeek) return false;
  const RealSeasonTotals teams = ReplayStatistics(
      season.RealGames, season.CurrentWeek, season.LastRunWeek,
      season.ReviewState != 0 ? UnreviewedGames(file, season) : std::vector<StoredGame>{});
  for (TeamIndex team = 1; team <= kTeamCount; ++team) file.WriteTeamStats(team, teams[team]);
  file.Commit();
  return true;
}

}  // namespace sss
