// The week's slate follows the one pick rule: the plays listed at the week's
// end and the stored spread's side come from PickFor, as the pick box and
// the play code do.
#include "forecast/week_slate.h"

#include <gtest/gtest.h>

#include <cmath>

#include "forecast/predict.h"

namespace sss {
namespace {

GameInput Game(float home_margin) {
  GameInput game;
  game.VisitorName = "Dallas";
  game.HomeName = "GIANTS";
  game.HomeMargin = home_margin;
  return game;
}

TEST(RecordPickTest, PlaysAndStoredSpreadFollowThePickRule) {
  // Margins 8 and 7, as the forecast of a game leaves them.
  const struct {
    float home_margin;
    const char* play_team;  // nullptr: no play
    float stored_spread;
  } cases[] = {{3, "GIANTS", -3}, {7, nullptr, -7}, {8.5f, "Dallas", 8.5f}, {0, "GIANTS", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.home_margin);
    const GameInput game = Game(c.home_margin);
    WeekSlate slate;
    WeekGame entry;
    RecordPick(slate, entry, game, PickFor(8, 7, c.home_margin));
    EXPECT_EQ(entry.Spread, c.stored_spread);
    EXPECT_FALSE(std::signbit(entry.Spread) && entry.Spread == 0) << "no -0 to print";
    if (!c.play_team) {
      EXPECT_TRUE(slate.Plays.empty());
      continue;
    }
    ASSERT_EQ(slate.Plays.size(), 1u);
    EXPECT_EQ(slate.Plays[0].PlayTeamName, c.play_team);
    EXPECT_EQ(slate.Plays[0].PlayLine, c.stored_spread);
  }
}

}  // namespace
}  // namespace sss
