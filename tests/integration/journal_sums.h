#pragma once
// The journal counted against FOOTBALL.DAT: every settled game is in the
// journal once, so its sums are the season's totals and the stored week's
// games settled so far. Worked out from the file's fields as documented,
// without the program's tally code.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "season/journal.h"
#include "season/records.h"

namespace sss::testing {

struct LedgerSums {
  long games_bet = 0, bets_won = 0, bets_pushed = 0;
  long picks = 0, picks_won = 0, picks_pushed = 0;
  long cents = 0;
};

inline bool operator==(const LedgerSums& a, const LedgerSums& b) {
  return a.games_bet == b.games_bet && a.bets_won == b.bets_won && a.bets_pushed == b.bets_pushed &&
         a.picks == b.picks && a.picks_won == b.picks_won && a.picks_pushed == b.picks_pushed &&
         a.cents == b.cents;
}

inline std::ostream& operator<<(std::ostream& out, const LedgerSums& s) {
  return out << "bet " << s.games_bet << " won " << s.bets_won << " pushed " << s.bets_pushed
             << ", picks " << s.picks << " won " << s.picks_won << " pushed " << s.picks_pushed
             << ", cents " << s.cents;
}

inline LedgerSums JournalSums(const std::filesystem::path& folder) {
  LedgerSums sums;
  double money = 0;
  for (const JournalEntry& entry : ReadJournal(folder)) {
    money += entry.money;
    if (entry.Folded()) continue;
    if (entry.bet_side) ++sums.games_bet;
    if (entry.bet_result == JournalResult::Won) ++sums.bets_won;
    if (entry.bet_result == JournalResult::Pushed) ++sums.bets_pushed;
    if (entry.pick != Pick::NoPlay) ++sums.picks;
    if (entry.pick_result == JournalResult::Won) ++sums.picks_won;
    if (entry.pick_result == JournalResult::Pushed) ++sums.picks_pushed;
  }
  sums.cents = std::lround(money * 100);
  return sums;
}

inline int Counter(const std::string& counters, int index) {
  const std::string two = counters.substr(static_cast<std::size_t>(index) * 2, 2);
  return two.find_first_not_of(' ') == std::string::npos ? 0 : std::stoi(two);
}

// Records 45 and 30, and while the stored week's review is under way (a
// game still "N" beside a settled one) its counts so far.
inline LedgerSums SeasonFileSums(const std::filesystem::path& folder) {
  const SeasonFile file(folder);
  const SeasonTally season = file.ReadSeasonTally();
  const WeekTally week = file.ReadWeekTally();
  LedgerSums sums;
  sums.games_bet = std::lround(season.games_bet);
  sums.bets_pushed = std::lround(season.tied_bets);
  sums.picks_pushed = std::lround(season.tied_picks);
  sums.picks_won = std::lround(season.picks_won);
  sums.picks = std::lround(season.picks);
  sums.bets_won = std::lround(week.season_bets_won);
  double money = week.season_money;
  if (week.counters != "00000000") {
    const int picks_won = Counter(week.counters, 0), bets_won = Counter(week.counters, 1);
    const int bets_decided = Counter(week.counters, 2), picks_decided = Counter(week.counters, 3);
    sums.picks_won += picks_won;
    sums.bets_won += bets_won;
    sums.games_bet += bets_decided + std::lround(week.tied_bets);
    sums.bets_pushed += std::lround(week.tied_bets);
    sums.picks += picks_decided + std::lround(week.tied_picks);
    sums.picks_pushed += std::lround(week.tied_picks);
    money += week.money;
  }
  sums.cents = std::lround(money * 100);
  return sums;
}

inline void ExpectJournalMatchesSeason(const std::filesystem::path& folder) {
  EXPECT_EQ(JournalSums(folder), SeasonFileSums(folder));
}

}  // namespace sss::testing
