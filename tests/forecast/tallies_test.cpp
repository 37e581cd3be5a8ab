// The percentages as shown, the counters of the tally record and the rewrite
// of both tally records, on a season file in a temporary folder.
#include "forecast/tallies.h"

#include <gtest/gtest.h>

#include "season/season_state.h"
#include "tests/support/headless_run.h"

namespace sss {
namespace {

// Sets the four counts that percentages are made from. Pushes, profit and the season records keep
// their defaults, so a test adds the ones it needs.
ReviewTallies WithWeek(float correct_bets, float decided_bets, float correct_picks,
                       float decided_picks) {
  ReviewTallies tallies;
  tallies.week.correct_bets = correct_bets;
  tallies.week.decided_bets = decided_bets;
  tallies.week.correct_picks = correct_picks;
  tallies.week.decided_picks = decided_picks;
  return tallies;
}

// 2 of 3 is 66.66..., cut to one decimal and not rounded up to 66.7. With no earlier weeks in the
// season record, the season figure rests on this week alone.
TEST(PercentagesTest, TwoOfThreeBetsShow66Point6BothWays) {
  ReviewTallies tallies = WithWeek(2, 3, 0, 0);
  ComputePercentages(tallies);
  EXPECT_FLOAT_EQ(tallies.percentages.player_week, 66.6f);
  EXPECT_FLOAT_EQ(tallies.percentages.player_season, 66.6f);
}

// Counts whose ratio has no exact binary form land on their true
// truncation, the week and the season alike.
TEST(PercentagesTest, WholeCountsTruncateExactly) {
  // The shown value is cut to tenths: 18 of 28 is 64.28... and shows 64.2. For 29 of 100, a
  // product a hair under the true one would be cut to 28.9, which is why the comparison below is
  // exact.
  const struct {
    float correct, decided, shown;
  } cases[] = {{7, 10, 70.0f},   {18, 28, 64.2f}, {3, 10, 30.0f},   {29, 100, 29.0f},
               {57, 100, 57.0f}, {1, 3, 33.3f},   {14, 14, 100.0f}, {0, 5, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.correct) + " of " + std::to_string(c.decided));
    // The same counts serve as bets and as picks, so one row checks all four percentages.
    ReviewTallies tallies = WithWeek(c.correct, c.decided, c.correct, c.decided);
    ComputePercentages(tallies);
    EXPECT_EQ(tallies.percentages.sss_week, c.shown);
    EXPECT_EQ(tallies.percentages.player_week, c.shown);
    EXPECT_EQ(tallies.percentages.sss_season, c.shown);
    EXPECT_EQ(tallies.percentages.player_season, c.shown);
  }
}

TEST(PercentagesTest, SeasonCountsCompletedWeeksLessTheirPushes) {
  ReviewTallies tallies = WithWeek(1, 2, 3, 4);
  // The season's won bets are kept in the week record, while the bets made and tied are in the
  // season record. The player's figure is (5 + 1) of (11 - 1 + 2), and the picks give (6 + 3) of
  // (10 - 2 + 4).
  tallies.week_record.season_bets_won = 5;  // of 11 bets, 1 a push
  tallies.season_record.games_bet = 11;
  tallies.season_record.tied_bets = 1;
  tallies.season_record.picks_won = 6;  // of 10 picks, 2 pushes
  tallies.season_record.picks = 10;
  tallies.season_record.tied_picks = 2;
  ComputePercentages(tallies);
  EXPECT_FLOAT_EQ(tallies.percentages.player_season, 50.0f);  // 6 of 12
  EXPECT_FLOAT_EQ(tallies.percentages.sss_season, 75.0f);     // 9 of 12
}

TEST(PercentagesTest, NoDivisorKeepsTheValueBefore) {
  ReviewTallies tallies = WithWeek(1, 2, 1, 1);
  // This first pass sets the values that must survive: 1 of 2 bets is 50.0 and 1 of 1 picks is
  // 100.0.
  ComputePercentages(tallies);
  tallies.week = WeekCounts{};
  // A week whose only bet pushed: one bet and one push in the season.
  tallies.season_record.games_bet = 1;
  // One bet less one push leaves a season divisor of 0, and the cleared week adds nothing to it.
  tallies.season_record.tied_bets = 1;
  ComputePercentages(tallies);
  EXPECT_FLOAT_EQ(tallies.percentages.player_week, 50.0f);
  EXPECT_FLOAT_EQ(tallies.percentages.player_season, 50.0f);
  EXPECT_FLOAT_EQ(tallies.percentages.sss_week, 100.0f);

  // With no earlier percentage to keep, the same zero divisor leaves the initial 0.
  ReviewTallies fresh;
  fresh.season_record = tallies.season_record;
  ComputePercentages(fresh);
  EXPECT_EQ(fresh.percentages.player_season, 0.0f);
}

TEST(CountersTest, TwoCharactersEachWithALeadingBlank) {
  EXPECT_EQ(CounterText(5), " 5");
  EXPECT_EQ(CounterText(12), "12");
  EXPECT_EQ(CounterText(0), " 0");
  // The second argument counts two-character fields from 0: " 5", " 3", "12" and " 0". Number 2
  // therefore starts at character 4.
  EXPECT_EQ(CounterValue(" 5 312 0", 0), 5);
  EXPECT_EQ(CounterValue(" 5 312 0", 1), 3);
  EXPECT_EQ(CounterValue(" 5 312 0", 2), 12);
  EXPECT_EQ(CounterValue(" 5 312 0", 3), 0);
  // Eight NUL characters, a record without any digits, read as 0.
  EXPECT_EQ(CounterValue(std::string(8, '\0'), 2), 0);
}

// A season in a temporary folder with a 12-game week under review. Each test sets
// StoredGamesReviewed itself, as that number decides whether StoreTallies folds the week into the
// season.
class StoreTalliesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    season_.StoredVigorish = 0.1f;
    // Differs from CurrentWeek so that the settings text "1 51" shows which of the two is stored.
    season_.LastRunWeek = 5;
    season_.CurrentWeek = 6;
    season_.StatsView = 1;
    season_.GamesInStoredWeek = 12;
    season_.StoredGamesBet = 3;
    season_.StoredPicks = 4;
    season_.ReviewState = 2;
    tallies_ = WithWeek(2, 3, 1, 4);
    tallies_.week.bet_pushes = 1;
    tallies_.week.pick_pushes = 0;
    tallies_.week.week_profit = -20;
    tallies_.week_record.season_money = 500;
    tallies_.week_record.season_bets_won = 7;
    // The carried fields take no part in the sums and must come back from the file unchanged.
    tallies_.season_record.carried_a = "ABCDEFGH";
    tallies_.season_record.games_bet = 14;
    tallies_.season_record.tied_bets = 2;
    tallies_.season_record.tied_picks = 3;
    tallies_.season_record.picks_won = 8;
    tallies_.season_record.picks = 16;
    tallies_.season_record.carried_f6 = "WXYZ";
  }

  // Declared before season_, whose initializer needs the folder's path: members are built in the
  // order of declaration.
  testing::SeasonFolder folder_;
  SeasonState season_{SeasonDirectory::Resolve(folder_.Path())};
  ReviewTallies tallies_;
};

