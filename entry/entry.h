#pragma once
// The data entry section: weekly or year-to-date statistics team by team, then on to game
// selection (GameSelectionAfterEntry; in the play-offs only the teams entered are offered).
// Shows its own introduction first; leaves through QuitPath() on F10.
#include "screen/next_screen.h"

namespace sss {

struct SeasonState;

NextScreen RunStatisticsEntry(SeasonState& season);

}  // namespace sss
