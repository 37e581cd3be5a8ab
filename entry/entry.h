#pragma once
// The data entry section: weekly or year-to-date statistics team by team, then on to game
// selection. Shows its own introduction first; leaves through QuitPath() on F10.
#include "screen/next_screen.h"

namespace sss {

struct SeasonState;

NextScreen RunStatisticsEntry(SeasonState& season);

}  // namespace sss
