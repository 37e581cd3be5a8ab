// How sure one season can be of a record: the Wilson score interval of its
// win percentage and the chance of doing as well with no skill, against
// values worked out independently (exact binomial sums in rational numbers).
#include <gtest/gtest.h>

#include "forecast/backtest.h"

namespace sss {
namespace {

struct Worked {
  int won, lost;
  double low, high;            // per cent
  double chance_10, chance_0;  // at 11/21 and at 1/2
};

constexpr Worked kWorked[] = {
    {68, 80, 38.1211789559, 53.9758411278, 0.950438750206, 0.857391656409},
    {111, 110, 43.6869283894, 56.7578294435, 0.760872417026, 0.5},
    {124, 97, 49.5168327768, 62.4916287117, 0.148625006283, 0.0400323624101},
    {10, 0, 72.2467196974, 100, 0.00155501257083, 0.0009765625},
    {0, 7, 0, 35.4330438676, 1, 1},
    {1, 0, 20.6549311792, 100, 0.52380952381, 0.5},
};

TEST(RecordUncertainty, IntervalAndChanceAgainstWorkedValues) {
  for (const Worked& w : kWorked) {
    SCOPED_TRACE(std::to_string(w.won) + "-" + std::to_string(w.lost));
    const auto interval = WilsonInterval95(w.won, w.lost);
    ASSERT_TRUE(interval.has_value());
    EXPECT_NEAR(interval->low, w.low, 1e-8);
    EXPECT_NEAR(interval->high, w.high, 1e-8);
    EXPECT_NEAR(ChanceWithoutSkill(w.won, w.lost, 10), w.chance_10, 1e-10);
    EXPECT_NEAR(ChanceWithoutSkill(w.won, w.lost, 0), w.chance_0, 1e-10);
  }
}

TEST(RecordUncertainty, NothingDecided) {
  EXPECT_FALSE(WilsonInterval95(0, 0).has_value());
  EXPECT_EQ(ChanceWithoutSkill(0, 0, 10), 1);
}

}  // namespace
}  // namespace sss
