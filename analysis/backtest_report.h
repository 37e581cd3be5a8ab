#pragma once
// The backtest for people (a text table of 80 columns, a chart) and for
// programs (JSON).
#include <string>

#include "analysis/backtest.h"

namespace sss {

std::string BacktestTable(const BacktestResult& result);
std::string BacktestJson(const BacktestResult& result);
// A standalone SVG: the cumulative money of each record week by week.
std::string BacktestChart(const BacktestResult& result);

}  // namespace sss
