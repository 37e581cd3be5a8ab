#pragma once
// The time of day kept up to date in eleven cells by the tick.
namespace sss {

// mode 1 on (re-reads the time), 0 off, anything else nothing.
void ShowClock(int row, int column, int attr, int mode);

}  // namespace sss
