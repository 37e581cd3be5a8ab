/*
 * Runs an Elo rating over two seasons of games. GamesInPlayOrder builds one list, and
 * RatingModel::Play takes it game by game, rating each on the figures so far and then moving both
 * teams, so the order of the list decides the result. The functions at the end each replay the
 * list on a fresh model from the start ratings and keep nothing between calls; they differ in
 * which games they let in and whether unplayed teams are reverted.
 */
#include "forecast/ratings.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "season/calendar.h"

namespace sss {
namespace {

constexpr double kPointsPerRating = 25;
constexpr double kUpdateWeight = 20;

}  // namespace

// A week without games also gives the largest date, so callers then treat every game as earlier.
std::int32_t FirstDayOfWeek(const std::vector<EloGame>& games, int week) {
  std::int32_t first = std::numeric_limits<std::int32_t>::max();
  if (week > kRegularSeasonWeeks) return first;
  for (const EloGame& g : games)
    if (g.season == kRealSeasonYear && g.week == week) first = std::min(first, g.date);
  return first;
}

bool LeagueTeam(TeamIndex team) { return team >= 1 && team <= kTeamCount; }

Ratings EvenRatings() {
  Ratings ratings;
  ratings.fill(kStartRating);
  return ratings;
}

std::vector<EloGame> GamesInPlayOrder(const std::array<PreviousGame, 235>& previous_games,
                                      const std::array<std::int32_t, 21>& previous_week_dates,
                                      const std::vector<RealSeasonGame>& real_season) {
  std::vector<EloGame> games;
  for (int k = 1; k <= static_cast<int>(previous_games.size()); ++k) {
    const PreviousGame& p = previous_games[static_cast<std::size_t>(k - 1)];
    if (!LeagueTeam(p.visitor) || !LeagueTeam(p.home)) continue;
    // The week follows from the record's place in the file, so a skipped record must still use up
    // its number k.
    const int week = PreviousSeasonWeekOfGame(k);
    games.push_back({kPreviousSeasonYear, week,
                     previous_week_dates[static_cast<std::size_t>(week - 1)], p.visitor, p.home,
                     p.visitor_score, p.home_score, p.home_spread_tenths, week == kSuperBowlWeek,
                     0});
  }
  // Only the games from here on are sorted; 1991 keeps its file order. The sort must be stable to
  // keep schedule order within a day, and schedule_game is numbered before it, so the number
  // survives the move.
  const std::size_t first_1992 = games.size();
  for (std::size_t i = 0; i < real_season.size(); ++i) {
    const RealSeasonGame& g = real_season[i];
    games.push_back({kRealSeasonYear, g.week, g.date, g.visitor, g.home, g.visitor_score,
                     g.home_score, g.home_spread_tenths, false, static_cast<int>(i + 1)});
  }
  std::stable_sort(games.begin() + static_cast<std::ptrdiff_t>(first_1992), games.end(),
                   [](const EloGame& a, const EloGame& b) { return a.date < b.date; });
  return games;
}

std::vector<EloGame> ReadRatingGames(const std::filesystem::path& folder) {
  const PreviousSeasonFile previous(folder);
  return GamesInPlayOrder(previous.ReadGames(), previous.ReadWeekDates(),
                          RegularSeason(ReadRealSeason(folder)));
}

double RatingEdge(double home_rating, double visitor_rating, bool neutral_site) {
  return home_rating - visitor_rating + (neutral_site ? 0 : kRatingHomeField);
}

// An edge of 0 gives 0.5, the home field's 65 about 0.59, and 400 gives 10/11.
double HomeWinProbability(double edge) { return 1 / (std::pow(10, -edge / 400) + 1); }

double ExpectedHomeMargin(double edge) { return edge / kPointsPerRating; }

// With an edge of 100 the home team is expected to win 64% of the time: winning by 7 gains it
// about 14.3 points, losing by 7 costs it about 27.9.
double HomeRatingGain(double edge, int home_score, int visitor_score) {
  const int margin = home_score - visitor_score;
  const double result = margin > 0 ? 1 : margin < 0 ? 0 : 0.5;
  // A tie counts as a margin of 1, since log(1) would be 0 and leave the ratings unmoved. A tie
  // thus costs the favourite some points.
  const double points = std::log(std::max(std::abs(margin), 1) + 1.0);
  // A favourite's win moves the ratings less than an upset by the same margin.
  const double winner_edge = margin > 0 ? edge : -edge;
  const double multiplier = margin == 0 ? points * 2.2 : points * 2.2 / (0.001 * winner_edge + 2.2);
  return kUpdateWeight * multiplier * (result - HomeWinProbability(edge));
}

// A rating of 1655 comes back to 1605.
double RevertedRating(double rating) { return kStartRating / 3 + rating * 2 / 3; }

// A home spread of -35 tenths is a line margin of 3.5: an expected margin of 4 picks the home
// team, 3 the visitor. The least-squares ratings use this rule too.
Pick RatingsPick(double home_margin, std::int16_t home_spread_tenths) {
  const double line_margin = -home_spread_tenths / 10.0;
  if (home_margin > line_margin) return Pick::Home;
  if (home_margin < line_margin) return Pick::Visitor;
  return Pick::NoPlay;
}

// The flag makes the reversion happen once per team, however many 1992 games follow.
void RatingModel::RevertAtFirst1992Game(TeamIndex team) {
  if (played_1992_[team]) return;
  ratings_[team] = RevertedRating(ratings_[team]);
  played_1992_[team] = true;
}

RatedGame RatingModel::Play(const EloGame& game) {
  if (game.season == kRealSeasonYear) {
    RevertAtFirst1992Game(game.visitor);
    RevertAtFirst1992Game(game.home);
  }
  // The ratings are copied after any reversion but before the update below, so margin and pick owe
  // nothing to this game's score.
  RatedGame rated{game, ratings_[game.visitor], ratings_[game.home], 0, Pick::NoPlay};
  const double edge = RatingEdge(rated.home_rating, rated.visitor_rating, game.neutral_site);
  rated.home_margin = ExpectedHomeMargin(edge);
  rated.pick = RatingsPick(rated.home_margin, game.home_spread_tenths);
  const double gain = HomeRatingGain(edge, game.home_score, game.visitor_score);
  // One gain moves both teams in opposite directions, so a game leaves the sum of the ratings
  // unchanged.
  ratings_[game.home] += gain;
  ratings_[game.visitor] -= gain;
  return rated;
}

// Works on a copy and leaves the flags alone, so a later Play still reverts the team itself.
Ratings RatingModel::ForNext1992Games() const {
  Ratings next = ratings_;
  for (TeamIndex team = 1; team <= kTeamCount; ++team)
    if (!played_1992_[team]) next[team] = RevertedRating(next[team]);
  return next;
}

std::vector<RatedGame> RateGames(const std::vector<EloGame>& games, const Ratings& start) {
  RatingModel model(start);
  std::vector<RatedGame> rated;
  rated.reserve(games.size());
  for (const EloGame& game : games) rated.push_back(model.Play(game));
  return rated;
}

Ratings RatingsBeforeWeek(const std::vector<EloGame>& games, const Ratings& start, int week) {
  const std::int32_t first_day = FirstDayOfWeek(games, week);
  RatingModel model(start);
  for (const EloGame& game : games)
    if (game.season == kPreviousSeasonYear || game.date < first_day) model.Play(game);
  return model.ForNext1992Games();
}

Ratings RatingsAtEndOf1991(const std::vector<EloGame>& games, const Ratings& start) {
  RatingModel model(start);
  for (const EloGame& game : games)
    if (game.season == kPreviousSeasonYear) model.Play(game);
  return model.Current();
}

RatedGame RatingsViewOfGame(const std::vector<EloGame>& games, const Ratings& start, int week,
                            TeamIndex visitor, TeamIndex home) {
  for (const RatedGame& rated : RateGames(games, start)) {
    const EloGame& g = rated.game;
    // The list holds both seasons, so the season must match too: the same pairing may occur in the
    // same week of 1991.
    if (g.season == kRealSeasonYear && g.week == week && g.visitor == visitor && g.home == home) {
      RatedGame view = rated;
      view.pick = Pick::NoPlay;
      return view;
    }
  }
  // Play-off weeks are capped to the week after the regular season, so no play-off result enters.
  // The view built below keeps date, scores and spread at 0.
  const Ratings ratings = RatingsBeforeWeek(games, start, std::min(week, kRegularSeasonWeeks + 1));
  RatedGame view;
  view.game.season = kRealSeasonYear;
  view.game.week = week;
  view.game.visitor = visitor;
  view.game.home = home;
  view.game.neutral_site = week == kSuperBowlWeek;
  // A team outside the league (a damaged schedule) has no rating of its own.
  view.visitor_rating = LeagueTeam(visitor) ? ratings[visitor] : kStartRating;
  view.home_rating = LeagueTeam(home) ? ratings[home] : kStartRating;
  view.home_margin =
      ExpectedHomeMargin(RatingEdge(view.home_rating, view.visitor_rating, view.game.neutral_site));
  return view;
}

}  // namespace sss
