#pragma once
// The journal counted against FOOTBALL.DAT: every settled game is in the
// journal once, so its sums are the season's totals and the stored week's
// games settled so far. FOOTBALL.DAT's side is worked out here from the
// file's fields as documented, without the program's tally code.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>

#include "forecast/journal_report.h"
#include "season/journal.h"
#include "season/records.h"

namespace sss {

inline std::ostream& operator<<(std::ostream& out, const SettledSums& s) {
  return out << "bet " << s.games_bet << " won " << s.bets_won << " pushed " << s.bets_pushed
             << ", picks " << s.picks << " won " << s.picks_won << " pushed " << s.picks_pushed
             << ", money " << s.money;
}

namespace testing {

inline int Counter(const std::string& counters, int index) {
  const std::string two = counters.substr(static_cast<std::size_t>(index) * 2, 2);
  return two.find_first_not_of(' ') == std::string::npos ? 0 : std::stoi(two);
}

inline int Whole(float value) { return static_cast<int>(std::lround(value)); }

// Records 45 and 30, and while the stored week's review is under way (its
// counters not cleared) its counts so far.
inline SettledSums SeasonFileModel(const std::filesystem::path& folder) {
  const SeasonFile file(folder);
  const SeasonTally season = file.ReadSeasonTally();
  const WeekTally week = file.ReadWeekTally();
  SettledSums sums{Whole(season.games_bet),
                   Whole(week.season_bets_won),
                   Whole(season.tied_bets),
                   Whole(season.picks),
                   Whole(season.picks_won),
                   Whole(season.tied_picks),
                   0};
  double money = week.season_money;
  if (week.counters != "00000000") {
    sums.picks_won += Counter(week.counters, 0);
    sums.bets_won += Counter(week.counters, 1);
    sums.games_bet += Counter(week.counters, 2) + Whole(week.tied_bets);
    sums.bets_pushed += Whole(week.tied_bets);
    sums.picks += Counter(week.counters, 3) + Whole(week.tied_picks);
    sums.picks_pushed += Whole(week.tied_picks);
    money += week.money;
  }
  sums.money = std::round(money * 100) / 100;
  return sums;
}

inline void ExpectJournalMatchesSeason(const std::filesystem::path& folder) {
  EXPECT_EQ(JournalSums(ReadJournal(folder)), SeasonFileModel(folder));
}

}  // namespace testing
}  // namespace sss
