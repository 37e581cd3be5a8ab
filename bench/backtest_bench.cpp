// What the backtest costs: the forecast and the settlement of the 224 games
// of the real regular season, four strategies and the two rating models (the
// least-squares ratings solved afresh before each day's games), with and
// without reading the shipped files, and its every game with the "How good"
// measures; the least-squares ratings alone; and the rating model's whole
// history of both seasons as sss-data ratings --history writes it.
#include <benchmark/benchmark.h>

#include "forecast/backtest.h"
#include "forecast/backtest_report.h"
#include "forecast/least_squares.h"
#include "forecast/ratings_report.h"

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

void BacktestTableAndGames(benchmark::State& state) {
  const sss::BacktestResult result =
      sss::RunBacktest(sss::ReadBacktestSeason(kShipped), sss::BacktestSettings{});
  for (auto _ : state) {
    benchmark::DoNotOptimize(sss::BacktestTable(result));
    benchmark::DoNotOptimize(sss::BacktestGamesCsv(result));
  }
}
BENCHMARK(BacktestTableAndGames)->Unit(benchmark::kMicrosecond);

void LeastSquaresOfTheSeason(benchmark::State& state) {
  const std::vector<sss::EloGame> games = sss::ReadRatingGames(kShipped);
  for (auto _ : state)
    benchmark::DoNotOptimize(sss::LeastSquaresGames(games, sss::kLeastSquaresHomeField));
}
BENCHMARK(LeastSquaresOfTheSeason)->Unit(benchmark::kMicrosecond);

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
