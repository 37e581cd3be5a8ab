// The measures of a forecast on hand-made games worked out apart from the
// code: a tie, an equal distance from the line, probabilities on the bands'
// edges.
#include "forecast/forecast_quality.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sss {
namespace {

TEST(ForecastQuality, ThreeGamesWorkedOutByHand) {
  const std::vector<JudgedGame> games = {
      // Home wins by 5; forecast 3 and line 7 are both 2 away: half a game nearer.
      {3, 0.2, 5, 7},
      // A tie (outcome 0.5); the forecast's 1 beats the line's -2.
      {1, 0.6, 0, -2},
      // The visitor wins by 10; the line's -3 is nearer than 4.
      {4, 0.8, -10, -3},
  };
  const ForecastQuality q = JudgeForecasts(games);
  EXPECT_NEAR(q.mae, 17.0 / 3, 1e-12);          // (2 + 1 + 14) / 3
  EXPECT_NEAR(q.rmse, std::sqrt(67.0), 1e-12);  // (4 + 1 + 196) / 3
  EXPECT_NEAR(q.nearer_than_line, 0.5, 1e-12);  // (0.5 + 1 + 0) / 3
  EXPECT_NEAR(q.brier, 0.43, 1e-12);            // (0.64 + 0.01 + 0.64) / 3
  EXPECT_NEAR(q.log_loss, 3.932434 / 3, 1e-6);  // 1.609438 + 0.713558 + 1.609438
  // 0.2, 0.6 and 0.8 open the band above them.
  const std::array<int, kCalibrationBins> counts = {0, 1, 0, 1, 1};
  const std::array<double, kCalibrationBins> means = {0, 0.2, 0, 0.6, 0.8};
  const std::array<double, kCalibrationBins> rates = {0, 1, 0, 0.5, 0};
  for (std::size_t bin = 0; bin < kCalibrationBins; ++bin) {
    SCOPED_TRACE(bin);
    const CalibrationBin& b = q.calibration[bin];
    EXPECT_EQ(b.games, counts[bin]);
    EXPECT_EQ(b.mean_forecast.has_value(), counts[bin] > 0);
    if (b.games == 0) continue;
    EXPECT_NEAR(*b.mean_forecast, means[bin], 1e-12);
    EXPECT_NEAR(*b.home_win_rate, rates[bin], 1e-12);
  }
}

TEST(ForecastQuality, TheLineAgainstItselfAndACertainForecast) {
  // The line is never nearer than itself: one half, whatever happens.
  const ForecastQuality line = JudgeForecasts({{-3, 0.4, 10, -3}, {7, 0.7, 7, 7}});
  EXPECT_DOUBLE_EQ(line.nearer_than_line, 0.5);
  // A probability of 1 lies in the top band.
  EXPECT_EQ(JudgeForecasts({{10, 1.0, 3, 1}}).calibration[4].games, 1);
}

TEST(ForecastQuality, ProbabilityFromTheMargin) {
  EXPECT_DOUBLE_EQ(MarginHomeWinProbability(0), 0.5);
  EXPECT_NEAR(MarginHomeWinProbability(13.86), 0.841344746, 1e-9);   // Phi(1)
  EXPECT_NEAR(MarginHomeWinProbability(-27.72), 0.022750132, 1e-9);  // Phi(-2)
}

}  // namespace
}  // namespace sss
