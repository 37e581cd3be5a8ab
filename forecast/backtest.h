#pragma once
// The forecast replayed over the real 1992 regular season as a user keeping
// the program's defaults would have seen it, every pick settled against the
// real final score, beside four plain strategies and the picks of the two
// rating models, each record with the uncertainty one season leaves; and
// every game with each forecaster's margin and probability beside the
// closing line's.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "forecast/forecast_quality.h"
#include "forecast/ratings.h"
#include "season/real_season.h"
#include "season/records.h"

namespace sss {

struct BacktestSettings {
  int home_field = 3;           // 0..10
  int previous_year_weeks = 4;  // last season's totals count in weeks 1..K (0..17)
  int vigorish_percent = 10;    // 0 or 10
  double stake = 100;           // on every pick
  // The rating model's ratings at the start of 1991, and where they came
  // from (empty: 1505 for every team).
  Ratings start_ratings = EvenRatings();
  std::string start_ratings_file;
};

// What the backtest works on: the games as played, the schedule's games
// played before each game, last season's totals and, for the rating model,
// every game of both seasons in the order played.
struct BacktestSeason {
  std::vector<RealSeasonGame> games;                    // schedule order
  std::vector<ScheduleGame> schedule;                   // the same games from SCHEDULE.92
  std::array<PreviousTotals, kTeamCount + 1> previous;  // by TeamIndex
  std::vector<EloGame> rating_games;
};

// Reads REAL1992.TXT, SCHEDULE.92 and 1991STAT.DAT of the folder.
BacktestSeason ReadBacktestSeason(const std::filesystem::path& folder);

// The records, in the order every output shows them.
enum class Strategy { kEngine, kHome, kVisitor, kFavourite, kUnderdog, kRatings, kLeastSquares };
struct StrategyRow {
  Strategy strategy;
  const char* name;      // as the table and the chart's legend show it
  const char* json_key;  // of its record in the JSON
  const char* colour;    // of its line in the chart
  bool own_forecast;     // a forecaster of its own (bold in the chart)
};
inline constexpr std::array<StrategyRow, 7> kStrategies = {{
    {Strategy::kEngine, "The program's pick", "engine", "#d62728", true},
    {Strategy::kHome, "Always the home team", "home", "#1f77b4", false},
    {Strategy::kVisitor, "Always the visitor", "visitor", "#2ca02c", false},
    {Strategy::kFavourite, "Always the favourite", "favourite", "#9467bd", false},
    {Strategy::kUnderdog, "Always the underdog", "underdog", "#8c564b", false},
    {Strategy::kRatings, "Ratings (second opinion)", "ratings", "#ff7f0e", true},
    {Strategy::kLeastSquares, "Least squares", "least_squares", "#17becf", true},
}};
inline constexpr std::size_t kStrategyCount = kStrategies.size();
constexpr std::size_t StrategySlot(Strategy s) { return static_cast<std::size_t>(s); }

// Whose margins are judged game by game: the strategies with a forecast of
// their own, then the closing line itself (which makes no pick).
inline constexpr std::array<Strategy, 3> kForecasters = {Strategy::kEngine, Strategy::kRatings,
                                                         Strategy::kLeastSquares};
inline constexpr std::size_t kJudgedCount = kForecasters.size() + 1;
inline constexpr std::size_t kLineSlot = kForecasters.size();
inline constexpr const char* kLineName = "Closing line";
inline constexpr const char* kLineKey = "line";

struct BacktestWeek {
  int week = 0;
  int won = 0, lost = 0, pushed = 0, no_play = 0;
  double money = 0;
};

struct BacktestRecord {
  std::string name;
  int won = 0, lost = 0, pushed = 0, no_play = 0;
  double money = 0;
  std::vector<BacktestWeek> weeks;  // 1..17

  std::optional<double> WinPercent() const;  // of decided picks; none when nothing was decided
};

// The 95 % Wilson score interval of a win percentage, in per cent; none when
// nothing was decided.
struct PercentInterval {
  double low = 0, high = 0;
};
std::optional<PercentInterval> WilsonInterval95(int won, int lost);

// The chance that picks with no skill, each winning at the break-even rate of
// the vigorish, win at least `won` of `won + lost`.
double ChanceWithoutSkill(int won, int lost, int vigorish_percent);

// A pick settled against the final score.
enum class PickResult { kNoPlay, kWon, kLost, kPushed };

struct GameForecast {
  double home_margin = 0;
  double home_win_probability = 0.5;
  Pick pick = Pick::NoPlay;
  PickResult result = PickResult::kNoPlay;
};

struct BacktestGame {
  RealSeasonGame game;
  std::array<GameForecast, kJudgedCount> forecasts;  // kForecasters, then the line
};

struct BacktestResult {
  BacktestSettings settings;
  std::array<BacktestRecord, kStrategyCount> records;  // as kStrategies
  // Every game in the order played (by day, schedule order within a day).
  std::vector<BacktestGame> games;
  // The forecast's and the rating model's pick of every game in schedule
  // order.
  std::vector<Pick> engine_picks;
  std::vector<Pick> ratings_picks;
};

BacktestResult RunBacktest(const BacktestSeason& season, const BacktestSettings& settings);

// Forecaster `slot` (of kForecasters, or kLineSlot) judged over every game.
ForecastQuality JudgeForecaster(const BacktestResult& result, std::size_t slot);

// The money break-even of a vigorish: the share of decided picks that must win.
double BreakEvenPercent(int vigorish_percent);

}  // namespace sss
