/*
 * Pins down the calendar date value: its yymmdd number, its MM/DD/YY text, the step to the next
 * day, the validity check, parsing and ordering. The number and the text hold two digits of the
 * year, so a test that needs a year outside the 1900s builds the date from its three fields. No
 * test touches a file or shares state with another.
 */
#include "season/dates.h"

#include <gtest/gtest.h>

namespace sss {
namespace {

TEST(CalendarDate, ReadsAndWritesYymmdd) {
  const CalendarDate d = CalendarDate::FromYymmdd(920906);
  EXPECT_EQ(d.year, 1992);
  EXPECT_EQ(d.month, 9);
  EXPECT_EQ(d.day, 6);
  EXPECT_EQ(d.Yymmdd(), 920906);
  EXPECT_EQ(d.Text(), "09/06/92");
  EXPECT_EQ(CalendarDate::FromYymmdd(930103).Text(), "01/03/93");
  EXPECT_EQ(CalendarDate::FromYymmdd(10101).year, 1901);  // two-digit years are 19xx
  // Writing drops the century: 2001 leaves 01, so the number is 1 * 10000 + 2 * 100 + 3 = 10203,
  // and reading it back would give 1901.
  EXPECT_EQ((CalendarDate{2001, 2, 3}.Yymmdd()), 10203);
  EXPECT_EQ((CalendarDate{2001, 2, 3}.Text()), "02/03/01");
}

TEST(CalendarDate, NextDayFollowsTheCalendar) {
  const struct {
    std::int32_t date;
    std::int32_t next;
  } cases[] = {
      {920906, 920907},                    // a Sunday's Monday
      {921129, 921130}, {921130, 921201},  // the end of a 30-day month
      {921231, 930101},                    // the end of the year
      {920131, 920201}, {920228, 920229},  // 1992 is a leap year
      {920229, 920301}, {930228, 930301},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CalendarDate::FromYymmdd(c.date).NextDay(), CalendarDate::FromYymmdd(c.next))
        << c.date;
  EXPECT_EQ((CalendarDate{2000, 2, 28}.NextDay()), (CalendarDate{2000, 2, 29}));  // leap century
  EXPECT_EQ((CalendarDate{1900, 2, 28}.NextDay()), (CalendarDate{1900, 3, 1}));   // not leap
  EXPECT_EQ((CalendarDate{1999, 12, 31}.NextDay()), (CalendarDate{2000, 1, 1}));
}

TEST(CalendarDate, Validity) {
  // FromYymmdd splits any of these numbers without refusing it, so a caller with unchecked input
  // has to ask Valid afterwards.
  EXPECT_TRUE(CalendarDate::FromYymmdd(920229).Valid());
  EXPECT_FALSE(CalendarDate::FromYymmdd(930229).Valid());
  EXPECT_FALSE(CalendarDate::FromYymmdd(921132).Valid());
  EXPECT_FALSE(CalendarDate::FromYymmdd(921301).Valid());
  EXPECT_FALSE(CalendarDate::FromYymmdd(920000).Valid());
  EXPECT_FALSE(CalendarDate::FromYymmdd(0).Valid());
}

TEST(CalendarDate, FromTextTakesOnlyARealDayInMmDdYy) {
  EXPECT_EQ(CalendarDate::FromText("09/20/92"), (CalendarDate{1992, 9, 20}));
  EXPECT_EQ(CalendarDate::FromText("01/31/93"), (CalendarDate{1993, 1, 31}));
  EXPECT_EQ(CalendarDate::FromText("02/29/92"), (CalendarDate{1992, 2, 29}));
  // "9/20/92 ", "09/20/9 " and " 9/20/92" have the right eight characters, so a length check alone
  // would let them through; the digits and slashes must also stand in their places.
  for (const char* text : {"MM/DD/YY", "02/29/93", "13/01/92", "00/10/92", "09/00/92", "09-20-92",
                           "9/20/92 ", "09/20/9 ", "09/20/923", "", " 9/20/92"})
    EXPECT_FALSE(CalendarDate::FromText(text).has_value()) << '"' << text << '"';
}

TEST(CalendarDate, OrderKeepsTheCentury) {
  EXPECT_LT(CalendarDate::FromYymmdd(921231), CalendarDate::FromYymmdd(930101));
  EXPECT_LT(CalendarDate::FromYymmdd(920906), CalendarDate::FromYymmdd(920913));
  EXPECT_LT((CalendarDate{1999, 12, 31}), (CalendarDate{2000, 1, 1}));  // though 991231 > 000101
  EXPECT_EQ(CalendarDate::FromYymmdd(920906), (CalendarDate{1992, 9, 6}));
}

}  // namespace
}  // namespace sss
