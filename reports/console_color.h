#pragma once
// The console colours of the report bars.
#include "screen/primitives.h"

namespace sss {

// As on the PC's text screen, a background of 8-15 is the background less 8
// with a blinking character (0 on 15 is blinking black on light grey).
inline void ConsoleColor(int foreground, int background) {
  if (background >= 8)
    Color(foreground | 16, background - 8);
  else
    Color(foreground, background);
}

}  // namespace sss
