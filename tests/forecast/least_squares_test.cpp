// The least-squares ratings on a small league solved by hand, and the rule
// that a game sees only the games of the days before it.
#include "forecast/least_squares.h"

#include <gtest/gtest.h>

namespace sss {
namespace {

constexpr TeamIndex kA = 1, kB = 2, kC = 3;
constexpr double kHomeField = 3;

EloGame Game(int season, int week, std::int32_t date, TeamIndex visitor, TeamIndex home,
             int visitor_score, int home_score, bool neutral_site = false) {
  EloGame g;
  g.season = season;
  g.week = week;
  g.date = date;
  g.visitor = visitor;
  g.home = home;
  g.visitor_score = static_cast<std::int16_t>(visitor_score);
  g.home_score = static_cast<std::int16_t>(home_score);
  g.neutral_site = neutral_site;
  return g;
}

// 1991, the home field taken off each margin: A - B = 4 and (neutral, no
// home field) A - B = 10, B - C = 3, C - A = -7. With u = A - B, w = B - C the
// squares are least at 3u + w = 21, u + 2w = 10: u = 6.4, w = 1.8, and with a
// mean of 0 over the 28 teams A = 73/15, B = -23/15, C = -50/15.
std::vector<EloGame> League1991() {
  return {Game(1991, 1, 910901, kB, kA, 3, 10), Game(1991, 2, 910908, kC, kB, 14, 20),
          Game(1991, 3, 910915, kA, kC, 14, 10),
          Game(1991, 21, 920126, kB, kA, 7, 17, /*neutral_site=*/true)};
}

TEST(LeastSquares, ASmallLeagueSolvedByHand) {
  const Ratings r = LeastSquares1991(League1991(), kHomeField);
  EXPECT_NEAR(r[kA], 73.0 / 15, 1e-6);
  EXPECT_NEAR(r[kB], -23.0 / 15, 1e-6);
  EXPECT_NEAR(r[kC], -50.0 / 15, 1e-6);
  for (TeamIndex team = 4; team <= kTeamCount; ++team) EXPECT_NEAR(r[team], 0, 1e-6) << team;
}

// 1992: A wins 20-17 at B on the first day, then C plays at A.
// The prior is two thirds of 1991: A 146/45, B -46/45, C -100/45.
// - The first game sees no 1992 game: -46/45 - 146/45 + 3 = -19/15.
// - C at A on the same day sees none either: 146/45 + 100/45 + 3 = 381/45.
// - C at A a day later sees A's win by 3 at B (the home margin less the home
//   field, -6): the pull of 2 on each side gives B - A = (p_B - p_A - 6) / 2
//   = -77/15, A moving up 13/30 from its prior: 331/90 + 200/90 + 3 = 8.9.
TEST(LeastSquares, EachGameSeesOnlyTheDaysBeforeIt) {
  struct Case {
    const char* what;
    std::int32_t second_day;
    double second_margin;
    Pick second_pick;
  };
  const Case cases[] = {
      {"the same day", 920906, 381.0 / 45, Pick::Visitor},
      {"the next day", 920907, 8.9, Pick::Home},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<EloGame> games = League1991();
    games.push_back(Game(1992, 1, 920906, kA, kB, 20, 17));
    EloGame second = Game(1992, 2, c.second_day, kC, kA, 10, 24);
    second.home_spread_tenths = -85;  // the line: A by 8.5
    games.push_back(second);
    const std::vector<RatedGame> rated = LeastSquaresGames(games, kHomeField);
    ASSERT_EQ(rated.size(), 2u);
    EXPECT_NEAR(rated[0].home_margin, -19.0 / 15, 1e-6);
    EXPECT_NEAR(rated[0].home_rating, -46.0 / 45, 1e-6);
    EXPECT_NEAR(rated[1].home_margin, c.second_margin, 1e-6);
    EXPECT_EQ(rated[1].pick, c.second_pick);
  }
}

TEST(LeastSquares, TheRatingsAWeekBeginsWithKeepToTheRegularSeason) {
  std::vector<EloGame> games = League1991();
  games.push_back(Game(1992, 1, 920906, kA, kB, 20, 17));
  games.push_back(Game(1992, 2, 920913, kC, kA, 10, 24));
  const Ratings week2 = LeastSquaresBeforeWeek(games, kHomeField, 2);
  EXPECT_NEAR(week2[kA], 331.0 / 90, 1e-6);
  EXPECT_NEAR(week2[kC], -100.0 / 45, 1e-6);
  const Ratings after = LeastSquaresBeforeWeek(games, kHomeField, kRegularSeasonWeeks + 1);
  // A play-off game of 1992 moves nothing.
  games.push_back(Game(1992, 19, 930109, kA, kC, 0, 50));
  const Ratings with_playoff = LeastSquaresBeforeWeek(games, kHomeField, kRegularSeasonWeeks + 1);
  for (TeamIndex team = 1; team <= kTeamCount; ++team)
    EXPECT_DOUBLE_EQ(with_playoff[team], after[team]) << team;
  EXPECT_EQ(LeastSquaresGames(games, kHomeField).size(), 2u);
  // The Super Bowl's view has no home field.
  const RatedGame final_game = LeastSquaresViewOfGame(games, kHomeField, 21, kC, kA);
  EXPECT_NEAR(final_game.home_margin, after[kA] - after[kC], 1e-9);
}

}  // namespace
}  // namespace sss
