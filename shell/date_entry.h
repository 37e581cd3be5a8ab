#pragma once
// This Sunday's date and its season week, confirmed by the user.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "season/dates.h"

namespace sss {

// The week the day falls in: the first week whose date is not earlier than
// the day, except that the day after a week's date still belongs to that
// week; 22 when every week date is earlier.
int ProposedWeek(const std::array<float, 21>& week_dates, const CalendarDate& today);

struct DateEntryAnswer {
  std::string sunday_date;                  // the 8 characters as confirmed
  std::int16_t date_week = 0;               // the week that follows from the day
  std::optional<std::int16_t> chosen_week;  // none: date_week applies
};

// Runs the date and week entry; F10 takes the quit path. When the day lies after the whole season
// (a season replayed years later) the week after `last_run_week` is proposed instead, and a date
// typed in MM/DD/YY form proposes its own week.
DateEntryAnswer EnterSeasonDate(const std::array<float, 21>& week_dates, const CalendarDate& today,
                                int last_run_week);

}  // namespace sss
