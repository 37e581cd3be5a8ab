#pragma once
// The week in review: scores, settlement against the spread and the statistics; back to the main
// menu. Shows its own introduction first; leaves through QuitPath() on F10.
#include "screen/next_screen.h"

namespace sss {

struct SeasonState;

NextScreen RunWeekInReview(SeasonState& season);

}  // namespace sss
