#pragma once
// Brings a terminal's picture up to date with the text page: remembers what
// it last sent and sends only the cells that changed, moving the cursor only
// where changed cells are not adjacent and changing colours only where the
// attribute changes.
#include <string>

#include "platform/platform.h"

namespace sss {

struct TerminalFrame {
  ScreenPage cells{};  // as the terminal is to show them (pointer, soft blink applied)
  CursorState cursor;
  bool utf8 = true;            // false: plain ASCII stand-ins for the glyphs
  bool terminal_blink = true;  // bit 7 as the terminal's own blink (SGR 5)
  bool colour_erase = true;    // erasing fills with the current background (bce)
};

class ScreenWriter {
 public:
  // The bytes that take the terminal from the last frame to this one.
  std::string Update(const TerminalFrame& frame);
  // The terminal's picture is unknown (start, resize): the next update
  // clears it and sends every cell.
  void Forget() { known_ = false; }

 private:
  void MoveTo(int row, int column, std::string& out);
  void SetColours(std::uint8_t attr, bool terminal_blink, std::string& out);
  void SendCursor(const CursorState& cursor, bool moved, std::string& out);

  ScreenPage sent_{};
  CursorState sent_cursor_;
  bool known_ = false;
  int colours_ = -1;   // the attribute the terminal is drawing in; -1 unknown
  int head_row_ = -1;  // where the terminal's cursor is; -1 unknown
  int head_column_ = -1;
};

// The attribute of the cell under the pointer, changed by the rule as the
// mouse driver's text pointer did (its character stays).
std::uint8_t PointerAttr(std::uint8_t attr, PointerRule rule);

// The ANSI colour number of a BIOS colour: the red and blue bits trade places.
int AnsiColour(int bios_colour);

}  // namespace sss
