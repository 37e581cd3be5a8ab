#pragma once
// Calendar dates with the century kept, and the YYMMDD numbers and
// "MM/DD/YY" texts the files and screens use.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sss {

struct CalendarDate {
  int year = 1992;  // full year
  int month = 1;
  int day = 1;

  // YYMMDD as stored (two-digit year); years 00..99 read as 1900..1999.
  static CalendarDate FromYymmdd(std::int32_t yymmdd);
  // The day an "MM/DD/YY" text names (years as FromYymmdd); nothing when the
  // text is not in that form or names no real day.
  static std::optional<CalendarDate> FromText(std::string_view text);
  // A YYMMDD as the files hold it, a real; one that is no such number (a
  // damaged file) gives a date that matches no day.
  static CalendarDate FromStoredYymmdd(double yymmdd);
  std::int32_t Yymmdd() const;
  std::string Text() const;      // "MM/DD/YY"
  std::string IsoText() const;   // "YYYY-MM-DD", as the data tables write dates
  CalendarDate NextDay() const;  // real calendar arithmetic
  bool Valid() const;
  auto operator<=>(const CalendarDate&) const = default;
};

}  // namespace sss
