// A user's first weeks of the real 1992 season, through every section in
// the order a week takes them: week 1's games selected, analysed, bet and
// stored; on the Tuesday after, the week in review with the real scores, the
// week's statistics entered and week 2's games stored. Then the turns a week
// can take: the stored week run again, the review split over two visits, a
// missed week, a changed vigorish or statistics view, the chart reading what
// the review wrote, and everything by mouse. The data file is checked against
// the model of replay.h.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "season/records.h"
#include "tests/integration/replay.h"

namespace sss::testing {
namespace {

constexpr float kVigorish = 0.1f;
constexpr int kPreviousYearGames = 30;

int PlayCount(const std::vector<ExpectedGame>& week) {
  int plays = 0;
  for (const ExpectedGame& game : week) plays += game.play_code >= 4 ? 1 : 0;
  return plays;
}

void ExpectStoredWeek(const SeasonFolder& folder, const std::vector<ExpectedGame>& week,
                      const std::string& settings) {
  SeasonFile file(folder.Path());
  WeekTally tally = file.ReadWeekTally();
  EXPECT_EQ(tally.settings, settings);
  EXPECT_EQ(tally.counters, "00000000");
  EXPECT_EQ(tally.money, 0);
  EXPECT_EQ(tally.tied_bets, 0);
  EXPECT_EQ(tally.tied_picks, 0);
  for (int g = 1; g <= 14; ++g) {
    SCOPED_TRACE("stored game " + std::to_string(g));
    StoredGame stored = file.ReadStoredGame(g);
    const ExpectedGame& expected = week.at(g - 1);
    EXPECT_EQ(stored.home, expected.home);
    EXPECT_EQ(stored.visitor, expected.visitor);
    EXPECT_EQ(stored.spread, expected.spread);
    EXPECT_EQ(stored.home_field, expected.home_field);
    EXPECT_EQ(stored.bet, expected.bet);
    EXPECT_EQ(stored.play_code, expected.play_code);
    EXPECT_EQ(stored.mark, "N   ");
  }
}

// The week's settlement as the model makes it, game by game.
struct WeekResult {
  std::vector<Settlement> games;
  Settlement total;  // summed; mark unused
  int bets_placed = 0;
  int picks_made = 0;
};

WeekResult ModelReview(const std::vector<RealGame>& games, const std::vector<ExpectedGame>& week,
                       float vigorish) {
  WeekResult result;
  for (std::size_t g = 0; g < games.size(); ++g) {
    Settlement s = ModelSettlement(week[g], games[g].home_score, games[g].visitor_score, vigorish);
    result.games.push_back(s);
    result.total.money = result.total.money + s.money;
    result.total.bets_won += s.bets_won;
    result.total.bets_decided += s.bets_decided;
    result.total.bet_pushes += s.bet_pushes;
    result.total.picks_won += s.picks_won;
    result.total.picks_decided += s.picks_decided;
    result.total.pick_pushes += s.pick_pushes;
    int code = week[g].play_code;
    result.bets_placed += code != 1 && code != 4 && code != 7 ? 1 : 0;
    result.picks_made += code >= 4 ? 1 : 0;
  }
  return result;
}

// Each team's record against the spread after the games were reviewed.
std::array<AtsCount, 29> ModelAtsRecords(const std::vector<RealGame>& games,
                                         const std::vector<ExpectedGame>& week) {
  std::array<AtsCount, 29> records{};
  for (std::size_t g = 0; g < games.size(); ++g)
    CountAgainstTheSpread(records, week[g], games[g].home_score, games[g].visitor_score);
  return records;
}

class TypicalWeekTest : public ::testing::Test {
 protected:
  const std::vector<RealGame> week_one_ = RealSeason().Week(1);
  const std::vector<RealGame> week_two_ = RealSeason().Week(2);
  const std::array<Figures, 29> nothing_yet_{};
  const std::vector<ExpectedGame> week_one_model_ =
      ModelWeek(week_one_, WeekOnePlan(), nothing_yet_, kPreviousYearGames);

  HeadlessResult RunWeekOne() { return RunSss(folder_, "1992-09-06", WeekOneRunKeys()); }

