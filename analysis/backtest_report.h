#pragma once
// The backtest for people (a text table of 80 columns, a chart) and for
// programs (JSON).
#include <string>

#include "analysis/backtest.h"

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

}  // namespace sss
