/*
 * Feeds PredictGame hand-built season totals and checks the prediction it returns, from yards and
 * points through to the pick. One baseline game supplies the inputs; the tests change a few fields
 * of it at a time, so an expected number can be traced back to that baseline. Whole-number results
 * are truncated, some after adding a half, and many inputs are chosen so that the two ways differ.
 * Comparisons with EXPECT_EQ on float fields pin single-precision rounding, so the order and width
 * of the arithmetic matter.
 */
#include "forecast/predict.h"

#include <gtest/gtest.h>

#include "tests/season/team_stats.h"

namespace sss {
namespace {

using testing::Stats;

// Nine weeks each, home-field advantage 3: the figures the analysis screen of
// a typical mid-season game shows.
PredictionInput MidSeasonGame(float home_margin) {
  PredictionInput in;
  // The arguments run rushing and passing yards gained, rushing and passing yards allowed, then
  // points scored and allowed.
  in.visitor = Stats(1000, 2000, 1200, 1800, 200, 180);
  in.home = Stats(1100, 2100, 900, 1900, 240, 150);
  in.visitor_weeks = 9;
  in.home_weeks = 9;
  in.home_margin = home_margin;
  in.home_field = 3;
  return in;
}

TEST(PredictGame, MidSeasonGameFigures) {
  const Prediction p = PredictGame(MidSeasonGame(3));
  EXPECT_EQ(p.Games, 18);
  EXPECT_EQ(p.VisitorTYF, 3000);
  EXPECT_EQ(p.VisitorTYA, 3000);
  EXPECT_EQ(p.HomeTYF, 3200);
  EXPECT_EQ(p.HomeTYA, 2800);
  // Stored as singles: the exact binary32 neighbours of 5800/18 and 6200/18.
  EXPECT_EQ(p.VisitorYards, static_cast<float>(5800.0 / 18));
  EXPECT_EQ(p.HomeYards, static_cast<float>(6200.0 / 18));
  EXPECT_NEAR(p.HomeYards, 344.4445, 1e-4);
  // 5800 / 18 * 200 / 3000 + .5 = 21.98, cut to 21. The home side gets 26.33, cut to 26, and then
  // the home field of 3.
  EXPECT_EQ(p.VisitorPoints, 21);
  EXPECT_EQ(p.HomePoints, 29);
  // (200 + 180 + 240 + 150 + 3) / 18 + .5 = 43.44, cut to 43.
  EXPECT_EQ(p.TotalPoints, 43);
  EXPECT_EQ(p.UnderOver, 43);
  // The mean of three quotients, own gains over what the opponent allows: (1000/900 + 2000/1900 +
  // 200/150) / 3.
  EXPECT_NEAR(p.VisitorRatio, 1.16569, 1e-5);
  EXPECT_NEAR(p.HomeRatio, 1.13889, 1e-5);
  // The ratio times (200 + 150) / 18 is 22.67, cut to 22 with no half added.
  EXPECT_EQ(p.VisitorSumPoints, 22);
  EXPECT_EQ(p.HomeSumPoints, 29);
  // Margin1 is 29 - 21 from the yards-based scores, Margin2 is 29 - 22 from the ratio-based ones.
  EXPECT_EQ(p.Margin1, 8);
  EXPECT_EQ(p.Margin2, 7);
}

TEST(PredictGame, PickAgainstEachSpread) {
  // Margins 8 and 7: a play needs both strictly on the same side of M.
  const struct {
    float home_margin;
    int pick;
  } cases[] = {{3, 4}, {6.5f, 4}, {7, 1}, {7.5f, 1}, {8, 1}, {8.5f, 7}, {9, 7}, {-3, 4}};
  // Code 4 needs both margins above M and code 7 both below. At 7 and at 8 one margin equals M,
  // which already gives 1.
  for (const auto& c : cases) {
    EXPECT_EQ(PickCode(PredictGame(MidSeasonGame(c.home_margin)).Pick), c.pick)
        << "M = " << c.home_margin;
  }
}

TEST(PredictGame, NoYardsGainedScoresRawYardsTimesPoints) {
  PredictionInput in = MidSeasonGame(0);
  // One point scored leaves the yards unchanged by the product, so an added half would show: 156
  // instead of 155.
  in.visitor = Stats(0, 0, 1200, 1800, 1, 180);
  in.home_field = 0;
  const Prediction p = PredictGame(in);
  // VisitorYards = 2800 / 18 = 155.56: INT(155.56 * 1), no half added.
  EXPECT_EQ(p.VisitorTYF, 0);
  EXPECT_EQ(p.VisitorPoints, 155);
  // The home side keeps its rate: INT(6200 / 18 * 240 / 3200 + .5) = 26.
  EXPECT_EQ(p.HomePoints, 26);
}

TEST(PredictGame, NoYardsGainedFloorsWithoutHalf) {
  PredictionInput in = MidSeasonGame(0);
  // HomeYards = (0 + 3000) / 18 = 166.67; 166.67 * .25 = 41.67 -> 41 (+F 3).
  in.home = Stats(0, 0, 900, 1900, 0.25f, 150);
  const Prediction p = PredictGame(in);
  // With the half added, 42.17 would be cut to 42 and the score would be 45.
  EXPECT_EQ(p.HomePoints, 44);
}

TEST(PredictGame, NoPointsAllowedUsesRawPointsInTheRatio) {
  PredictionInput in = MidSeasonGame(0);
  in.home.PointsAgainst = 0;  // the visitor's ratio loses its points term
  Prediction p = PredictGame(in);
  // r = 1000/900 + 2000/1900; (r + 200) / 3.
  const float r = static_cast<float>(static_cast<float>(1000.0 / 900) + 2000.0 / 1900);
  EXPECT_EQ(p.VisitorRatio, static_cast<float>((r + 200.0) / 3));
  EXPECT_NEAR(p.HomeRatio, 1.13889, 1e-5);  // untouched

  in = MidSeasonGame(0);
  in.visitor.PointsAgainst = 0;  // mirror image for the home ratio
  p = PredictGame(in);
  const float h = static_cast<float>(static_cast<float>(1100.0 / 1200) + 2100.0 / 1800);
  EXPECT_EQ(p.HomeRatio, static_cast<float>((h + 240.0) / 3));
  EXPECT_NEAR(p.VisitorRatio, 1.16569, 1e-5);
}

TEST(PredictGame, NoYardsAllowedUsesRawYardsInTheRatio) {
  PredictionInput in = MidSeasonGame(0);
  in.home.RushingYardsAgainst = 0;
  in.home.PassingYardsAgainst = 0;
  const Prediction p = PredictGame(in);
  // r = 1000 + 2000; (200 / 150 + 3000) / 3.
  EXPECT_EQ(p.VisitorRatio, static_cast<float>((200.0 / 150 + 3000) / 3));
}

TEST(PredictGame, UnderOverPullsLowTotalsTowardThirtyNine) {
  PredictionInput in = MidSeasonGame(0);
  in.home_field = 0;
  const struct {
    float points_each;  // each of the four points figures
    int total;
    int under_over;
  } cases[] = {{0, 0, 20}, {135, 30, 35}, {166.5f, 37, 38}, {171, 38, 39}, {175.5f, 39, 39}};
  // The results fit (total + 39) / 2 + .5, cut to a whole number: 30 gives 35 and 38 gives 39.
  // From 39 up the total stands, as the 43 of the mid-season game shows.
  for (const auto& c : cases) {
    in.visitor.PointsFor = in.visitor.PointsAgainst = c.points_each;
    in.home.PointsFor = in.home.PointsAgainst = c.points_each;
    const Prediction p = PredictGame(in);
    EXPECT_EQ(p.TotalPoints, c.total) << c.points_each;
    EXPECT_EQ(p.UnderOver, c.under_over) << c.points_each;
  }
}

TEST(PredictGame, HomeFieldCountsFullyInScoresAndAsShareInTotal) {
  PredictionInput in = MidSeasonGame(0);
  in.home_field = 10;
  const Prediction p = PredictGame(in);
  EXPECT_EQ(p.HomePoints, 26 + 10);
  // INT(26.574 + 10) = 36.
  EXPECT_EQ(p.HomeSumPoints, 36);
  // (770 + 10) / 18 = 43.33 -> 43.
  EXPECT_EQ(p.TotalPoints, 43);
}

TEST(PredictGame, PreviousSeasonAddsTotalsAndThirtyGames) {
  PredictionInput in = MidSeasonGame(3);
  in.visitor_previous = PreviousTotals{{1500, 3000, 1400, 2900, 300, 280}};
  in.home_previous = PreviousTotals{{1700, 3300, 1600, 3000, 350, 260}};
  in.previous_year_games = 30;
  const Prediction p = PredictGame(in);
  // Nine weeks a side plus the 30 games of the previous year; V and H hold the two seasons' sums.
  EXPECT_EQ(p.Games, 48);
  EXPECT_EQ(p.V.RushingYardsFor, 2500);
  EXPECT_EQ(p.V.PointsAgainst, 460);
  EXPECT_EQ(p.H.PassingYardsFor, 5400);
  EXPECT_EQ(p.H.PointsFor, 590);
  EXPECT_EQ(p.VisitorTYF, 7500);
  EXPECT_EQ(p.HomeTYA, 7400);
  // (7500 + 7400) / 48 = 310.42; * 500 / 7500 + .5 = 21.19 -> 21.
  EXPECT_EQ(p.VisitorYards, static_cast<float>(14900.0 / 48));
  EXPECT_EQ(p.VisitorPoints, 21);
  // (500 + 460 + 590 + 410 + 3) / 48 + .5 = 41.40 -> 41.
  EXPECT_EQ(p.TotalPoints, 41);
}

TEST(PredictGame, PreviousSeasonCountsEvenBeforeAnyWeek) {
  PredictionInput in = MidSeasonGame(0);
  in.visitor_weeks = in.home_weeks = 0;
  in.visitor_previous = PreviousTotals{{1500, 3000, 1400, 2900, 300, 280}};
  in.home_previous = PreviousTotals{{1700, 3300, 1600, 3000, 350, 260}};
  in.previous_year_games = 30;
  // The no-games case depends on the combined count, so last year's 30 are enough for a
  // prediction.
  EXPECT_EQ(PredictGame(in).Games, 30);
  EXPECT_GT(PredictGame(in).TotalPoints, 0);
}

TEST(PredictGame, NoGamesPlayedPredictsNothingAndNoPlay) {
  PredictionInput in = MidSeasonGame(-10);  // any spread: still no play
  in.visitor_weeks = in.home_weeks = 0;
  const Prediction p = PredictGame(in);
  EXPECT_EQ(p.Games, 0);
  EXPECT_EQ(p.VisitorTYF, 3000);  // the team totals are still shown
  EXPECT_EQ(p.HomeTYA, 2800);
  EXPECT_EQ(p.VisitorYards, 0);
  EXPECT_EQ(p.HomeYards, 0);
  EXPECT_EQ(p.VisitorPoints, 0);
  EXPECT_EQ(p.HomePoints, 0);
  EXPECT_EQ(p.TotalPoints, 0);
  EXPECT_EQ(p.UnderOver, 0);
  EXPECT_EQ(p.VisitorRatio, 0);
  EXPECT_EQ(p.HomeRatio, 0);
  EXPECT_EQ(p.VisitorSumPoints, 0);
  EXPECT_EQ(p.HomeSumPoints, 0);
  EXPECT_EQ(p.Margin1, 0);
  EXPECT_EQ(p.Margin2, 0);
  // Margins of 0 both exceed -10, which would otherwise give code 4; having no games overrides the
  // comparison.
  EXPECT_EQ(p.Pick, Pick::NoPlay);
}

TEST(PredictGame, HugeFiguresSaturateInsteadOfWrapping) {
  PredictionInput in = MidSeasonGame(0);
  in.visitor_weeks = in.home_weeks = 1;
  in.home.PointsFor = 1e9f;
  const Prediction p = PredictGame(in);
  // 32767 is the largest signed 16-bit value. The margin is taken from the capped score: 32767 -
  // 193 = 32574.
  EXPECT_EQ(p.HomePoints, 32767);
  EXPECT_EQ(p.TotalPoints, 32767);
  EXPECT_EQ(p.Margin1, 32767 - p.VisitorPoints);
}

}  // namespace
}  // namespace sss
