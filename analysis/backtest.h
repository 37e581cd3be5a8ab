#pragma once
// The forecast replayed over the real 1992 regular season as a user keeping
// the program's defaults would have seen it, every pick settled against the
// real final score, beside four plain strategies and the rating model's
// picks, each record with the uncertainty one season leaves.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "analysis/ratings.h"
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

struct BacktestResult {
  BacktestSettings settings;
  // The forecast, home, visitor, favourite, underdog, the rating model.
  std::array<BacktestRecord, 6> records;
  // The forecast's and the rating model's pick of every game in schedule
  // order.
  std::vector<Pick> engine_picks;
  std::vector<Pick> ratings_picks;
};

BacktestResult RunBacktest(const BacktestSeason& season, const BacktestSettings& settings);

// The money break-even of a vigorish: the share of decided picks that must win.
double BreakEvenPercent(int vigorish_percent);

}  // namespace sss
