#include "screen/clock.h"

#include <cstdint>
#include <string>

#include "platform/platform.h"
#include "screen/kit_state.h"
#include "screen/primitives.h"

namespace sss {
namespace {

constexpr int kTicksPerClockSecond = 18;

void AdvanceOneSecond() {
  ClockState& c = Kit().clock;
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
  const ClockState& c = Kit().clock;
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
  int index = Kit().clock.cell;
  for (char ch : ClockText()) {
    if (index >= 0 && index < kScreenCells)
      ScreenPlatform().Page()[index] = ScreenCell{static_cast<std::uint8_t>(ch), Kit().clock.attr};
    ++index;
  }
}

void ClockTick() {
  if (--Kit().clock.countdown > 0) return;
  AdvanceOneSecond();
  WriteClockCells();
  Kit().clock.countdown = kTicksPerClockSecond;
}

void SwitchOn(int row, int column, TextAttr attr) {
  SystemClock now = ScreenPlatform().Now();
  Kit().clock.cell = kScreenColumns * (row - 1) + (column - 1);
  Kit().clock.attr = static_cast<std::uint8_t>(attr.Code());
  Kit().clock.hours = static_cast<std::uint8_t>(now.hour);
  Kit().clock.minutes = static_cast<std::uint8_t>(now.minute);
  Kit().clock.seconds = static_cast<std::uint8_t>(now.second);
  Kit().clock.countdown = 1;
  ClockTick();
  // The platform keeps one tick handler, so a second switch-on replaces the
  // hook instead of chaining it. The text changes only when the countdown
  // runs out: until then the program need not wake for it.
  ScreenPlatform().SetTickHandler(ClockTick, [] { return Kit().clock.countdown; });
}

void SwitchOff() { ScreenPlatform().SetTickHandler(nullptr); }

}  // namespace

void ShowClock(int row, int column, TextAttr attr) { SwitchOn(row, column, attr); }

void StopClock() { SwitchOff(); }

}  // namespace sss
