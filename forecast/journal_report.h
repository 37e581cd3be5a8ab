#pragma once
// The season as the journal keeps it, for a bettor: the user's bets and the
// program's picks (as $100 flat stakes) week by week with the running money,
// split by favourite and underdog, home and visitor and team, the longest
// runs, each record with the backtest's uncertainty; and what FOOTBALL.DAT's
// totals hold that the journal does not (a season older than its journal).
#include <filesystem>
#include <string>
#include <vector>

#include "forecast/backtest.h"
#include "season/journal.h"
#include "season/records.h"

namespace sss {

inline constexpr double kJournalPickStake = 100;

// The counts and money of settled games (folded games count in none).
struct SettledSums {
  int games_bet = 0, bets_won = 0, bets_pushed = 0;
  int picks = 0, picks_won = 0, picks_pushed = 0;
  double money = 0;
  friend bool operator==(const SettledSums&, const SettledSums&) = default;
};

SettledSums JournalSums(const std::vector<JournalEntry>& entries);
// The season's totals and the stored week's games settled so far, as the
// review's season figures count them.
SettledSums SeasonFileSums(const SeasonFile& file);

struct JournalSplit {
  std::string name;
  BacktestRecord bets, picks;
};

struct LongestRuns {
  int won = 0, lost = 0;  // a push neither ends nor lengthens a run
};

struct JournalReport {
  std::vector<JournalEntry> entries;
  BacktestRecord bets, picks;       // weeks: every week with a journal line
  std::vector<JournalSplit> sides;  // favourite, underdog, home, visitor
  std::vector<JournalSplit> teams;  // the teams bet on or picked, in team order
  LongestRuns bet_runs, pick_runs;
  int vigorish_percent = 10;  // most games' vigorish: the break-even of the chances
  // What the totals hold beyond the journal, and the weeks before its first.
  SettledSums season_file, journal;
  std::vector<int> totals_only_weeks;
  bool Complete() const { return season_file == journal; }
};

JournalReport BuildJournalReport(const std::vector<JournalEntry>& entries,
                                 const SettledSums& season_file, int last_run_week);

std::string JournalReportText(const JournalReport& report);
std::string JournalReportJson(const JournalReport& report);
// The bankroll week by week: the bets, and apart the flat stakes on every pick.
std::string JournalReportChart(const JournalReport& report);

}  // namespace sss
