// The rules behind the questions and the summary, case by case.
#include <gtest/gtest.h>

#include "analysis/betting.h"
#include "analysis/game_questions.h"
#include "analysis/history.h"
#include "season/calendar.h"

namespace sss {
namespace {

// Twice the value must be a whole number and its size at most 21.5: 3.25 fails the first test
// (6.5), 22 the second, and 21.5 passes both on either side of zero.
TEST(SpreadAccepted, WholeAndHalfPointsUpTo21AndAHalf) {
  const struct {
    float value;
    bool accepted;
  } cases[] = {{0, true},     {3, true},      {-3, true},     {3.5f, true},    {0.5f, true},
               {-0.5f, true}, {21.5f, true},  {-21.5f, true}, {21, true},      {22, false},
               {-22, false},  {3.25f, false}, {7.3f, false},  {-6.75f, false}, {0.1f, false}};
  for (const auto& c : cases) EXPECT_EQ(SpreadAccepted(c.value), c.accepted) << c.value;
}

TEST(HomeFieldFromEntry, DefaultsZeroAndTheLimit) {
  const std::optional<std::int16_t> none;
  EXPECT_EQ(HomeFieldFromEntry("", none), 3);
  EXPECT_EQ(HomeFieldFromEntry("0", none), 0);
  EXPECT_EQ(HomeFieldFromEntry("00", none), 0);
  EXPECT_EQ(HomeFieldFromEntry("10", none), 10);
  EXPECT_EQ(HomeFieldFromEntry("7", none), 7);
  EXPECT_EQ(HomeFieldFromEntry("11", none), std::nullopt);
  EXPECT_EQ(HomeFieldFromEntry("99", none), std::nullopt);
}

TEST(HomeFieldFromEntry, StoredAdvantageIsTheDefaultInTheRerun) {
  const std::optional<std::int16_t> stored = 4;
  EXPECT_EQ(HomeFieldFromEntry("", stored), 4);
  // Two zeros count as no answer here and give the stored 4, though the same entry gives 0 when
  // nothing is stored. A single 0 is a real zero in both cases.
  EXPECT_EQ(HomeFieldFromEntry("00", stored), 4);
  EXPECT_EQ(HomeFieldFromEntry("0", stored), 0);
  EXPECT_EQ(HomeFieldFromEntry("2", stored), 2);
  EXPECT_EQ(HomeFieldFromEntry("11", stored), std::nullopt);
  // A stored advantage above the limit is no default.
  EXPECT_EQ(HomeFieldFromEntry("", std::optional<std::int16_t>(12)), std::nullopt);
}

// The text is right-aligned to eight characters: $50 gets five blanks, $100,000 fills the width
// exactly, and $1,399,986 runs to ten rather than lose digits.
TEST(SummaryMoney, FitsTheFieldAndStaysWholeAbove) {
  EXPECT_EQ(SummaryMoney(0), "      $0");
  EXPECT_EQ(SummaryMoney(50), "     $50");
  EXPECT_EQ(SummaryMoney(1500), "  $1,500");
  EXPECT_EQ(SummaryMoney(99999), " $99,999");
  EXPECT_EQ(SummaryMoney(100000), "$100,000");
  EXPECT_EQ(SummaryMoney(1399986), "$1,399,986");
}

// Pairs such as 14 and 15, or 224 and 225, are the last game of one week and the first of the
// next, where an off-by-one would show.
TEST(PreviousSeasonWeekOfGame, WeekBoundaries) {
  const struct {
    int game, week;
  } cases[] = {{1, 1},    {14, 1},   {15, 2},   {68, 5},   {69, 6},   {91, 7},
               {182, 14}, {183, 15}, {224, 17}, {225, 18}, {233, 20}, {235, 21}};
  for (const auto& c : cases) EXPECT_EQ(PreviousSeasonWeekOfGame(c.game), c.week) << c.game;
}

}  // namespace
}  // namespace sss