TEST_F(StoreTalliesTest, AnUnfinishedWeekKeepsItsCountersAndTheSeasonAsRead) {
  // One game short of the 12 in the week, so nothing is added to the season yet.
  season_.StoredGamesReviewed = 11;
  SeasonFile file(folder_.Path());
  StoreTallies(file, tallies_, season_);
  // Read back from the file, so the checks cover what was written and not just what is in memory.
  const WeekTally week = file.ReadWeekTally();
  EXPECT_EQ(week.counters, " 1 2 3 4");
  EXPECT_EQ(week.money, -20);
  EXPECT_EQ(week.season_money, 500);
  EXPECT_EQ(week.tied_bets, 1);
  EXPECT_EQ(week.settings, "1 51");
  EXPECT_EQ(week.season_bets_won, 7);
  const SeasonTally season = file.ReadSeasonTally();
  EXPECT_EQ(season.games_bet, 14);
  EXPECT_EQ(season.picks, 16);
  EXPECT_EQ(season.carried_a, "ABCDEFGH");
  EXPECT_EQ(season.carried_f6, "WXYZ");
  EXPECT_EQ(season_.ReviewState, 2);
}

TEST_F(StoreTalliesTest, TheLastGameFoldsTheWeekIntoTheSeason) {
  // Equal to GamesInStoredWeek, which completes the week.
  season_.StoredGamesReviewed = 12;
  SeasonFile file(folder_.Path());
  StoreTallies(file, tallies_, season_);
  const WeekTally week = file.ReadWeekTally();
  // The cleared counters are all zeros, without the leading blank that CounterText(0) gives.
  EXPECT_EQ(week.counters, "00000000");
  EXPECT_EQ(week.money, -20);  // stays until a new week is stored
  // 500 - 20: the week's loss goes into the season money.
  EXPECT_EQ(week.season_money, 480);
  EXPECT_EQ(week.tied_bets, 1);
  EXPECT_EQ(week.season_bets_won, 9);
  const SeasonTally season = file.ReadSeasonTally();
  // 14 + 3: the fold adds StoredGamesBet, and for the picks below StoredPicks, 16 + 4 = 20. Ties
  // and wins come from the week's counts: 2 + 1 tied bets, 8 + 1 picks won.
  EXPECT_EQ(season.games_bet, 17);
  EXPECT_EQ(season.tied_bets, 3);
  EXPECT_EQ(season.tied_picks, 3);
  EXPECT_EQ(season.picks_won, 9);
  EXPECT_EQ(season.picks, 20);
  EXPECT_EQ(season.carried_a, "ABCDEFGH");
  // Completing the week resets the review state, which the unfinished week above leaves at 2.
  EXPECT_EQ(season_.ReviewState, 0);
  // Still this visit: the shown season money counts the week once.
  EXPECT_EQ(YearToDateProfit(tallies_), 480);
}

TEST(YearToDateProfitTest, AWeekFoldedBeforeThisVisitIsNotCountedAgain) {
  ReviewTallies tallies;
  tallies.week.week_profit = 90;
  tallies.week_record.season_money = 390;
  EXPECT_EQ(YearToDateProfit(tallies), 480);
  // The 390 already holds the week's 90 when the review was complete at the start of the visit;
  // adding it again would show 480.
  tallies.began_completed = true;
  EXPECT_EQ(YearToDateProfit(tallies), 390);
}

}  // namespace
}  // namespace sss
