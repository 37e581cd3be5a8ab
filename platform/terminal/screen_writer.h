#pragma once
// Brings a terminal's picture up to date with the text page: remembers what
// it last sent and sends only the cells that changed, in as few bytes as the
// terminal allows. Runs of blanks are erased in their background colour
// where the terminal does that; the cursor takes the shortest move, absolute
// or relative; a colour change names only the parts that change.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace sss {

struct TerminalFrame {
  ScreenPage cells{};  // as the terminal is to show them (pointer, soft blink applied)
  CursorState cursor;
  bool utf8 = true;            // false: plain ASCII stand-ins for the glyphs
  bool terminal_blink = true;  // bit 7 as the terminal's own blink (SGR 5)
  bool colour_erase = true;    // erasing fills with the current background (bce)
  // The terminal's size: erasing to the end of a line or of the screen only
  // stays inside the page when the terminal is the page's size.
  int rows = kScreenRows;
  int columns = kScreenColumns;
};

// Where the terminal's cursor is and what it draws in, as far as known.
struct TerminalHead {
  int row = -1;  // 0-based; -1 unknown
  int column = -1;
  int pen = -1;  // the pen it draws with (TerminalSequences::PenOf); -1 unknown
};

class TerminalSequences;
class MoveSizes;

class ScreenWriter {
 public:
  explicit ScreenWriter(std::shared_ptr<const TerminalSequences> terminal);

  // The bytes that take the terminal from the last frame to this one.
  std::string Update(const TerminalFrame& frame);
  // The terminal's picture is unknown (start, resize): the next update
  // clears it and sends every cell.
  void Forget() { known_ = false; }

 private:
  ScreenPage sent_{};
  // Cells last filled by an erase: some terminals (tmux) give them their own
  // default foreground, which only shows under the cursor.
  std::array<bool, kScreenCells> erased_{};
  CursorState sent_cursor_;
  bool known_ = false;
  TerminalHead head_;
  std::shared_ptr<const TerminalSequences> terminal_;
  std::shared_ptr<const MoveSizes> move_sizes_;
};

// The attribute of the cell under the pointer, changed by the rule as the
// mouse driver's text pointer did (its character stays).
std::uint8_t PointerAttr(std::uint8_t attr, PointerRule rule);

// The ANSI colour number of a BIOS colour: the red and blue bits trade places.
// (Inline: the pens ask it at every colour change.)
constexpr int AnsiColour(int bios_colour) {
  return ((bios_colour & 1) << 2) | (bios_colour & 2) | ((bios_colour & 4) >> 2);
}

}  // namespace sss
