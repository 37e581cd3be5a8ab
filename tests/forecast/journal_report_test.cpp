// The journal's report on a small season worked out by hand: five settled
// games over three weeks and one folded, every split and run counted.
#include "forecast/journal_report.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

namespace sss {
namespace {

JournalEntry Settled(int week, TeamIndex visitor, TeamIndex home, double home_spread, Pick pick,
                     Side bet_side, double bet, int vigorish, JournalResult pick_result,
                     JournalResult bet_result, double money) {
  JournalEntry entry;
  entry.week = week;
  entry.visitor = visitor;
  entry.home = home;
  entry.visitor_name = "Team " + std::to_string(visitor);
  entry.home_name = "Team " + std::to_string(home);
  entry.home_spread = home_spread;
  entry.pick = pick;
  entry.bet_side = bet_side;
  entry.bet = bet;
  entry.vigorish_percent = vigorish;
  entry.visitor_score = 0;
  entry.home_score = 0;
  entry.pick_result = pick_result;
  entry.bet_result = bet_result;
  entry.money = money;
  return entry;
}

using R = JournalResult;

std::vector<JournalEntry> SmallSeason() {
  JournalEntry folded =
      Settled(2, 11, 12, -1, Pick::Home, Side::Home, 100, 10, R::None, R::None, 0);
  folded.visitor_score.reset();
  folded.home_score.reset();
  return {
      // the home favourite picked and bet: both won
      Settled(1, 20, 1, -3, Pick::Home, Side::Home, 100, 10, R::Won, R::Won, 100),
      // the visiting favourite picked, the home underdog bet
      Settled(1, 5, 6, 2.5, Pick::Visitor, Side::Home, 50, 10, R::Won, R::Lost, -55),
      // a spread of 0: neither favourite nor underdog
      Settled(2, 7, 8, 0, Pick::Home, Side::Visitor, 200, 10, R::Lost, R::Won, 200),
      // the visiting underdog, a push
      Settled(2, 9, 10, -7, Pick::Visitor, Side::Visitor, 100, 10, R::Pushed, R::Pushed, 0),
      folded,
      // team 1 as the visiting favourite, at no vigorish
      Settled(3, 1, 20, 3, Pick::Visitor, Side::Visitor, 100, 0, R::Lost, R::Lost, -100),
  };
}

void ExpectRecord(const BacktestRecord& r, int won, int lost, int pushed, double money) {
  EXPECT_EQ(r.won, won);
  EXPECT_EQ(r.lost, lost);
  EXPECT_EQ(r.pushed, pushed);
  EXPECT_DOUBLE_EQ(r.money, money);
}

TEST(JournalReport, TheSmallSeasonByHand) {
  const std::vector<JournalEntry> season = SmallSeason();
  const SettledSums sums = JournalSums(season);
  EXPECT_EQ(sums, (SettledSums{5, 2, 1, 5, 2, 1, 145}));
  const JournalReport report = BuildJournalReport(season, sums, 3);
  EXPECT_TRUE(report.Complete());
  EXPECT_TRUE(report.totals_only_weeks.empty());
  EXPECT_EQ(report.vigorish_percent, 10);

  ExpectRecord(report.bets, 2, 2, 1, 145);
  ExpectRecord(report.picks, 2, 2, 1, 100 + 100 - 110 - 100);  // $100 a pick, its week's vigorish
  ASSERT_EQ(report.bets.weeks.size(), 3u);
  const double bets_weeks[] = {45, 200, -100}, picks_weeks[] = {200, -110, -100};
  for (std::size_t w = 0; w < 3; ++w) {
    EXPECT_EQ(report.bets.weeks[w].week, static_cast<int>(w) + 1);
    EXPECT_DOUBLE_EQ(report.bets.weeks[w].money, bets_weeks[w]);
    EXPECT_DOUBLE_EQ(report.picks.weeks[w].money, picks_weeks[w]);
  }

  // favourite, underdog, home, visitor
  ExpectRecord(report.sides[0].bets, 1, 1, 0, 0);
  ExpectRecord(report.sides[1].bets, 0, 1, 1, -55);
  ExpectRecord(report.sides[2].bets, 1, 1, 0, 45);
  ExpectRecord(report.sides[3].bets, 1, 1, 1, 100);
  ExpectRecord(report.sides[0].picks, 2, 1, 0, 100);
  ExpectRecord(report.sides[1].picks, 0, 0, 1, 0);
  ExpectRecord(report.sides[2].picks, 1, 1, 0, -10);
  ExpectRecord(report.sides[3].picks, 1, 1, 1, 0);
  ASSERT_FALSE(report.teams.empty());
  EXPECT_EQ(report.teams[0].name, "Team 1");  // at home in week 1, away in week 3
  ExpectRecord(report.teams[0].bets, 1, 1, 0, 0);
  ExpectRecord(report.teams[0].picks, 1, 1, 0, 0);

  // A push neither ends nor lengthens a run: the picks lose C, push D, lose F.
  EXPECT_EQ(report.bet_runs.won, 1);
  EXPECT_EQ(report.bet_runs.lost, 1);
  EXPECT_EQ(report.pick_runs.won, 2);
  EXPECT_EQ(report.pick_runs.lost, 2);
}

TEST(JournalReport, TheJsonAndTheTextHoldTheRecords) {
  const std::vector<JournalEntry> season = SmallSeason();
  const JournalReport report = BuildJournalReport(season, JournalSums(season), 3);
  const nlohmann::json json = nlohmann::json::parse(JournalReportJson(report));
  for (const char* record : {"bets", "picks"}) {
    for (const char* key : {"won", "lost", "pushed", "money", "interval_95", "p_break_even"})
      EXPECT_TRUE(json[record].contains(key)) << record << " " << key;
  }
  EXPECT_EQ(json["bets"]["money"], 145);
  EXPECT_EQ(json["weeks"].size(), 3u);
  EXPECT_EQ(json["weeks"][2]["bets"]["running"], 145);
  EXPECT_EQ(json["splits"]["picks"]["favourite"]["won"], 2);
  const BacktestRecord& bets = report.bets;
  EXPECT_EQ(json["bets"]["p_break_even"], ChanceWithoutSkill(bets.won, bets.lost, 10));
  std::istringstream text(JournalReportText(report));
  for (std::string line; std::getline(text, line);) EXPECT_LE(line.size(), 80u) << line;
}

// A season older than its journal: what the totals hold beyond the journal
// is told, and the weeks before its first line.
TEST(JournalReport, TheWeeksBeforeTheJournalAreTotalsOnly) {
  std::vector<JournalEntry> late = SmallSeason();
  for (JournalEntry& entry : late) entry.week += 3;
  SettledSums file = JournalSums(late);
  file.games_bet += 4;
  file.bets_won += 3;
  file.money += 250;
  const JournalReport report = BuildJournalReport(late, file, 6);
  EXPECT_FALSE(report.Complete());
  EXPECT_EQ(report.totals_only_weeks, (std::vector<int>{1, 2, 3}));
  const std::string text = JournalReportText(report);
  EXPECT_NE(text.find("Weeks 1-3 are covered by FOOTBALL.DAT's totals only."), std::string::npos)
      << text;
  EXPECT_NE(text.find("4 games bet (3 won, 0 pushed, +250.00)"), std::string::npos) << text;
}

}  // namespace
}  // namespace sss
