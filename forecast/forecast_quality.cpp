/*
 * Scores a list of game forecasts in one pass: JudgeForecasts adds up each game's errors and
 * probability penalties, then divides by the number of games. The same pass sorts the games into
 * probability bins, whose sums become means at the end. An empty list would make the averages 0/0.
 */
#include "forecast/forecast_quality.h"

#include <cmath>

namespace sss {
namespace {

constexpr std::array<double, kCalibrationBins - 1> kBinTops = {0.2, 0.4, 0.6, 0.8};

std::size_t BinOf(double probability) {
  // A probability equal to a top belongs to the bin above: 0.2 passes the first test and stops in
  // bin 1, while 1.0 passes all four and stops in bin 4.
  std::size_t bin = 0;
  while (bin < kBinTops.size() && probability >= kBinTops[bin]) ++bin;
  return bin;
}

double HomeWinOutcome(double real_margin) {
  return real_margin > 0 ? 1 : real_margin < 0 ? 0 : 0.5;
}

double Nearness(const JudgedGame& g) {
  const double own = std::fabs(g.home_margin - g.real_margin);
  const double line = std::fabs(g.line_margin - g.real_margin);
  return own < line ? 1 : own > line ? 0 : 0.5;
}

double LogLoss(double p, double outcome) {
  return -(outcome * std::log(p) + (1 - outcome) * std::log1p(-p));
}

}  // namespace

double MarginHomeWinProbability(double home_margin) {
  // Phi(x) is erfc(-x / sqrt 2) / 2, so a margin of 0 gives 0.5 and one of 13.86 about 0.84.
  return 0.5 * std::erfc(-home_margin / kResultDeviation / std::sqrt(2.0));
}

ForecastQuality JudgeForecasts(const std::vector<JudgedGame>& games) {
  ForecastQuality q;
  std::array<double, kCalibrationBins> forecast_sum{}, outcome_sum{};
  for (const JudgedGame& g : games) {
    const double error = g.home_margin - g.real_margin;
    const double outcome = HomeWinOutcome(g.real_margin);
    const double p = g.home_win_probability;
    q.mae += std::fabs(error);
    q.rmse += error * error;
    q.nearer_than_line += Nearness(g);
    q.brier += (p - outcome) * (p - outcome);
    q.log_loss += LogLoss(p, outcome);
    const std::size_t bin = BinOf(p);
    ++q.calibration[bin].games;
    forecast_sum[bin] += p;
    outcome_sum[bin] += outcome;
  }
  const double n = static_cast<double>(games.size());
  q.mae /= n;
  q.rmse = std::sqrt(q.rmse / n);
  q.nearer_than_line /= n;
  q.brier /= n;
  q.log_loss /= n;
  for (std::size_t bin = 0; bin < q.calibration.size(); ++bin) {
    CalibrationBin& b = q.calibration[bin];
    // An empty bin keeps both means unset instead of dividing by zero.
    if (b.games == 0) continue;
    b.mean_forecast = forecast_sum[bin] / b.games;
    b.home_win_rate = outcome_sum[bin] / b.games;
  }
  return q;
}

}  // namespace sss
