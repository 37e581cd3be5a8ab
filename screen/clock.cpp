#include "screen/clock.h"

#include <cstdint>
#include <string>

#include "platform/platform.h"
#include "screen/primitives.h"

namespace sss {
namespace {

constexpr int kTicksPerClockSecond = 18;

// The clock's own counters: it advances one second every 18 ticks and only
// re-reads the time of day when it is switched on again.
struct ClockState {
  int cell = 0;
  std::uint8_t attr = 15;
  std::uint8_t hours = 0;  // not reduced: past midnight it reads 24
  std::uint8_t minutes = 0;
  std::uint8_t seconds = 0;
  int countdown = 0;
};

ClockState clock_state;

void AdvanceOneSecond() {
  ClockState& c = clock_state;
  c.seconds = static_cast<std::uint8_t>((c.seconds + 1) % 60);
  if (c.seconds != 0) return;
  c.minutes = static_cast<std::uint8_t>((c.minutes + 1) % 60);
  if (c.minutes != 0) return;
  ++c.hours;
}

void AppendTwoDigits(std::string& text, int value) {
  text += static_cast<char>('0' + value / 10);
  text += static_cast<char>('0' + value % 10);
}

// "03:07:45 pm"
std::string ClockText() {
  const ClockState& c = clock_state;
  int shown_hour = c.hours % 12 == 0 ? 12 : c.hours % 12;
  std::string text;
  AppendTwoDigits(text, shown_hour);
  text += ':';
  AppendTwoDigits(text, c.minutes);
  text += ':';
  AppendTwoDigits(text, c.seconds);
  text += c.hours / 12 == 1 ? " pm" : " am";
  return text;
}

// Writes the cells straight into the page, so the cursor and the console
// colour stay as the interrupted program left them.
void WriteClockCells() {
  int index = clock_state.cell;
  for (char ch : ClockText()) {
    if (index >= 0 && index < kScreenCells)
      ScreenPlatform().Page()[index] = ScreenCell{static_cast<std::uint8_t>(ch), clock_state.attr};
    ++index;
  }
}

void ClockTick() {
  if (--clock_state.countdown > 0) return;
  AdvanceOneSecond();
  WriteClockCells();
  clock_state.countdown = kTicksPerClockSecond;
}

void SwitchOn(int row, int column, TextAttr attr) {
  SystemClock now = ScreenPlatform().Now();
  clock_state.cell = kScreenColumns * (row - 1) + (column - 1);
  clock_state.attr = static_cast<std::uint8_t>(attr.Code());
  clock_state.hours = static_cast<std::uint8_t>(now.hour);
  clock_state.minutes = static_cast<std::uint8_t>(now.minute);
  clock_state.seconds = static_cast<std::uint8_t>(now.second);
  clock_state.countdown = 1;
  ClockTick();
  // The platform keeps one tick handler, so a second switch-on replaces the
  // hook instead of chaining it. The text changes only when the countdown
  // runs out: until then the program need not wake for it.
  ScreenPlatform().SetTickHandler(ClockTick, [] { return clock_state.countdown; });
}

void SwitchOff() { ScreenPlatform().SetTickHandler(nullptr); }

}  // namespace

void ShowClock(int row, int column, TextAttr attr) { SwitchOn(row, column, attr); }

void StopClock() { SwitchOff(); }

}  // namespace sss
