/*
 * Fits power ratings by least squares: each game adds its equation to one symmetric system with a
 * row per team, which is then solved directly. The 1991 games are solved first, and their
 * scaled-down solution becomes the prior toward which the 1992 systems are pulled.
 * LeastSquaresGames solves anew for each day in a single pass, so it needs the games in play
 * order; LeastSquaresBeforeWeek selects by date instead. LeastSquaresViewOfGame looks for the real
 * game in the former and falls back on the latter.
 */
#include "forecast/least_squares.h"

#include <cmath>

namespace sss {
namespace {

constexpr std::size_t kTeams = kTeamCount;
using Matrix = std::array<std::array<double, kTeams>, kTeams>;
using Vector = std::array<double, kTeams>;

// Teams count from 1 and matrix rows from 0. Team 0 would wrap to a huge index, so only league
// teams may be passed.
std::size_t Slot(TeamIndex team) { return static_cast<std::size_t>(team - 1); }

bool RegularSeason1992(const EloGame& g) {
  return g.season == kRealSeasonYear && g.week <= kRegularSeasonWeeks;
}

// The normal equations of the sum of squared errors: A r = b.
struct NormalEquations {
  Matrix a{};
  Vector b{};

  // A 24-17 home win with a home field of 3 leaves a margin of 4: b gains 4 for the home team and
  // loses 4 for the visitor. Each row of A sums to 0, so A alone is singular; a caller must add a
  // term to the diagonal before solving.
  void Add(const EloGame& g, double home_field) {
    const std::size_t h = Slot(g.home), v = Slot(g.visitor);
    const double margin = g.home_score - g.visitor_score - (g.neutral_site ? 0 : home_field);
    a[h][h] += 1;
    a[v][v] += 1;
    a[h][v] -= 1;
    a[v][h] -= 1;
    b[h] += margin;
    b[v] -= margin;
  }
};

// Solves a symmetric positive definite system by Cholesky's method.
Vector SolvePositiveDefinite(Matrix a, Vector b) {
  // Column by column, the lower triangle of a becomes the factor L with A = L L^T. The upper
  // triangle keeps its old entries and is not read, neither here nor in the two substitutions
  // below.
  for (std::size_t j = 0; j < kTeams; ++j) {
    for (std::size_t k = 0; k < j; ++k) a[j][j] -= a[j][k] * a[j][k];
    // The value under the root is positive only for a positive definite matrix; otherwise a NaN or
    // a division by zero would spread through the whole result.
    a[j][j] = std::sqrt(a[j][j]);
    for (std::size_t i = j + 1; i < kTeams; ++i) {
      for (std::size_t k = 0; k < j; ++k) a[i][j] -= a[i][k] * a[j][k];
      a[i][j] /= a[j][j];
    }
  }
  // Forward substitution solves L y = b, overwriting b with y from the first row down.
  for (std::size_t i = 0; i < kTeams; ++i) {
    for (std::size_t k = 0; k < i; ++k) b[i] -= a[i][k] * b[k];
    b[i] /= a[i][i];
  }
  // Back substitution solves L^T r = y, reading L by column as its transpose. The test comes
  // before the decrement, so the unsigned index reaches 0 without wrapping.
  for (std::size_t i = kTeams; i-- > 0;) {
    for (std::size_t k = i + 1; k < kTeams; ++k) b[i] -= a[k][i] * b[k];
    b[i] /= a[i][i];
  }
  return b;
}

Ratings AsRatings(const Vector& r) {
  Ratings ratings{};
  for (TeamIndex team = 1; team <= kTeamCount; ++team) ratings[team] = r[Slot(team)];
  return ratings;
}

// The ratings that the pull draws toward the prior: (A + pull I) r = b + pull p.
Ratings SolvePulled(NormalEquations e, const Ratings& prior) {
  // The pull on the diagonal makes the system solvable even with no games, when 2 r = 2 p gives
  // back the prior itself. e is a copy, so the caller's running sums stay free of the pull.
  for (std::size_t t = 0; t < kTeams; ++t) {
    e.a[t][t] += kLeastSquaresPull;
    e.b[t] += kLeastSquaresPull * prior[t + 1];
  }
  return AsRatings(SolvePositiveDefinite(e.a, e.b));
}

Ratings Prior(const std::vector<EloGame>& games, double home_field) {
  Ratings prior = LeastSquares1991(games, home_field);
  for (double& r : prior) r *= kLeastSquaresPriorShare;
  return prior;
}

NormalEquations GamesBefore(const std::vector<EloGame>& games, double home_field,
                            std::int32_t day) {
  NormalEquations e;
  // The day itself is excluded, so games of the same day have no influence on each other's
  // ratings.
  for (const EloGame& g : games)
    if (RegularSeason1992(g) && g.date < day) e.Add(g, home_field);
  return e;
}

RatedGame Rated(const EloGame& g, const Ratings& ratings, double home_field) {
  RatedGame rated{g, ratings[g.visitor], ratings[g.home], 0, Pick::NoPlay};
  rated.home_margin = rated.home_rating - rated.visitor_rating + (g.neutral_site ? 0 : home_field);
  rated.pick = RatingsPick(rated.home_margin, g.home_spread_tenths);
  return rated;
}

}  // namespace

Ratings LeastSquares1991(const std::vector<EloGame>& games, double home_field) {
  NormalEquations e;
  for (const EloGame& g : games)
    if (g.season == kPreviousSeasonYear) e.Add(g, home_field);
  // The sum alone fixes the ratings only up to a common shift: adding the
  // square of their sum fixes the mean at 0, and a hair of pull keeps the
  // system solvable should a damaged file leave a team without games.
  constexpr double kHair = 1e-9;
  for (std::size_t i = 0; i < kTeams; ++i) {
    for (std::size_t j = 0; j < kTeams; ++j) e.a[i][j] += 1;
    e.a[i][i] += kHair;
  }
  Ratings ratings = AsRatings(SolvePositiveDefinite(e.a, e.b));
  // Every game adds to b what it also subtracts, so the exact solution already sums to 0; this
  // removes only what rounding leaves.
  double mean = 0;
  for (TeamIndex team = 1; team <= kTeamCount; ++team) mean += ratings[team] / kTeamCount;
  for (TeamIndex team = 1; team <= kTeamCount; ++team) ratings[team] -= mean;
  return ratings;
}

std::vector<RatedGame> LeastSquaresGames(const std::vector<EloGame>& games, double home_field) {
  const Ratings prior = Prior(games, home_field);
  // Holds finished days only. The current day's games wait in today, as pointers into games, until
  // a later date shows up.
  NormalEquations before;
  std::vector<const EloGame*> today;
  Ratings ratings = prior;
  std::vector<RatedGame> rated;
  for (const EloGame& g : games) {
    if (!RegularSeason1992(g)) continue;
    // The first game also enters here and solves an empty system, which yields the prior. After
    // that there is one solve per day, which holds only if games of one day stand together.
    if (today.empty() || today.front()->date != g.date) {
      for (const EloGame* played : today) before.Add(*played, home_field);
      today.clear();
      ratings = SolvePulled(before, prior);
    }
    today.push_back(&g);
    rated.push_back(Rated(g, ratings, home_field));
  }
  return rated;
}

Ratings LeastSquaresBeforeWeek(const std::vector<EloGame>& games, double home_field, int week) {
  return SolvePulled(GamesBefore(games, home_field, FirstDayOfWeek(games, week)),
                     Prior(games, home_field));
}

RatedGame LeastSquaresViewOfGame(const std::vector<EloGame>& games, double home_field, int week,
                                 TeamIndex visitor, TeamIndex home) {
  for (const RatedGame& rated : LeastSquaresGames(games, home_field)) {
    const EloGame& g = rated.game;
    if (g.week == week && g.visitor == visitor && g.home == home) {
      RatedGame view = rated;
      view.pick = Pick::NoPlay;
      return view;
    }
  }
  // Play-off weeks 18 to 21 are all capped to 18, for which FirstDayOfWeek gives a day later than
  // any game, so the whole regular season counts.
  const Ratings ratings =
      LeastSquaresBeforeWeek(games, home_field, std::min(week, kRegularSeasonWeeks + 1));
  EloGame game;
  game.season = kRealSeasonYear;
  game.week = week;
  game.visitor = visitor;
  game.home = home;
  game.neutral_site = week == kSuperBowlWeek;
  RatedGame view;
  view.game = game;
  // A team outside the league (a damaged schedule) is rated as the average team.
  view.visitor_rating = LeagueTeam(visitor) ? ratings[visitor] : 0;
  view.home_rating = LeagueTeam(home) ? ratings[home] : 0;
  view.home_margin = view.home_rating - view.visitor_rating + (game.neutral_site ? 0 : home_field);
  return view;
}

}  // namespace sss
