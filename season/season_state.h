#pragma once
// Every season-wide value loaded at start-up and kept for the run.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "season/dates.h"
#include "season/real_season.h"
#include "season/records.h"
#include "season/season_directory.h"

namespace sss {

struct SeasonState {
  explicit SeasonState(SeasonDirectory folder) : Folder(std::move(folder)) {}

  SeasonDirectory Folder;  // where every season file of the run is opened
  float TodayDate = 0;     // YYMMDD as the system shows it
  CalendarDate Today;      // the same with its century, for comparisons
  std::array<float, 21> WeekDates{};
  std::int16_t CurrentWeek = 0;
  std::int16_t DateWeek = 0;
  std::string SundayDate;  // "MM/DD/YY" as confirmed
  std::int16_t LastRunWeek = 0;
  float StoredVigorish = 0;
  float ChosenVigorish = 0;
  std::int16_t StatsView = 0;
  std::int16_t TeamsRemaining = 28;
  std::int16_t ScheduleOffset = 0;
  float GamesInStoredWeek = 14;
  float StoredPicks = 0;
  float StoredGamesBet = 0;
  float StoredStake = 0;
  float StoredGamesReviewed = 0;
  std::int16_t ReviewState = 0;
  std::int16_t IncludePreviousYear = 0;
  std::int16_t PreviousYearGames = 0;
  // --replay: the real 1992 regular season fills in the statistics, the
  // closing lines and the scores; RealGames is empty without it.
  bool Replay = false;
  std::vector<RealSeasonGame> RealGames;
  bool RealStatisticsSet = false;  // the teams' statistics were set from them this run
};

class SeasonFile;
// The start-up tally of the stored week: records 31 .. 30 + GamesInStoredWeek.
void TallyStoredWeek(const SeasonFile& file, SeasonState& state);
// Whether storing this week gives up what is left of the stored week's
// review: it is an earlier week's, not this week's own stored again.
bool StoringGivesUpStoredWeek(const SeasonState& state);
// The stored week's games still waiting for review (marked "N").
std::vector<StoredGame> UnsettledStoredGames(const SeasonFile& file, const SeasonState& state);

}  // namespace sss
