#pragma once
// The 1992 season as it was played: every game's date, final score, closing
// line and both sides' net yards, the regular season in schedule order, then
// the play-offs. Built from data/results-1992.txt and data/boxscores-1992.txt
// into the shipped season folder's REAL1992.TXT, which sss --replay and
// sss-data read.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "season/calendar.h"
#include "season/records.h"
#include "season/season_build.h"
#include "season/teams.h"

namespace sss {

inline constexpr const char* kRealSeasonFileName = "REAL1992.TXT";
// The regular season's 224 games and the play-offs' 4 + 4 + 2 + 1.
inline constexpr std::size_t kRealSeasonGames = kScheduleGames + 11;

constexpr bool IsRegularSeasonWeek(int week) { return week >= 1 && week <= kRegularSeasonWeeks; }

struct RealSeasonGame {
  int week = 0;           // the schedule's week, also for a game played later
  std::int32_t date = 0;  // YYMMDD of the day it was played
  TeamIndex visitor = 0;
  TeamIndex home = 0;
  std::int16_t visitor_score = 0;
  std::int16_t home_score = 0;
  std::int16_t home_spread_tenths = 0;  // the closing line quoted for the home team
  std::int16_t visitor_rushing = 0;
  std::int16_t visitor_passing = 0;
  std::int16_t home_rushing = 0;
  std::int16_t home_passing = 0;

  float HomeSpread() const { return static_cast<float>(home_spread_tenths) / 10; }
};

// Joins the results with the box scores (by date and teams) and checks the
// regular season's games against the schedule; SeasonDataError on the first
// fault.
std::vector<RealSeasonGame> ReadRealSeasonData(const std::filesystem::path& data_folder,
                                               const std::vector<ScheduledGame>& schedule);

// REAL1992.TXT: written at build time, read by sss --replay and sss-data.
std::string RealSeasonText(const std::vector<RealSeasonGame>& games);
// REAL1992.TXT of the folder, its regular season checked game by game
// against the folder's SCHEDULE.92: SeasonDataError naming the file, the
// line and the reason for a contradiction.
std::vector<RealSeasonGame> ReadRealSeason(const std::filesystem::path& folder);
// The games of weeks 1-17: what judges the regular season (the backtest,
// the ratings' history, real-week) keeps to.
std::vector<RealSeasonGame> RegularSeason(const std::vector<RealSeasonGame>& games);
// REAL1992.TXT of the shipped season folder; DataFileError naming the folder
// when it is missing or faulty.
std::vector<RealSeasonGame> ReadShippedRealSeason();

// Each team's real season so far, by TeamIndex: the yards of the box scores
// and the points of the final scores, added up as the weekly entry and the
// week in review add them. The record against the spread is left empty.
using RealSeasonTotals = std::array<TeamStats, kTeamCount + 1>;
void AddRealGame(RealSeasonTotals& teams, const RealSeasonGame& game);
// The sums over the games of the weeks before `week` (a game counts in its
// schedule week, also when it was played later).
RealSeasonTotals RealSeasonBefore(const std::vector<RealSeasonGame>& games, int week);

// The closing line as a user types it: "-3.5", "7".
std::string ClosingLineText(std::int16_t home_spread_tenths);

// The games of a week for reading: the day played, visitor, home, the
// closing line, the final score, one game a line under a heading.
std::string RealWeekGamesText(const std::vector<RealSeasonGame>& games, int week);

}  // namespace sss
