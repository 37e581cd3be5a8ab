#pragma once
// The backtest for people (a text table of 80 columns, a chart) and for
// programs (JSON).
#include <optional>
#include <string>
#include <vector>

#include "forecast/backtest.h"

namespace sss {

std::string BacktestTable(const BacktestResult& result);
std::string BacktestJson(const BacktestResult& result);
// Every game in the order played: the closing line, the final score and
// each forecaster's margin, home-win probability, pick and its result.
std::string BacktestGamesCsv(const BacktestResult& result);
std::string BacktestGamesJson(const BacktestResult& result);
// A standalone SVG: the cumulative money of each record week by week, and
// each forecaster's calibration.
std::string BacktestChart(const BacktestResult& result);

// The figures as the backtest's reports show them, for the other season
// reports: "+1,220.00"; the win % of the decided, truncated ("28.5", "-");
// "41.3-63.0" ("-" when nothing was decided); "0.125".
std::string MoneyText(double money);
std::string PercentText(int won, int lost);
std::string IntervalText(std::optional<PercentInterval> interval);
std::string ChanceText(double chance);

// A standalone SVG of money won or lost, cumulative week by week, in the
// backtest chart's style: a line and a legend entry for each record (the
// bold ones drawn heavy), the $0 line, the caption's lines below.
struct ChartLine {
  const BacktestRecord* record = nullptr;
  const char* colour = "#000000";
  bool bold = false;
};
struct ChartText {
  std::string title, subtitle, x_label;
  std::vector<std::string> caption;
  int weeks = kRegularSeasonWeeks;  // the last week on the axis
  int vigorish_percent = 10;        // of the legend's chance with no skill
  std::string zero_label;           // beside the $0 line; none when empty
};
std::string MoneyChart(const std::vector<ChartLine>& lines, const ChartText& text);

}  // namespace sss
