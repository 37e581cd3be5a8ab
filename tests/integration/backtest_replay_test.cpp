// The backtest's records against the program's own: the real regular season
// played through the program week by week with its defaults (home-field
// advantage 3, 10% vigorish, the previous season as proposed), each week's
// real yards imported as sss-data imports them, the stake bet on every pick
// of a record, then reviewed with the real scores. After each review the
// program's season tally must be that record so far: of its own picks for
// the forecast's row, of the bets for the rating model's.
#include <gtest/gtest.h>

#include "forecast/backtest.h"
#include "season/records.h"
#include "season/statistics_csv.h"
#include "tests/integration/replay.h"

namespace sss::testing {
namespace {

const std::filesystem::path kShipped = SSS_SEASON_DIR;

std::string StartKeys(int week) {
  std::string keys = "<Enter><Enter><Enter>";      // the date's week, confirmed
  keys += week == 1 ? "<Tab><Enter>" : "<Enter>";  // 10%, kept from week 2 on
  if (week <= 17) keys += "<Enter>";               // the previous season: as proposed
  return keys;
}

// The week's real yards, through the CSV that real-week writes and import reads.
void ImportRealWeek(const SeasonFolder& folder, const std::vector<RealSeasonGame>& season,
                    int week) {
  const StatisticsCsv csv = ParseStatisticsCsv(StatisticsCsvText(RealWeekRows(season, week)));
  ASSERT_TRUE(csv.faults.empty());
  SeasonFile file(folder.Path());
  StoreStatistics(file, csv.rows, StatisticsView::kWeekly);
}

// The stake on the side the backtest says the forecast picks.
std::vector<GamePlan> BetOnEveryPick(const std::vector<Pick>& picks, std::size_t first,
                                     std::size_t count) {
  std::vector<GamePlan> plan(count);
  for (std::size_t g = 0; g < count; ++g) {
    const Pick pick = picks.at(first + g);
    if (pick == Pick::NoPlay) continue;
    plan[g].bet_side = pick == Pick::Home ? '1' : '2';
    plan[g].bet_amount = "100";
  }
  return plan;
}

struct Tally {
  int won = 0, lost = 0, pushed = 0;
  double money = 0;
};

// The completed weeks' tallies (the new week stored after the review has
// cleared the last week's own).
void ExpectProgramPicks(const SeasonFolder& folder, const Tally& record) {
  SeasonFile file(folder.Path());
  const SeasonTally season = file.ReadSeasonTally();
  EXPECT_EQ(season.picks_won, record.won);
  EXPECT_EQ(season.picks, record.won + record.lost + record.pushed);
  EXPECT_EQ(season.tied_picks, record.pushed);
  EXPECT_NEAR(file.ReadWeekTally().season_money, record.money, 0.005);
}

void ExpectProgramBets(const SeasonFolder& folder, const Tally& record) {
  SeasonFile file(folder.Path());
  const SeasonTally season = file.ReadSeasonTally();
  EXPECT_EQ(file.ReadWeekTally().season_bets_won, record.won);
  EXPECT_EQ(season.games_bet, record.won + record.lost + record.pushed);
  EXPECT_EQ(season.tied_bets, record.pushed);
  EXPECT_NEAR(file.ReadWeekTally().season_money, record.money, 0.005);
}

using TallyCheck = void (*)(const SeasonFolder&, const Tally&);

// Weeks 1-17 selected and bet on `picks`, each reviewed the week after.
void ReplaySeason(const BacktestSeason& season, const std::vector<Pick>& picks,
                  const BacktestRecord& record, TallyCheck expect_tally) {
  ASSERT_EQ(record.weeks.size(), 17u);
  SeasonFolder folder;
  Tally so_far;
  std::size_t first_game = 0;
  for (int week = 1; week <= 18; ++week) {
    SCOPED_TRACE("week " + std::to_string(week));
    std::string keys = StartKeys(week);
    if (week >= 2) {
      ImportRealWeek(folder, season.games, week - 1);
      keys += ReviewKeys(RealSeason().Week(week - 1)) + (week <= 17 ? "M" : "<F10>");
    }
    if (week <= 17) {
      const std::vector<RealGame> games = RealSeason().Week(week);
      keys += "<F2>" + SelectionKeys(games, BetOnEveryPick(picks, first_game, games.size())) + "C";
      first_game += games.size();
    }
    const HeadlessResult run = RunSss(folder, SundayOfWeek(week), keys);
    ASSERT_EQ(run.exit_code, 0) << run.standard_error;
    if (week >= 2) {
      const BacktestWeek& reviewed = record.weeks[static_cast<std::size_t>(week - 2)];
      so_far.won += reviewed.won;
      so_far.lost += reviewed.lost;
      so_far.pushed += reviewed.pushed;
      so_far.money += reviewed.money;
      expect_tally(folder, so_far);
    }
    if (::testing::Test::HasFailure()) return;  // later weeks would only repeat the fault
  }
  EXPECT_EQ(so_far.won, record.won);
  EXPECT_EQ(so_far.lost, record.lost);
  EXPECT_NEAR(so_far.money, record.money, 0.005);
}

TEST(BacktestReplay, TheEngineRowIsTheProgramsOwnTally) {
  const BacktestSeason season = ReadBacktestSeason(kShipped);
  const BacktestResult backtest = RunBacktest(season, BacktestSettings{});
  ReplaySeason(season, backtest.engine_picks, backtest.records[0], ExpectProgramPicks);
}

TEST(BacktestReplay, TheRatingsRowIsWhatItsPicksMakeAsBets) {
  const BacktestSeason season = ReadBacktestSeason(kShipped);
  const BacktestResult backtest = RunBacktest(season, BacktestSettings{});
  ASSERT_EQ(backtest.records[5].name, "Ratings (second opinion)");
  ReplaySeason(season, backtest.ratings_picks, backtest.records[5], ExpectProgramBets);
}

}  // namespace
}  // namespace sss::testing
