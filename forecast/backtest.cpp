/*
 * Replays a recorded season week by week, settles the strategies' picks against the line and
 * measures how good the forecasts were. ReadBacktestSeason loads the games, schedule and
 * previous-year data; RunBacktest forecasts and settles a week's games, and only then adds their
 * scores to the totals that the next week's forecasts read. Games, schedule and ratings share one
 * index, schedule game less one, until the final sort by date. The functions at the end turn the
 * results into percentages, intervals and odds.
 */
#include "forecast/backtest.h"

#include <algorithm>
#include <cmath>

#include "forecast/least_squares.h"
#include "forecast/predict.h"
#include "forecast/settlement.h"

namespace sss {
namespace {

constexpr std::int16_t kPreviousYearGames = 30;

// The totals passed in must hold only games of earlier weeks, or the engine would see the result
// it is forecasting.
Prediction EnginePrediction(const BacktestSeason& season, const RealSeasonTotals& teams,
                            std::size_t game, const BacktestSettings& settings) {
  const RealSeasonGame& g = season.games[game];
  const ScheduleGame& scheduled = season.schedule[game];
  PredictionInput input;
  input.visitor = teams[g.visitor];
  input.home = teams[g.home];
  // With previous_year_weeks at 4, week 4 still gets last year's totals and week 5 does not; at 0
  // they are never used.
  if (g.week <= settings.previous_year_weeks) {
    input.visitor_previous = season.previous[g.visitor];
    input.home_previous = season.previous[g.home];
    input.previous_year_games = kPreviousYearGames;
  }
  input.visitor_weeks = scheduled.visitor_games_before;
  input.home_weeks = scheduled.home_games_before;
  // A spread is negative for a favoured home team, a margin positive: a home spread of -3.5 goes
  // in as 3.5.
  input.home_margin = -g.HomeSpread();
  input.home_field = static_cast<std::int16_t>(settings.home_field);
  return PredictGame(input);
}

// The program's forecast judged as a forecaster: its home score less its
// visitor's, on the margin's spread about the line for a probability.
GameForecast EngineForecast(const Prediction& p) {
  GameForecast f;
  f.home_margin = p.Margin1;
  f.home_win_probability = MarginHomeWinProbability(f.home_margin);
  f.pick = p.Pick;
  return f;
}

// The probability comes from the two ratings and the neutral site, not from the margin as in the
// other forecasts.
GameForecast RatingsForecast(const RatedGame& rated) {
  return {rated.home_margin,
          HomeWinProbability(
              RatingEdge(rated.home_rating, rated.visitor_rating, rated.game.neutral_site)),
          rated.pick, PickResult::kNoPlay};
}

GameForecast LeastSquaresForecast(const RatedGame& rated) {
  return {rated.home_margin, MarginHomeWinProbability(rated.home_margin), rated.pick,
          PickResult::kNoPlay};
}

// The line makes no pick, since it is what the others are settled against. A spread of -35 tenths
// gives a home margin of 3.5.
GameForecast LineForecast(const RealSeasonGame& g) {
  const double margin = -g.home_spread_tenths / 10.0;
  return {margin, MarginHomeWinProbability(margin), Pick::NoPlay, PickResult::kNoPlay};
}

// Each 1992 game's view by schedule game (index 0 is schedule game 1).
std::vector<RatedGame> BySchedule(const std::vector<RatedGame>& rated, std::size_t games) {
  std::vector<RatedGame> by_schedule(games);
  for (const RatedGame& r : rated) {
    // The rated list may also hold games from outside the schedule. A schedule number of 0 wraps
    // to a huge index here, and the test below drops it. A scheduled game with no rating keeps a
    // default entry.
    const auto at = static_cast<std::size_t>(r.game.schedule_game - 1);
    if (r.game.schedule_game > 0 && at < games) by_schedule[at] = r;
  }
  return by_schedule;
}

// At a home spread of -3 the favourite is Home and the underdog Visitor; at 0 there is neither, so
// both strategies sit the game out.
Pick StrategyPick(Strategy strategy, const RealSeasonGame& g) {
  const float spread = g.HomeSpread();
  const bool home_favoured = spread < 0;
  switch (strategy) {
    case Strategy::kHome:
      return Pick::Home;
    case Strategy::kVisitor:
      return Pick::Visitor;
    case Strategy::kFavourite:
      return spread == 0 ? Pick::NoPlay : home_favoured ? Pick::Home : Pick::Visitor;
    case Strategy::kUnderdog:
      return spread == 0 ? Pick::NoPlay : home_favoured ? Pick::Visitor : Pick::Home;
    // These take their picks from their own forecasts, not from a rule on the spread.
    case Strategy::kEngine:
    case Strategy::kRatings:
    case Strategy::kLeastSquares:
      break;
  }
  return Pick::NoPlay;
}

// A pick settled as the review settles a game on which the stake is bet on
// the picked side: the stored spread is the picked side's.
PickResult SettlePick(Pick pick, const RealSeasonGame& g, const BacktestSettings& settings,
                      WeekCounts& counts, BacktestWeek& week) {
  if (pick == Pick::NoPlay) {
    ++week.no_play;
    return PickResult::kNoPlay;
  }
  const PlayCode play{pick, PickedSide(pick)};
  const float stored_spread = pick == Pick::Visitor ? -g.HomeSpread() : g.HomeSpread();
  const float vigorish = static_cast<float>(settings.vigorish_percent) / 100;
  // The outcome is read from which count SettleGame moves, so both are noted first. If neither
  // moves, the bet is lost.
  const float pushes = counts.pick_pushes, won = counts.correct_picks;
  SettleGame(play, g.home_score, g.visitor_score, HomeHandicap(stored_spread, play),
             static_cast<float>(settings.stake), vigorish, counts);
  if (counts.pick_pushes != pushes) {
    ++week.pushed;
    return PickResult::kPushed;
  }
  if (counts.correct_picks != won) {
    ++week.won;
    return PickResult::kWon;
  }
  ++week.lost;
  return PickResult::kLost;
}

// Call once per strategy and week, with counts that started the week at zero: week_profit is added
// whole to the season's money. The week is taken by value so that its money can be filled in
// before it is stored.
void AddWeek(BacktestRecord& record, BacktestWeek week, const WeekCounts& counts) {
  week.money = counts.week_profit;
  record.won += week.won;
  record.lost += week.lost;
  record.pushed += week.pushed;
  record.no_play += week.no_play;
  // The season's money is kept in single precision, as the tally record holds it.
  record.money = static_cast<float>(record.money + counts.week_profit);
  record.weeks.push_back(week);
}

}  // namespace

BacktestSeason ReadBacktestSeason(const std::filesystem::path& folder) {
  BacktestSeason season;
  season.games = RegularSeason(ReadRealSeason(folder));
  const ScheduleFile schedule(folder);
  for (int s = 1; s <= kScheduleGames; ++s) season.schedule.push_back(schedule.ReadScheduleGame(s));
  const PreviousSeasonFile previous(folder);
  for (TeamIndex team = 1; team <= kTeamCount; ++team)
    season.previous[team] = previous.ReadPreviousTeamTotals(team);
  // The previous season's games come along with this season's, so the ratings have a history to
  // work from; BySchedule later picks out the scheduled ones.
  season.rating_games =
      GamesInPlayOrder(previous.ReadGames(), previous.ReadWeekDates(), season.games);
  return season;
}

// Pushes and games not played are left out: 6 won, 4 lost and 3 pushed is 60 percent. With nothing
// decided there is no percentage, which also avoids dividing by zero.
std::optional<double> BacktestRecord::WinPercent() const {
  if (won + lost == 0) return std::nullopt;
  return 100.0 * won / (won + lost);
}

BacktestResult RunBacktest(const BacktestSeason& season, const BacktestSettings& settings) {
  BacktestResult result;
  result.settings = settings;
  for (std::size_t s = 0; s < kStrategyCount; ++s) result.records[s].name = kStrategies[s].name;
  const std::size_t game_count = season.games.size();
  const std::vector<RatedGame> rated =
      BySchedule(RateGames(season.rating_games, settings.start_ratings), game_count);
  const std::vector<RatedGame> least_squares =
      BySchedule(LeastSquaresGames(season.rating_games, settings.home_field), game_count);
  std::vector<BacktestGame> games(game_count);
  // Starts at zero, so in week 1 the engine has no figures from the current season.
  RealSeasonTotals teams{};
  std::size_t next = 0;
  for (int week = 1; week <= kRegularSeasonWeeks; ++week) {
    const std::size_t first = next;
    std::array<WeekCounts, kStrategyCount> counts{};
    std::array<BacktestWeek, kStrategyCount> weeks{};
    for (BacktestWeek& w : weeks) w.week = week;
    // The index runs on across weeks, so the games must be in week order: one out of place would
    // stop it there for the rest of the season.
    for (; next < game_count && season.games[next].week == week; ++next) {
      const RealSeasonGame& g = season.games[next];
      BacktestGame& game = games[next];
      game.game = g;
      // The order here fixes the slots: it must match kForecasters, whose position is used below
      // to find a strategy's forecast, and slots 0 and 1 are read as engine and ratings.
      game.forecasts = {EngineForecast(EnginePrediction(season, teams, next, settings)),
                        RatingsForecast(rated[next]), LeastSquaresForecast(least_squares[next]),
                        LineForecast(g)};
      result.engine_picks.push_back(game.forecasts[0].pick);
      result.ratings_picks.push_back(game.forecasts[1].pick);
      for (const StrategyRow& row : kStrategies) {
        const std::size_t s = StrategySlot(row.strategy);
        const auto own = std::find(kForecasters.begin(), kForecasters.end(), row.strategy);
        // A plain strategy's result goes only into the counts; a forecaster's is also kept with
        // its forecast for the game.
        if (own == kForecasters.end()) {
          SettlePick(StrategyPick(row.strategy, g), g, settings, counts[s], weeks[s]);
        } else {
          GameForecast& f = game.forecasts[static_cast<std::size_t>(own - kForecasters.begin())];
          f.result = SettlePick(f.pick, g, settings, counts[s], weeks[s]);
        }
      }
    }
    // The week's scores and yards count from the next week on.
    for (std::size_t i = first; i < next; ++i) AddRealGame(teams, season.games[i]);
    // A week without games is still added, with zeros, so each record has an entry for every
    // regular-season week.
    for (std::size_t s = 0; s < kStrategyCount; ++s)
      AddWeek(result.records[s], weeks[s], counts[s]);
  }
  // Drops the entries the loop never reached. Sorting has to wait until now because the loop
  // relies on schedule order; being stable, it keeps that order within a date. The two pick lists
  // stay in schedule order.
  games.resize(next);
  std::stable_sort(games.begin(), games.end(), [](const BacktestGame& a, const BacktestGame& b) {
    return a.game.date < b.game.date;
  });
  result.games = std::move(games);
  return result;
}

// Each forecast is paired with the actual home margin and the line's margin for the same game, so
// it can be judged against both.
ForecastQuality JudgeForecaster(const BacktestResult& result, std::size_t slot) {
  std::vector<JudgedGame> judged;
  for (const BacktestGame& g : result.games) {
    const GameForecast& f = g.forecasts[slot];
    judged.push_back({f.home_margin, f.home_win_probability,
                      static_cast<double>(g.game.home_score - g.game.visitor_score),
                      g.forecasts[kLineSlot].home_margin});
  }
  return JudgeForecasts(judged);
}

// At 10 percent a loss costs 1.1 for each 1 won, so the rate is 1.1 / 2.1, or 52.38 percent; at 0
// it is 50.
double BreakEvenPercent(int vigorish_percent) {
  const double loss = 1 + vigorish_percent / 100.0;
  return 100 * loss / (1 + loss);
}

// Unlike a plain plus-or-minus band, this stays within 0 to 100 and keeps its width at the
// extremes: 10 won and 10 lost gives about 29.9 to 70.1, while 0 won and 10 lost gives 0 to about
// 27.8.
std::optional<PercentInterval> WilsonInterval95(int won, int lost) {
  constexpr double z = 1.959964;
  const double n = won + lost;
  if (n == 0) return std::nullopt;
  const double share = won / n;
  const double shrink = 1 + z * z / n;
  const double centre = (share + z * z / (2 * n)) / shrink;
  const double half = z / shrink * std::sqrt(share * (1 - share) / n + z * z / (4 * n * n));
  return PercentInterval{100 * (centre - half), 100 * (centre + half)};
}

// The chance that a bettor who wins just at the break-even rate would do at least this well: 2 won
// and 0 lost at 10 percent gives 0.5238 squared, about 0.27.
double ChanceWithoutSkill(int won, int lost, int vigorish_percent) {
  const int n = won + lost;
  const double rate = BreakEvenPercent(vigorish_percent) / 100;
  // The binomial tail, each term's logarithm first so that no factor overflows.
  double chance = 0;
  for (int k = won; k <= n; ++k) {
    chance += std::exp(std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0) +
                       k * std::log(rate) + (n - k) * std::log1p(-rate));
  }
  // With no wins the sum covers every outcome and rounding can carry it just past 1.
  return std::min(chance, 1.0);
}

}  // namespace sss
