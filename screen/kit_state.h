#pragma once
// Everything the screen kit keeps between calls lives in one KitState: the
// platform it draws on, the console colour, the mouse and its pointer, the
// clock, the music, the three button tables, the picker and the innermost
// unsaved-work guard. A run of the program begins with StartKit(platform),
// which makes a fresh state drawing on that platform; a test that needs a
// clean kit does the same. The kit's code reaches the state through Kit();
// MainTable, GridTable, DialogTable (buttons.h) and Picker (picker.h) are the
// names the sections know its tables and picker by.
#include <cstdint>

#include "platform/platform.h"
#include "screen/buttons.h"
#include "screen/colours.h"
#include "screen/picker.h"

namespace sss {

class SectionGuard;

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

// The music language's settings, kept from one tune to the next.
struct MusicState {
  int tempo = 120;  // quarter notes per minute
  int length = 4;   // 1 whole, 4 quarter, ...
  int octave = 4;
  int articulation = 7;  // sounding eighths of each note
};

struct KitState {
  Platform* platform = nullptr;
  TextAttr console_attr = colours::kPlain;
  bool mouse_available = false;  // what MouseReset found
  int pointer_level = -1;        // shown at 0
  PointerRule pointer_rule;
  ClockState clock;
  MusicState music;
  ButtonTable main_table;
  ButtonTable grid_table;
  ButtonTable dialog_table;
  PickerState picker = StartingPicker();
  const SectionGuard* innermost_guard = nullptr;
};

KitState& Kit();
// A fresh kit state drawing on `platform`.
void StartKit(Platform& platform);

}  // namespace sss
