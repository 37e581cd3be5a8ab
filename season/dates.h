#pragma once
// Calendar dates with the century kept, and the YYMMDD numbers and
// "MM/DD/YY" texts the files and screens use.
#include <cstdint>
#include <string>

namespace sss {

struct CalendarDate {
  int year = 1992;  // full year
  int month = 1;
  int day = 1;

  // YYMMDD as stored (two-digit year); years 00..99 read as 1900..1999.
  static CalendarDate FromYymmdd(std::int32_t yymmdd);
  std::int32_t Yymmdd() const;
  std::string Text() const;      // "MM/DD/YY"
  CalendarDate NextDay() const;  // real calendar arithmetic
  bool Valid() const;
  auto operator<=>(const CalendarDate&) const = default;
};

}  // namespace sss
