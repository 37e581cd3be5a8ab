// What the backtest costs: the forecast and the settlement of the 224 games
// of the real regular season, four strategies and the rating model, with and
// without reading the shipped files; and the rating model's whole history of
// both seasons as sss-data ratings --history writes it.
#include <benchmark/benchmark.h>

#include "analysis/backtest.h"
#include "analysis/ratings_report.h"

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

void RatingsHistoryCsv(benchmark::State& state) {
  sss::RatingsView view;
  view.games = sss::ReadRatingGames(kShipped);
  for (auto _ : state) benchmark::DoNotOptimize(sss::RatingsHistoryCsv(view));
}
BENCHMARK(RatingsHistoryCsv)->Unit(benchmark::kMicrosecond);

void RatingsHistoryJsonWithTheFilesRead(benchmark::State& state) {
  for (auto _ : state) {
    sss::RatingsView view;
    view.games = sss::ReadRatingGames(kShipped);
    benchmark::DoNotOptimize(sss::RatingsHistoryJson(view));
  }
}
BENCHMARK(RatingsHistoryJsonWithTheFilesRead)->Unit(benchmark::kMicrosecond);

void RatingsOfAWeek(benchmark::State& state) {
  sss::RatingsView view;
  view.games = sss::ReadRatingGames(kShipped);
  for (auto _ : state) benchmark::DoNotOptimize(sss::RatingsWeekTable(view, 17));
}
BENCHMARK(RatingsOfAWeek)->Unit(benchmark::kMicrosecond);

}  // namespace
