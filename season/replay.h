#pragma once
// What `sss --replay` fills in from the real 1992 season: each team's
// statistics at the start of a week, the games and closing lines of the
// selection, the final score of a reviewed game.
#include <optional>
#include <vector>

#include "season/real_season.h"
#include "season/records.h"

namespace sss {

struct SeasonState;

// The game of the week between the two teams; none for two teams that did
// not meet that week.
std::optional<RealSeasonGame> FindRealGame(const std::vector<RealSeasonGame>& games, int week,
                                           TeamIndex visitor, TeamIndex home);

// Each team's statistics at the start of `week`: its real season before the
// week, as the backtest adds it up; in the play-offs the whole regular season.
// Set whether or not the weeks before were reviewed, so a review under
// --replay leaves the points of an earlier week's game to them.
RealSeasonTotals ReplayStatistics(const std::vector<RealSeasonGame>& games, int week);

// Sets every team's six statistics in the image of FOOTBALL.DAT to
// ReplayStatistics of the season's current week (the record against the
// spread kept), for one commit by the caller.
void WriteReplayStatistics(SeasonFile& file, const SeasonState& season);

// True when the statistics set at the date already hold the points of the
// stored week's games, which the review then does not add again.
bool ReplayStatisticsHoldStoredWeek(const SeasonState& season);

}  // namespace sss
