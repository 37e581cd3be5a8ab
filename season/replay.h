#pragma once
// What `sss --replay` fills in from the real 1992 regular season: each team's
// statistics at the start of a week, the closing line of a chosen game, the
// final score of a reviewed one. Play-off games have no real data here.
#include <optional>
#include <vector>

#include "season/real_season.h"
#include "season/records.h"

namespace sss {

struct SeasonState;

// The regular-season game of the week between the two teams; none in the
// play-offs or for two teams that did not meet that week.
std::optional<RealSeasonGame> FindRealGame(const std::vector<RealSeasonGame>& games, int week,
                                           TeamIndex visitor, TeamIndex home);

// The last week whose start sets the statistics: the week after the regular
// season starts the play-offs with the whole of it.
inline constexpr int kLastReplayedStatisticsWeek = kRegularSeasonWeeks + 1;

// Each team's statistics at the start of `week`: its real season before the
// week, as the backtest adds it up, less the points of the stored games of
// an earlier week still waiting for review, which the review will add.
RealSeasonTotals ReplayStatistics(const std::vector<RealSeasonGame>& games, int week,
                                  int stored_week, const std::vector<StoredGame>& unreviewed);

// Sets every team's six statistics in FOOTBALL.DAT to ReplayStatistics of the
// season's current week (the record against the spread kept), in one commit.
// False, and nothing written, outside weeks 1..kLastReplayedStatisticsWeek.
bool StoreReplayStatistics(SeasonFile& file, const SeasonState& season);

}  // namespace sss
