#pragma once
// The time of day kept up to date in eleven cells by the tick.
namespace sss {

// Switches the clock on at the cells (re-reading the time); switching it on
// again moves it.
void ShowClock(int row, int column, int attr);
void StopClock();

}  // namespace sss
