// What the backtest costs: the forecast and the settlement of the 224 games
// of the real regular season and four strategies, with and without reading
// the shipped files.
#include <benchmark/benchmark.h>

#include "analysis/backtest.h"

namespace {

const std::filesystem::path kShipped = SSS_SEASON_DIR;

void BacktestOfTheSeason(benchmark::State& state) {
  const sss::BacktestSeason season = sss::ReadBacktestSeason(kShipped);
  for (auto _ : state) benchmark::DoNotOptimize(sss::RunBacktest(season, sss::BacktestSettings{}));
}
BENCHMARK(BacktestOfTheSeason)->Unit(benchmark::kMicrosecond);

void BacktestWithTheFilesRead(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        sss::RunBacktest(sss::ReadBacktestSeason(kShipped), sss::BacktestSettings{}));
  }
}
BENCHMARK(BacktestWithTheFilesRead)->Unit(benchmark::kMicrosecond);

}  // namespace
