#pragma once
// How good a forecast of game margins is, judged as forecasters judge one:
// its errors against the real margins, how often it comes nearer than the
// closing line (the market's forecast), and how good its home-win
// probabilities are. Pure arithmetic.
#include <array>
#include <optional>
#include <vector>

namespace sss {

// The standard deviation of pro-football results about the closing line, in
// points (Stern, 1991).
inline constexpr double kResultDeviation = 13.86;
// P(home win) of a forecaster with no probability of its own: Phi(m / 13.86).
double MarginHomeWinProbability(double home_margin);

struct JudgedGame {
  double home_margin = 0;           // forecast
  double home_win_probability = 0;  // forecast
  double real_margin = 0;           // the final score's
  double line_margin = 0;           // the closing line's: the home spread negated
};

// Probabilities [0, .2), [.2, .4), [.4, .6), [.6, .8), [.8, 1].
inline constexpr int kCalibrationBins = 5;
struct CalibrationBin {
  int games = 0;
  std::optional<double> mean_forecast;  // none for an empty bin
  std::optional<double> home_win_rate;  // a tie counting a half
};

struct ForecastQuality {
  double mae = 0, rmse = 0;
  double nearer_than_line = 0;     // share of games, an equal distance a half
  double brier = 0, log_loss = 0;  // a tie's outcome 0.5
  std::array<CalibrationBin, kCalibrationBins> calibration{};
};

// Over at least one game.
ForecastQuality JudgeForecasts(const std::vector<JudgedGame>& games);

}  // namespace sss
