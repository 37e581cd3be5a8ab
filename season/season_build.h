#pragma once
// The shipped season: the facts kept in data/*.txt and the three data files
// built from them.
#include <array>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "season/file_map.h"
#include "season/teams.h"

namespace sss {

// A data text that cannot be read or does not hold what it must: the message
// names the file, the line and what is wrong ("schedule-1992.txt:12: ...").
struct SeasonDataError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct ScheduledGame {
  int week = 0;
  TeamIndex visitor = 0;
  TeamIndex home = 0;
  std::int16_t visitor_games_before = 0;
  std::int16_t home_games_before = 0;
  bool monday = false;
};

struct PlayedGame {
  int week = 0;
  std::int32_t date = 0;  // YYMMDD
  TeamIndex visitor = 0;
  TeamIndex home = 0;
  std::int16_t visitor_score = 0;
  std::int16_t home_score = 0;
  std::int16_t home_spread_tenths = 0;
};

struct SeasonData {
  std::array<std::int32_t, kSeasonWeeks> week_dates{};           // 1992, YYMMDD
  std::vector<ScheduledGame> schedule;                           // 224 in schedule order
  std::array<std::int32_t, kSeasonWeeks> previous_week_dates{};  // 1991, YYMMDD
  std::vector<PlayedGame> previous_games;                        // 235 in week order
  // 1991 totals in the order of the team statistics (rushing for .. points against).
  std::array<std::array<std::int16_t, file_map::previous_season_file::kTotalsPerTeam>, kTeamCount>
      previous_totals{};
};

// Reads and checks every table of the folder (schedule-1992.txt,
// week-dates-1992.txt, games-1991.txt, week-dates-1991.txt,
// team-totals-1991.txt); SeasonDataError on the first fault.
SeasonData ReadSeasonData(const std::filesystem::path& data_folder);

inline constexpr std::size_t kScheduleFileSize = file_map::schedule_file::kFileSize;
inline constexpr std::size_t kPreviousSeasonFileSize = file_map::previous_season_file::kFileSize;
inline constexpr std::size_t kSeasonFileSize = file_map::season_file::kFileSize;

std::vector<std::uint8_t> BuildScheduleImage(const SeasonData& data);
std::vector<std::uint8_t> BuildPreviousSeasonImage(const SeasonData& data);
// FOOTBALL.DAT before the first week: no statistics, no records, nothing stored.
std::vector<std::uint8_t> BuildFreshSeasonImage();

}  // namespace sss
