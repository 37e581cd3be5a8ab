/*
 * Converts dates between full years, YYMMDD numbers and screen or table texts, and steps from one
 * day to the next. Two-digit years are read as 19yy throughout. FromYymmdd splits its number
 * unchecked, so a date made from one may name no real day until Valid says so; FromText makes that
 * check itself.
 */
#include "season/dates.h"

#include <cstdio>
#include <cstdlib>

#include "season/number_form.h"

namespace sss {
namespace {

bool LeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1..12, since it indexes the table; Valid tests it first and relies on && to
// stop there.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && LeapYear(year)) return 29;
  return kDays[month - 1];
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int TwoDigits(std::string_view text, std::size_t at) {
  return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

}  // namespace

std::optional<CalendarDate> CalendarDate::FromText(std::string_view text) {
  if (text.size() != 8 || text[2] != '/' || text[5] != '/') return std::nullopt;
  for (std::size_t at : {0, 1, 3, 4, 6, 7})
    if (!IsDigit(text[at])) return std::nullopt;
  // "09/06/92" becomes year 1992, month 9, day 6; "02/30/92" passes the form checks but fails
  // Valid.
  const CalendarDate date{1900 + TwoDigits(text, 6), TwoDigits(text, 0), TwoDigits(text, 3)};
  if (!date.Valid()) return std::nullopt;
  return date;
}

CalendarDate CalendarDate::FromYymmdd(std::int32_t yymmdd) {
  CalendarDate date;
  date.year = 1900 + yymmdd / 10000;
  date.month = yymmdd / 100 % 100;
  date.day = yymmdd % 100;
  return date;
}

CalendarDate CalendarDate::FromStoredYymmdd(double yymmdd) {
  constexpr std::int32_t kLargestYymmdd = 999999;
  // The fallback 0 splits into month 0 and day 0, which no real date has.
  return FromYymmdd(WholeWithin(yymmdd, 0, kLargestYymmdd).value_or(0));
}

std::int32_t CalendarDate::Yymmdd() const { return year % 100 * 10000 + month * 100 + day; }

std::string CalendarDate::Text() const {
  char text[16];
  // The remainders hold each part to two digits, so even a damaged date keeps the eight-character
  // form.
  std::snprintf(text, sizeof text, "%02d/%02d/%02d", std::abs(month % 100), std::abs(day % 100),
                std::abs(year % 100));
  return text;
}

std::string CalendarDate::IsoText() const {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

bool CalendarDate::Valid() const {
  return month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

CalendarDate CalendarDate::NextDay() const {
  CalendarDate next = *this;
  // A date that names no real day has no calendar successor; count on.
  if (!Valid() || day < DaysInMonth(year, month)) {
    ++next.day;
    return next;
  }
  next.day = 1;
  // December 31, 1992 reaches month 13 here and becomes January 1, 1993.
  if (++next.month > 12) {
    next.month = 1;
    ++next.year;
  }
  return next;
}

}  // namespace sss
