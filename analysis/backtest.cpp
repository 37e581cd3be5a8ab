/*
 * Replays the season week by week: each strategy picks the week's games, the picks are settled
 * against the final scores, and only then do that week's results enter the teams' totals, so the
 * forecast does not see results of the week it is picking. Each strategy's counts are gathered for
 * one week and then folded into its season record. Games and schedule must be in the same order,
 * because one index serves both. The functions at the end judge a record from its wins and losses
 * alone.
 */
#include "analysis/backtest.h"

#include <algorithm>
#include <cmath>

#include "analysis/predict.h"
#include "review/settlement.h"

namespace sss {
namespace {

constexpr std::int16_t kPreviousYearGames = 30;
// The values index the names, records and counters, so they must run from 0 in the order of
// kStrategyNames.
enum Strategy { kEngine, kHome, kVisitor, kFavourite, kUnderdog, kRatings };
constexpr std::array<const char*, 6> kStrategyNames = {
    "The program's pick",   "Always the home team", "Always the visitor",
    "Always the favourite", "Always the underdog",  "Ratings (second opinion)"};
Pick EnginePick(const BacktestSeason& season, const RealSeasonTotals& teams, std::size_t game,
                const BacktestSettings& settings) {
  const RealSeasonGame& g = season.games[game];
  const ScheduleGame& scheduled = season.schedule[game];
  PredictionInput input;
  input.visitor = teams[g.visitor];
  input.home = teams[g.home];
  if (g.week <= settings.previous_year_weeks) {
    input.visitor_previous = season.previous[g.visitor];
    input.home_previous = season.previous[g.home];
    input.previous_year_games = kPreviousYearGames;
  }
  input.visitor_weeks = scheduled.visitor_games_before;
  input.home_weeks = scheduled.home_games_before;
  // A home team favoured by 7 has a spread of -7, which the forecast takes as a margin of 7.
  input.home_margin = -g.HomeSpread();
  input.home_field = static_cast<std::int16_t>(settings.home_field);
  return PredictGame(input).Pick;
}

Pick StrategyPick(Strategy strategy, const RealSeasonGame& g) {
  const float spread = g.HomeSpread();
  const bool home_favoured = spread < 0;
  switch (strategy) {
    case kHome:
      return Pick::Home;
    case kVisitor:
      return Pick::Visitor;
    case kFavourite:
      // An even spread has neither a favourite nor an underdog, so both strategies sit the game
      // out.
      return spread == 0 ? Pick::NoPlay : home_favoured ? Pick::Home : Pick::Visitor;
    case kUnderdog:
      return spread == 0 ? Pick::NoPlay : home_favoured ? Pick::Visitor : Pick::Home;
    case kEngine:
    case kRatings:
      break;
  }
  return Pick::NoPlay;
}

// A pick settled as the review settles a game on which the stake is bet on
// the picked side: the stored spread is the picked side's.
void SettlePick(Pick pick, const RealSeasonGame& g, const BacktestSettings& settings,
                WeekCounts& counts, BacktestWeek& week) {
  if (pick == Pick::NoPlay) {
    ++week.no_play;
    return;
  }
  const PlayCode play{pick, PickedSide(pick)};
  const float stored_spread = pick == Pick::Visitor ? -g.HomeSpread() : g.HomeSpread();
  const float vigorish = static_cast<float>(settings.vigorish_percent) / 100;
  // The counts run on over the whole week, so the values from before are kept to see which one
  // SettleGame moved; if neither did, the pick lost.
  const float pushes = counts.pick_pushes, won = counts.correct_picks;
  SettleGame(play, g.home_score, g.visitor_score, HomeHandicap(stored_spread, play),
             static_cast<float>(settings.stake), vigorish, counts);
  if (counts.pick_pushes != pushes)
    ++week.pushed;
  else if (counts.correct_picks != won)
    ++week.won;
  else
    ++week.lost;
}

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
  // Schedule games are numbered from 1, so game s lands at index s - 1, beside the played game of
  // that index.
  for (int s = 1; s <= kScheduleGames; ++s) season.schedule.push_back(schedule.ReadScheduleGame(s));
  const PreviousSeasonFile previous(folder);
  for (TeamIndex team = 1; team <= kTeamCount; ++team)
    season.previous[team] = previous.ReadPreviousTeamTotals(team);
  season.rating_games =
      GamesInPlayOrder(previous.ReadGames(), previous.ReadWeekDates(), season.games);
  return season;
}

std::optional<double> BacktestRecord::WinPercent() const {
  if (won + lost == 0) return std::nullopt;
  return 100.0 * won / (won + lost);
}

BacktestResult RunBacktest(const BacktestSeason& season, const BacktestSettings& settings) {
  BacktestResult result;
  result.settings = settings;
  for (std::size_t s = 0; s < result.records.size(); ++s)
    result.records[s].name = kStrategyNames[s];
  result.ratings_picks =
      RatingsPicksBySchedule(RateGames(season.rating_games, settings.start_ratings));
  // Games beyond the end of the model's list count as not played, and the index used below stays
  // in range.
  result.ratings_picks.resize(season.games.size(), Pick::NoPlay);
  RealSeasonTotals teams{};
  std::size_t next = 0;
  for (int week = 1; week <= kRegularSeasonWeeks; ++week) {
    const std::size_t first = next;
    std::array<WeekCounts, 6> counts{};
    std::array<BacktestWeek, 6> weeks{};
    for (BacktestWeek& w : weeks) w.week = week;
    // The games must be sorted by week, as the index only moves forward: a game of an earlier week
    // behind a later one would hold it up for the rest of the season.
    for (; next < season.games.size() && season.games[next].week == week; ++next) {
      const RealSeasonGame& g = season.games[next];
      const Pick engine = EnginePick(season, teams, next, settings);
      result.engine_picks.push_back(engine);
      for (int s = kEngine; s <= kRatings; ++s) {
        const Pick pick = s == kEngine    ? engine
                          : s == kRatings ? result.ratings_picks[next]
                                          : StrategyPick(static_cast<Strategy>(s), g);
        SettlePick(pick, g, settings, counts[s], weeks[s]);
      }
    }
    // The week's scores and yards count from the next week on.
    for (std::size_t i = first; i < next; ++i) AddRealGame(teams, season.games[i]);
    for (std::size_t s = 0; s < weeks.size(); ++s) AddWeek(result.records[s], weeks[s], counts[s]);
  }
  return result;
}

double BreakEvenPercent(int vigorish_percent) {
  // At 10 per cent a loss costs 1.1 stakes against a win of 1, so 1.1 / 2.1 = 52.4 per cent must
  // win; at 0 it is 50.
  const double loss = 1 + vigorish_percent / 100.0;
  return 100 * loss / (1 + loss);
}

std::optional<PercentInterval> WilsonInterval95(int won, int lost) {
  constexpr double z = 1.959964;
  const double n = won + lost;
  if (n == 0) return std::nullopt;
  const double share = won / n;
  const double shrink = 1 + z * z / n;
  const double centre = (share + z * z / (2 * n)) / shrink;
  // Ten wins without a loss give a centre of 86.1 and a half width of 13.9, so the interval runs
  // from 72.2 to 100 and does not pass 100.
  const double half = z / shrink * std::sqrt(share * (1 - share) / n + z * z / (4 * n * n));
  return PercentInterval{100 * (centre - half), 100 * (centre + half)};
}

double ChanceWithoutSkill(int won, int lost, int vigorish_percent) {
  const int n = won + lost;
  const double rate = BreakEvenPercent(vigorish_percent) / 100;
  // The binomial tail, each term's logarithm first so that no factor overflows.
  double chance = 0;
  // Sums the chances of exactly k wins from `won` up: 2 wins and 1 loss without vigorish give
  // 0.375 + 0.125 = 0.5.
  for (int k = won; k <= n; ++k) {
    chance += std::exp(std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0) +
                       k * std::log(rate) + (n - k) * std::log1p(-rate));
  }
  // With no wins the sum covers every outcome, and rounding could lift it just over 1.
  return std::min(chance, 1.0);
}

}  // namespace sss
