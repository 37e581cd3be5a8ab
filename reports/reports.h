#pragma once
// The two reports of the data section; both return to the data section menu.
// Each shows its own introduction first; leaves through QuitPath() on F10.
#include "screen/next_screen.h"

namespace sss {

struct SeasonState;

NextScreen RunSpreadChart(SeasonState& season);
NextScreen RunTeamSchedules(SeasonState& season);

}  // namespace sss