  SeasonFolder folder_;
};

TEST_F(TypicalWeekTest, WeekOneStoredThenReviewedWithTheRealScores) {
  ASSERT_EQ(week_one_.size(), 14u);
  HeadlessResult week_one = RunWeekOne();
  EXPECT_EQ(week_one.exit_code, 0) << week_one.standard_error;
  // The end-of-week screen counts the model's plays.
  EXPECT_TRUE(week_one.ScreenContains("There Are " + NumberForm(PlayCount(week_one_model_)) +
                                      " Plays For Week # 1 .  They Are:"))
      << Screen(week_one);
  ExpectStoredWeek(folder_, week_one_model_, "1 10");

  // Tuesday: all fourteen games reviewed; F10 on the end-of-week screen.
  HeadlessResult review =
      RunSss(folder_, kWeekTwoTuesday, WeekTwoStartKeys() + ReviewKeys(week_one_) + "<F10>");
  EXPECT_EQ(review.exit_code, 0) << review.standard_error;
  WeekResult model = ModelReview(week_one_, week_one_model_, kVigorish);

  SeasonFile file(folder_.Path());
  for (int g = 1; g <= 14; ++g) {
    SCOPED_TRACE("game " + std::to_string(g));
    EXPECT_EQ(file.ReadStoredGame(g).mark, std::string(1, model.games[g - 1].mark) + "   ");
  }
  const std::array<AtsCount, 29> ats = ModelAtsRecords(week_one_, week_one_model_);
  for (const RealGame& game : week_one_) {
    for (int team : {game.visitor, game.home}) {
      SCOPED_TRACE("team " + std::to_string(team));
      bool home = team == game.home;
      TeamStats stats = file.ReadTeamRecord(static_cast<TeamIndex>(team));
      EXPECT_EQ(stats.PointsFor, home ? game.home_score : game.visitor_score);
      EXPECT_EQ(stats.PointsAgainst, home ? game.visitor_score : game.home_score);
      EXPECT_EQ(stats.AtsRecord, AtsText(ats[team]));
      EXPECT_EQ(stats.RushingYardsFor, 0);
    }
  }
  // Completed: the counters cleared, the week folded into the season.
  WeekTally tally = file.ReadWeekTally();
  EXPECT_EQ(tally.counters, "00000000");
  EXPECT_EQ(tally.settings, "1 10");
  EXPECT_FLOAT_EQ(tally.money, model.total.money);
  EXPECT_FLOAT_EQ(tally.season_money, model.total.money);
  EXPECT_EQ(tally.tied_bets, model.total.bet_pushes);
  EXPECT_EQ(tally.tied_picks, model.total.pick_pushes);
  EXPECT_EQ(tally.season_bets_won, model.total.bets_won);
  SeasonTally season = file.ReadSeasonTally();
  EXPECT_EQ(season.games_bet, model.bets_placed);
  EXPECT_EQ(season.tied_bets, model.total.bet_pushes);
  EXPECT_EQ(season.tied_picks, model.total.pick_pushes);
  EXPECT_EQ(season.picks_won, model.total.picks_won);
  EXPECT_EQ(season.picks, model.picks_made);
  EXPECT_EQ(season.carried_a, std::string(8, ' '));

  // The review's statistics half shows the same week (money view).
  ExpectRightAligned(review, 15, 21, model.bets_placed);
  ExpectRightAligned(review, 15, 55, model.picks_made);
  int stake = 0;
  for (const ExpectedGame& game : week_one_model_) stake += static_cast<int>(game.bet);
  EXPECT_TRUE(review.ScreenContains("Stake: $" + NumberForm(stake))) << Screen(review);
  EXPECT_TRUE(review.ScreenContains("Games Reviewed:  14 "));
  ExpectRightAligned(review, 17, 29, model.total.bets_won);
  ExpectRightAligned(review, 17, 39, model.total.bets_decided);
  ExpectRightAligned(review, 17, 67, model.total.picks_won);
  ExpectRightAligned(review, 17, 77, model.total.picks_decided);
  EXPECT_EQ(review.Text(19, 6, 27), "P/L Last Week: " + MoneyPicture(model.total.money))
      << Screen(review);
  EXPECT_EQ(review.Text(21, 6, 21), "P/L YTD: " + MoneyPicture(model.total.money));
  if (model.total.picks_decided > 0) {
    float ratio = static_cast<float>(model.total.picks_won) / model.total.picks_decided;
    EXPECT_EQ(review.Text(19, 63, 5), PercentPicture(std::floor(double(ratio) * 1000) / 10));
    EXPECT_EQ(review.Text(21, 66, 5), PercentPicture(std::floor(double(model.total.picks_won) /
                                                                model.total.picks_decided * 1000) /
                                                     10));
  }
  EXPECT_TRUE(review.ScreenContains(" M  Main Menu ")) << Screen(review);
}

// The Tuesday of a typical week in one run: the review of week 1, back to
// the main menu, week 1's statistics of all 28 teams, which lead straight
// into week 2's games.
TEST_F(TypicalWeekTest, StatisticsEntryLeadsIntoTheNextWeeksGames) {
  ASSERT_EQ(week_two_.size(), 14u);
  RunWeekOne();
  HeadlessResult tuesday =
      RunSss(folder_, kWeekTwoTuesday,
             WeekTwoStartKeys() + ReviewKeys(week_one_) + "M" + StatisticsEntryKeys(week_one_) +
                 SelectionKeys(week_two_, WeekTwoPlan()) + "C");
  EXPECT_EQ(tuesday.exit_code, 0) << tuesday.standard_error;
  EXPECT_TRUE(tuesday.ScreenContains("Plays For Week # 2 .")) << Screen(tuesday);

  // Each team: its week-1 yards as typed, its points from the review.
  std::array<Figures, 29> after_week_one{};
  for (const RealGame& game : week_one_) {
    for (int team : {game.visitor, game.home}) {
      bool home = team == game.home;
      std::array<int, 4> yards = WeekYards(game, team);
      after_week_one[team] = {float(yards[0]),
                              float(yards[1]),
                              float(yards[2]),
                              float(yards[3]),
                              float(home ? game.home_score : game.visitor_score),
                              float(home ? game.visitor_score : game.home_score)};
    }
  }
  SeasonFile file(folder_.Path());
  const std::array<AtsCount, 29> ats = ModelAtsRecords(week_one_, week_one_model_);
  for (int team = 1; team <= 28; ++team) {
    SCOPED_TRACE("team " + std::to_string(team));
    TeamStats stats = file.ReadTeamRecord(static_cast<TeamIndex>(team));
    const Figures& expected = after_week_one[team];
    EXPECT_EQ(stats.RushingYardsFor, expected[kRushingFor]);
    EXPECT_EQ(stats.PassingYardsFor, expected[kPassingFor]);
    EXPECT_EQ(stats.RushingYardsAgainst, expected[kRushingAgainst]);
    EXPECT_EQ(stats.PassingYardsAgainst, expected[kPassingAgainst]);
    EXPECT_EQ(stats.PointsFor, expected[kPointsFor]);
    EXPECT_EQ(stats.PointsAgainst, expected[kPointsAgainst]);
    EXPECT_EQ(stats.AtsRecord, AtsText(ats[team]));
  }

  // Week 2 forecast from those figures and 1991's; the season's money and
  // winning bets carried over the new week.
  ExpectStoredWeek(folder_, ModelWeek(week_two_, WeekTwoPlan(), after_week_one, kPreviousYearGames),
                   "1 20");
  WeekResult week_one_result = ModelReview(week_one_, week_one_model_, kVigorish);
  WeekTally tally = file.ReadWeekTally();
  EXPECT_FLOAT_EQ(tally.season_money, week_one_result.total.money);
  EXPECT_EQ(tally.season_bets_won, week_one_result.total.bets_won);
  EXPECT_EQ(file.ReadSeasonTally().picks, week_one_result.picks_made);
}

// Back to the program on the same Sunday: the stored week run again with
// the same spreads, its stored advantages and bets kept, is stored again as
// it was.
TEST_F(TypicalWeekTest, StoredWeekRunAgainUnchangedStoresTheSameBytes) {
  RunWeekOne();
  std::vector<std::uint8_t> stored = folder_.Bytes("FOOTBALL.DAT");
  HeadlessResult rerun = RunSss(folder_, "1992-09-06",
                                "<Enter><Enter><Enter><Enter><Enter>" + RerunKeys(week_one_) + "C");
  EXPECT_EQ(rerun.exit_code, 0) << rerun.standard_error;
  EXPECT_TRUE(rerun.ScreenContains("There Are " + NumberForm(PlayCount(week_one_model_)) +
                                   " Plays For Week # 1 ."))
      << Screen(rerun);
  EXPECT_EQ(folder_.Bytes("FOOTBALL.DAT"), stored);
  ExpectStoredWeek(folder_, week_one_model_, "1 10");
}

// Sunday night the user reviews the day's 13 games and skips the Monday
// game; on Tuesday only that game is left. The two visits together must
// leave what one visit on Tuesday leaves.
TEST_F(TypicalWeekTest, ReviewOverTwoVisitsEqualsOneVisit) {
  RunWeekOne();
  SeasonFolder two_visits;
  two_visits.WriteBytes("FOOTBALL.DAT", folder_.Bytes("FOOTBALL.DAT"));
  RunSss(folder_, kWeekTwoTuesday, WeekTwoStartKeys() + ReviewKeys(week_one_) + "<F10>");

  std::vector<RealGame> sunday(week_one_.begin(), week_one_.end() - 1);
  HeadlessResult sunday_night =
      RunSss(two_visits, "1992-09-06",
             "<Enter><Enter><Enter><Enter><Enter>" + ReviewKeys(sunday) + "N<Enter><Enter>SM<F10>");
  EXPECT_EQ(sunday_night.exit_code, 0) << sunday_night.standard_error;
  EXPECT_EQ(SeasonFile(two_visits.Path()).ReadStoredGame(14).mark, "N   ");
  const RealGame& monday = week_one_.back();
  HeadlessResult tuesday =
      RunSss(two_visits, kWeekTwoTuesday,
             WeekTwoStartKeys() + "<F4><Enter>" + std::to_string(monday.home_score) + "<Enter>" +
                 std::to_string(monday.visitor_score) + "<Enter>Y<F10>");
  EXPECT_EQ(tuesday.exit_code, 0) << tuesday.standard_error;
  EXPECT_TRUE(tuesday.ScreenContains("Games Reviewed:  14 ")) << Screen(tuesday);
  EXPECT_EQ(two_visits.Bytes("FOOTBALL.DAT"), folder_.Bytes("FOOTBALL.DAT"));
}

// Week 1's fifth game is not played: on Tuesday the user settles the other
// thirteen, skips it and stores week 2. Week 1's results must reach the
// season as if the game had been stored without pick or bet and every game
// settled; only the unplayed game's points stay out of its teams' figures.
TEST_F(TypicalWeekTest, AWeekLeftWithASkippedGameStillCountsInTheSeason) {
  constexpr int kUnplayed = 5;
  RunWeekOne();
  ASSERT_NE(week_one_model_[kUnplayed - 1].bet, 0) << "the unplayed game must carry a bet";
  SeasonFolder reference;
  {
    SeasonFile file(folder_.Path());
    StoredGame no_action = file.ReadStoredGame(kUnplayed);
    no_action.play_code = 1;
    no_action.bet = 0;
    file.WriteStoredGame(kUnplayed, no_action);
    reference.WriteBytes("FOOTBALL.DAT", file.Bytes());
  }
  const std::string week_two = "M<F2>" + SelectionKeys(week_two_, WeekTwoPlan()) + "C";
  HeadlessResult all_settled =
      RunSss(reference, kWeekTwoTuesday, WeekTwoStartKeys() + ReviewKeys(week_one_) + week_two);
  EXPECT_TRUE(all_settled.ScreenContains("Plays For Week # 2 .")) << Screen(all_settled);

  std::string review = "<F4><Enter>";
  for (int g = 1; g <= 14; ++g) {
    const RealGame& game = week_one_[g - 1];
    review += std::to_string(game.home_score) + "<Enter>" + std::to_string(game.visitor_score) +
              "<Enter>" +
              (g == kUnplayed ? "S"
               : g < 14       ? "YN"
                              : "Y");
  }
  // The game left unsettled is asked about on the way into the selection.
  const std::string week_two_anyway = "M<F2>Y" + SelectionKeys(week_two_, WeekTwoPlan()) + "C";
  HeadlessResult skipped =
      RunSss(folder_, kWeekTwoTuesday, WeekTwoStartKeys() + review + week_two_anyway);
  EXPECT_TRUE(skipped.ScreenContains("Plays For Week # 2 .")) << Screen(skipped);

  SeasonFile file(folder_.Path());
  SeasonFile expected(reference.Path());
  const WeekTally week = file.ReadWeekTally();
  const SeasonTally season = file.ReadSeasonTally();
  const WeekTally expected_week = expected.ReadWeekTally();
  const SeasonTally expected_season = expected.ReadSeasonTally();
  EXPECT_NE(expected_season.picks, 0);
  EXPECT_EQ(week.season_money, expected_week.season_money);
  EXPECT_EQ(week.season_bets_won, expected_week.season_bets_won);
  EXPECT_EQ(season.games_bet, expected_season.games_bet);
  EXPECT_EQ(season.tied_bets, expected_season.tied_bets);
  EXPECT_EQ(season.tied_picks, expected_season.tied_picks);
  EXPECT_EQ(season.picks_won, expected_season.picks_won);
  EXPECT_EQ(season.picks, expected_season.picks);
  EXPECT_EQ(season.carried_a, expected_season.carried_a);
  // The new week starts from nothing.
  EXPECT_EQ(week.counters, "00000000");
  EXPECT_EQ(week.money, 0);
  EXPECT_EQ(week.settings, "1 20");
  const RealGame& unplayed = week_one_[kUnplayed - 1];
  for (int team : {unplayed.home, unplayed.visitor}) {
    SCOPED_TRACE("team " + std::to_string(team));
    const TeamStats stats = file.ReadTeamRecord(static_cast<TeamIndex>(team));
    EXPECT_EQ(stats.PointsFor, 0);
    EXPECT_EQ(stats.PointsAgainst, 0);
    EXPECT_EQ(stats.AtsRecord, std::string(8, ' '));
  }
}

// On Tuesday the user switches to 0% for the new week: last week's bets are
// still settled at the 10% they were made with, and the new week is stored
// with 0%.
TEST_F(TypicalWeekTest, VigorishChangedForTheNewWeekSettlesTheOldAtItsOwn) {
  RunWeekOne();
  HeadlessResult tuesday =
      RunSss(folder_, kWeekTwoTuesday,
             "091392<Enter>2<Enter><Enter><Tab><Enter><Enter>" + ReviewKeys(week_one_) + "M<F2>" +
                 SelectionKeys(week_two_, WeekTwoPlan()) + "C");
  EXPECT_EQ(tuesday.exit_code, 0) << tuesday.standard_error;
  WeekResult week_one = ModelReview(week_one_, week_one_model_, kVigorish);
  ASSERT_NE(week_one.total.money, ModelReview(week_one_, week_one_model_, 0).total.money)
      << "the plan must lose a bet for the vigorish to show";
  SeasonFile file(folder_.Path());
  EXPECT_FLOAT_EQ(file.ReadWeekTally().season_money, week_one.total.money);
  EXPECT_EQ(file.ReadWeekTally().settings, "0 20");
}

// The user misses week 2 altogether and comes back on the Sunday of week 3:
// warning 1, week 1 reviewed, then week 3's games forecast from the points
// the review has just added.
TEST_F(TypicalWeekTest, AMissedWeekIsReviewedBeforeTheNextGames) {
  RunWeekOne();
  const std::vector<RealGame> week_three = RealSeason().Week(3);
  std::vector<GamePlan> plan(week_three.size());
  plan[4] = {"", '1', "40", false};
  std::string keys = "<Enter><Enter><Enter><Enter><Enter><F4><Enter>";
  keys += "<Enter>" + ReviewKeys(week_one_).substr(std::string("<F4><Enter>").size());
  HeadlessResult sunday =
      RunSss(folder_, "1992-09-20", keys + "M<F2>" + SelectionKeys(week_three, plan) + "C");
  EXPECT_EQ(sunday.exit_code, 0) << sunday.standard_error;
  EXPECT_TRUE(sunday.ScreenContains("Plays For Week # 3 .")) << Screen(sunday);

  std::array<Figures, 29> points{};
  for (const RealGame& game : week_one_) {
    points[game.home][kPointsFor] = static_cast<float>(game.home_score);
    points[game.home][kPointsAgainst] = static_cast<float>(game.visitor_score);
    points[game.visitor][kPointsFor] = static_cast<float>(game.visitor_score);
    points[game.visitor][kPointsAgainst] = static_cast<float>(game.home_score);
  }
  ExpectStoredWeek(folder_, ModelWeek(week_three, plan, points, kPreviousYearGames), "1 30");
  WeekResult week_one = ModelReview(week_one_, week_one_model_, kVigorish);
  EXPECT_FLOAT_EQ(SeasonFile(folder_.Path()).ReadWeekTally().season_money, week_one.total.money);
}

// Tab in the review switches to the percentage view; the view stays in the
// season's settings, is stored with the new week and is the view the next
// review opens in.
TEST_F(TypicalWeekTest, StatisticsViewChosenInTheReviewStaysForTheNextWeek) {
  RunWeekOne();
  std::string review = ReviewKeys(week_one_);
  std::string after_game_five = "<Enter>Y";
  std::size_t fifth_prompt = 0;
  for (int g = 0; g < 5; ++g) fifth_prompt = review.find(after_game_five, fifth_prompt) + 8;
  review.insert(fifth_prompt, "<Tab>");
  RunSss(folder_, kWeekTwoTuesday,
         WeekTwoStartKeys() + review + "M<F2>" + SelectionKeys(week_two_, WeekTwoPlan()) + "C");
  EXPECT_EQ(SeasonFile(folder_.Path()).ReadWeekTally().settings, "1 21");

  HeadlessResult next_review =
      RunSss(folder_, "1992-09-20",
             "<Enter><Enter><Enter><Enter><Enter>" + ReviewKeys(week_two_) + "<F10>");
  EXPECT_EQ(next_review.Text(19, 6, 21), "Player Last Week % : ") << Screen(next_review);
  EXPECT_TRUE(next_review.ScreenContains(" Tab  $ Statistics ")) << Screen(next_review);
}

// The chart against the spread reads what the review wrote: after three
// games settled on Sunday night, their six teams show their record against
// the spread (" 1-0-0", " 0-1-0") on both pages, every other team a blank
// 1992 column.
TEST_F(TypicalWeekTest, ChartShowsTheTeamsTheReviewSettled) {
  RunWeekOne();
  std::vector<RealGame> settled(week_one_.begin(), week_one_.begin() + 3);
  const std::array<AtsCount, 29> ats = ModelAtsRecords(settled, week_one_model_);
  const std::string to_chart = "<Enter><Enter><Enter><Enter><Enter>" + ReviewKeys(settled) +
                               "N<Enter><F10>";  // quit at game 4's scores
  RunSss(folder_, "1992-09-06", to_chart);
  const std::array<std::array<int, 14>, 2> pages = {
      {{6, 2, 17, 12, 16, 11, 22, 27, 7, 5, 8, 1, 20, 23},
       {24, 9, 21, 4, 15, 3, 28, 18, 13, 14, 10, 25, 26, 19}}};
  for (int page = 0; page < 2; ++page) {
    SCOPED_TRACE(page == 0 ? "NFC" : "AFC");
    HeadlessResult chart = RunSss(folder_, "1992-09-06",
                                  "<Enter><Enter><Enter><Enter><Enter><F1><F2><Enter>" +
                                      std::string(page == 1 ? "<Enter>" : "") + "<F10>");
    EXPECT_EQ(chart.Text(3, 39, 3), page == 0 ? "NFC" : "AFC") << Screen(chart);
    for (int row = 1; row <= 14; ++row) {
      int team = pages[page][row - 1];
      EXPECT_EQ(chart.Text(row + 6, 59, 6),
                ats[team].counted ? " " + AtsText(ats[team]).substr(0, 5) : "      ")
          << "team " << team << "\n"
          << Screen(chart);
    }
  }
}

// A week's games chosen, analysed and bet by clicks, from the section's
// introduction to the end-of-week screen's Continue.
std::string SelectionByMouse(const std::vector<RealGame>& games,
                             const std::vector<GamePlan>& plan) {
  std::string clicks = Click(21, 50);
  for (std::size_t g = 0; g < games.size(); ++g) {
    clicks += Click(4 + 2 * static_cast<int>(g / 2), g % 2 == 0 ? 7 : 43) + kClickYes;
    clicks += KeypadClicks(games[g].home_spread) + kClickYes;
    clicks += KeypadClicks(plan[g].home_field) + kClickYes;
    const std::string bet_cap = Click(25, 4);
    if (plan[g].bet_then_cancel)
      clicks += bet_cap + Click(18, 20) + KeypadClicks("100") + bet_cap + Click(19, 10);
    if (plan[g].bet_side != 0)
      clicks +=
          bet_cap + Click(plan[g].bet_side == '1' ? 17 : 18, 20) + KeypadClicks(plan[g].bet_amount);
    if (g == 2) clicks += Click(25, 14) + Click(19, 9) + Click(25, 44);  // history, print
    clicks += Click(25, 28);                                             // Next Game
  }
  // The betting summary printed, the plays again, Continue.
  return clicks + Click(25, 20) + Click(25, 36) + Click(25, 20) + Click(25, 54);
}

// Week 1 as WeekOneRunKeys(), every answer given by a click.
std::string WeekOneByMouse(const std::vector<RealGame>& games) {
  std::string clicks = Click(9, 70) + kClickYes;  // the table's week 1 line
  clicks += Click(16, 70) + Click(16, 58);        // Change to 10%, OK
  clicks += kClickYes + Click(9, 21);             // previous season, F2
  return clicks + SelectionByMouse(games, WeekOnePlan());
}

// The Tuesday run by clicks: the table's week 2 line, the review, the
// statistics of every team, week 2's games.
std::string TuesdayByMouse(const std::vector<RealGame>& week_one,
                           const std::vector<RealGame>& week_two) {
  std::string clicks = Click(9, 70) + kClickYes + Click(16, 58) + kClickYes;
  clicks += Click(19, 21) + Click(21, 50);  // F4, the introduction
  for (std::size_t g = 0; g < week_one.size(); ++g) {
    clicks += KeypadClicks(std::to_string(week_one[g].home_score)) +
              KeypadClicks(std::to_string(week_one[g].visitor_score)) + Click(14, 45);
    clicks += Click(25, 53);  // Next Game, and Main Menu after the last
  }
  clicks += Click(4, 21) + Click(9, 21) + Click(14, 25);  // F1, F1, Weekly Data
  for (int team = 1; team <= 28; ++team) {
    clicks += Click(6 + 2 * ((team - 1) / 4), 7 + 18 * ((team - 1) % 4));
    for (const RealGame& game : week_one)
      if (game.visitor == team || game.home == team)
        for (int yards : WeekYards(game, team)) clicks += KeypadClicks(std::to_string(yards));
    clicks += KeypadClicks("") + KeypadClicks("") + kClickYes;
  }
  return clicks + SelectionByMouse(week_two, WeekTwoPlan());
}

// The same Sunday and Tuesday by mouse alone store exactly what the keys
// store.
TEST_F(TypicalWeekTest, SundayAndTuesdayByMouseStoreWhatTheKeysStore) {
  RunWeekOne();
  SeasonFolder by_mouse;
  HeadlessResult run = RunSss(by_mouse, "1992-09-06", WeekOneByMouse(week_one_));
  EXPECT_EQ(run.exit_code, 0) << run.standard_error;
  EXPECT_EQ(std::count(run.printed.begin(), run.printed.end(), '\f'), 2)
      << "the third game's analysis and the betting summary";
  EXPECT_TRUE(run.ScreenContains("Plays For Week # 1 .")) << Screen(run);
  EXPECT_EQ(by_mouse.Bytes("FOOTBALL.DAT"), folder_.Bytes("FOOTBALL.DAT"));

  RunSss(folder_, kWeekTwoTuesday,
         WeekTwoStartKeys() + ReviewKeys(week_one_) + "M" + StatisticsEntryKeys(week_one_) +
             SelectionKeys(week_two_, WeekTwoPlan()) + "C");
  HeadlessResult tuesday = RunSss(by_mouse, kWeekTwoTuesday, TuesdayByMouse(week_one_, week_two_));
  EXPECT_EQ(tuesday.exit_code, 0) << tuesday.standard_error;
  EXPECT_TRUE(tuesday.ScreenContains("Plays For Week # 2 .")) << Screen(tuesday);
  EXPECT_EQ(by_mouse.Bytes("FOOTBALL.DAT"), folder_.Bytes("FOOTBALL.DAT"));
}

}  // namespace
}  // namespace sss::testing
