#pragma once
// A third opinion beside the forecast and the Elo model: least-squares power
// ratings. Before each 1992 regular-season game every team's rating r solves
//   min over r of  sum (m_g - (r_home - r_visitor + H))^2 + pull * sum_t (r_t - p_t)^2
// over the 1992 regular-season games played before that game's day, m_g the
// real home margin, the prior p_t two thirds of the team's rating over all of
// 1991 (the same sum with no pull, the Super Bowl at a neutral site, centred
// to a mean of 0). Pure arithmetic: 28 normal equations solved directly.
#include <vector>

#include "forecast/ratings.h"

namespace sss {

inline constexpr double kLeastSquaresPull = 2;              // the pull toward the prior
inline constexpr double kLeastSquaresPriorShare = 2.0 / 3;  // of the 1991 rating
// The home field in points where no other is given, as the backtest's.
inline constexpr int kLeastSquaresHomeField = 3;

// The ratings over every 1991 game in `games`, in points, mean 0.
Ratings LeastSquares1991(const std::vector<EloGame>& games, double home_field);

// Each 1992 regular-season game of `games` (in the order played) on the
// ratings solved over the games before its day; its expected margin is
// r_home - r_visitor + H, its pick the rating model's rule.
std::vector<RatedGame> LeastSquaresGames(const std::vector<EloGame>& games, double home_field);

// The ratings with which week 1..17 of 1992 begins (over the games played
// before that week's first day), or after the regular season (week 18).
Ratings LeastSquaresBeforeWeek(const std::vector<EloGame>& games, double home_field, int week);

// The view of a game of week 1..21 of 1992 between the two teams, as
// RatingsViewOfGame gives the rating model's: the real game's own when it is
// one of the regular season's, otherwise the ratings with which the week
// begins (the play-offs: those after the regular season, the Super Bowl of
// week 21 with no home field). No pick.
RatedGame LeastSquaresViewOfGame(const std::vector<EloGame>& games, double home_field, int week,
                                 TeamIndex visitor, TeamIndex home);

}  // namespace sss
