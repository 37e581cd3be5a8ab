#pragma once
// The time of day kept up to date in eleven cells by the tick.
#include "screen/primitives.h"

namespace sss {

// Switches the clock on at the cells (re-reading the time); switching it on
// again moves it.
void ShowClock(int row, int column, TextAttr attr);
void StopClock();

}  // namespace sss
