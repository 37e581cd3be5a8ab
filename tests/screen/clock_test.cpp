/*
 * Checks the on-screen clock by letting the headless machine's ticks pass and reading the text on
 * the page. StartAt builds a new machine at a chosen time, ShowClock puts the clock at a cell, and
 * Shown reads that place back. The first text is one second ahead of the start time, and every 18
 * ticks add a second until StopClock.
 */
#include <gtest/gtest.h>

#include "tests/screen/kit_fixture.h"

namespace sss::testing {
namespace {

class ClockTest : public KitTest {
 protected:
  void StartAt(int hour, int minute, int second) {
    SystemClock clock;
    clock.hour = hour;
    clock.minute = minute;
    clock.second = second;
    StartMachine(true, clock);
  }
  std::string Shown() { return Text(23, 68, 11); }
};

TEST_F(ClockTest, SwitchedOnAt115959ItShowsNoonAtOnce) {
  StartAt(11, 59, 59);
  Locate(5, 6);
  Color(14, 1);
  // The text fills 11 cells, columns 68 to 78, so column 79 must stay blank.
  ShowClock(23, 68, AttrCode(15));
  EXPECT_EQ(Shown(), "12:00:00 pm");
  EXPECT_EQ(Attr(23, 68), 15);
  EXPECT_EQ(Attr(23, 78), 15);
  EXPECT_EQ(Text(23, 79, 1), " ");
  WaitTicks(17);
  EXPECT_EQ(Shown(), "12:00:00 pm");
  WaitTicks(1);
  EXPECT_EQ(Shown(), "12:00:01 pm");
  // The interrupted program's cursor and colour are left alone.
  EXPECT_EQ(CursorRow(), 5);
  EXPECT_EQ(CursorColumn(), 6);
  EXPECT_EQ(ConsoleAttr().Code(), 30);
}

// An idle program need wake only when the shown time changes.
TEST_F(ClockTest, TheNextChangeIsDueWhenTheSecondTurns) {
  StartAt(10, 0, 0);
  EXPECT_EQ(Machine().TicksToTimedChange(), 0) << "nothing timed yet";
  ShowClock(23, 68, AttrCode(15));
  EXPECT_EQ(Machine().TicksToTimedChange(), 18);
  WaitTicks(5);
  EXPECT_EQ(Machine().TicksToTimedChange(), 13);
  WaitTicks(13);
  EXPECT_EQ(Shown(), "10:00:02 am");
  EXPECT_EQ(Machine().TicksToTimedChange(), 18);
  StopClock();
  EXPECT_EQ(Machine().TicksToTimedChange(), 0);
}

TEST_F(ClockTest, PastMidnightTheHoursGoOnCountingAndShowAm) {
  StartAt(23, 59, 59);
  ShowClock(23, 68, AttrCode(15));
  EXPECT_EQ(Shown(), "12:00:00 am");
  // One hour by the clock's own count of 18 ticks to a second.
  WaitTicks(18 * 3600);
  EXPECT_EQ(Shown(), "01:00:00 am");
}

TEST_F(ClockTest, MorningAndAfternoonHours) {
  StartAt(0, 0, 0);
  ShowClock(23, 68, AttrCode(15));
  EXPECT_EQ(Shown(), "12:00:01 am");
  StartAt(15, 7, 44);
  ShowClock(23, 68, AttrCode(15));
  EXPECT_EQ(Shown(), "03:07:45 pm");
}

TEST_F(ClockTest, SwitchingOnTwiceCountsOnceAndMovesTheClock) {
  StartAt(10, 0, 0);
  ShowClock(23, 68, AttrCode(15));
  // The second call must not add a second of its own: the time is still 10:00:01.
  ShowClock(1, 2, AttrCode(0x4E));
  EXPECT_EQ(Text(1, 2, 11), "10:00:01 am");
  EXPECT_EQ(Attr(1, 2), 0x4E);
  WaitTicks(18);
  EXPECT_EQ(Text(1, 2, 11), "10:00:02 am");
  EXPECT_EQ(Shown(), "10:00:01 am");  // the old place is no longer written
}

TEST_F(ClockTest, SwitchedOffTheTextStaysAndStops) {
  StartAt(10, 0, 0);
  ShowClock(23, 68, AttrCode(15));
  StopClock();
  StopClock();
  WaitTicks(40);
  EXPECT_EQ(Shown(), "10:00:01 am");
}

TEST_F(ClockTest, SwitchingOnAgainRereadsTheTime) {
  StartAt(10, 0, 0);
  ShowClock(23, 68, AttrCode(15));
  StopClock();
  // At the PC timer's roughly 18.2 ticks a second this is about 120.8 seconds, so the time read is
  // 10:02:00 and the text one second on. Counting 18 ticks a second would give 122.
  WaitTicks(2200);  // just over two minutes of the machine's time
  ShowClock(23, 68, AttrCode(15));
  EXPECT_EQ(Shown(), "10:02:01 am");
}

}  // namespace
}  // namespace sss::testing
