#include "platform/terminal/screen_writer.h"

#include <algorithm>

#include "platform/cp437.h"

namespace sss {
namespace {

// Unchanged cells up to this many are re-sent rather than jumped over, since
// a cursor move costs more bytes.
constexpr int kLongestGapResent = 4;

void AppendNumber(int value, std::string& out) { out += std::to_string(value); }

void AppendGlyph(std::uint8_t ch, bool utf8, std::string& out) {
  if (utf8)
    out += Cp437ToUtf8(ch);
  else
    out += Cp437ToAscii(ch);
}

}  // namespace

std::uint8_t PointerAttr(std::uint8_t attr, PointerRule rule) {
  int foreground = attr & 0x0F;
  int background = attr & 0xF0;
  if (rule.foreground == -2)
    foreground = ~attr & 0x07;
  else if (rule.foreground >= 0)
    foreground = rule.foreground & 0x0F;
  if (rule.background == -2)
    background = ~attr & 0x70;
  else if (rule.background >= 0)
    background = (rule.background & 0x07) << 4;
  return static_cast<std::uint8_t>(foreground | background);
}

int AnsiColour(int bios_colour) {
  return ((bios_colour & 1) << 2) | (bios_colour & 2) | ((bios_colour & 4) >> 2);
}

std::string ScreenWriter::Update(const TerminalFrame& frame) {
  std::string out;
  bool all = !known_;
  if (all) {
    out += "\x1b[0m\x1b[H\x1b[2J";
    colours_ = -1;
    head_row_ = head_column_ = -1;
  }
  bool drew = false;
  for (int row = 0; row < kScreenRows; ++row) {
    for (int column = 0; column < kScreenColumns; ++column) {
      int index = row * kScreenColumns + column;
      const ScreenCell& cell = frame.cells[index];
      if (!all && cell == sent_[index]) continue;
      int gap = column - head_column_;
      bool resend_gap = head_row_ == row && gap > 0 && gap <= kLongestGapResent;
      for (int k = head_column_; resend_gap && k < column; ++k)
        resend_gap = frame.cells[row * kScreenColumns + k].attr == colours_;
      if (resend_gap) {
        for (int k = head_column_; k < column; ++k)
          AppendGlyph(frame.cells[row * kScreenColumns + k].ch, frame.utf8, out);
      } else if (head_row_ != row || head_column_ != column) {
        MoveTo(row, column, out);
      }
      SetColours(cell.attr, frame.terminal_blink, out);
      AppendGlyph(cell.ch, frame.utf8, out);
      drew = true;
      // The last column holds the cursor there (no wrap): its place is
      // not known for sure afterwards.
      head_row_ = column + 1 < kScreenColumns ? row : -1;
      head_column_ = column + 1 < kScreenColumns ? column + 1 : -1;
    }
  }
  SendCursor(frame.cursor, drew || all, out);
  sent_ = frame.cells;
  known_ = true;
  return out;
}

void ScreenWriter::MoveTo(int row, int column, std::string& out) {
  out += "\x1b[";
  AppendNumber(row + 1, out);
  if (column > 0) {
    out += ';';
    AppendNumber(column + 1, out);
  }
  out += 'H';
  head_row_ = row;
  head_column_ = column;
}

void ScreenWriter::SetColours(std::uint8_t attr, bool terminal_blink, std::string& out) {
  if (attr == colours_) return;
  int foreground = attr & 0x0F;
  int background = (attr >> 4) & 0x07;
  out += "\x1b[0;";
  AppendNumber((foreground >= 8 ? 90 : 30) + AnsiColour(foreground & 7), out);
  out += ';';
  AppendNumber(40 + AnsiColour(background), out);
  if ((attr & 0x80) && terminal_blink) out += ";5";
  out += 'm';
  colours_ = attr;
}

void ScreenWriter::SendCursor(const CursorState& cursor, bool moved, std::string& out) {
  bool first = !known_;
  if (first || cursor.visible != sent_cursor_.visible)
    out += cursor.visible ? "\x1b[?25h" : "\x1b[?25l";
  if (first || cursor.block != sent_cursor_.block)
    out += cursor.block ? "\x1b[1 q" : "\x1b[3 q";  // blinking block or underline
  bool placed = cursor.row == sent_cursor_.row && cursor.column == sent_cursor_.column;
  if (cursor.visible && (moved || first || !placed || !sent_cursor_.visible)) {
    int row = std::clamp(cursor.row, 1, kScreenRows) - 1;
    int column = std::clamp(cursor.column, 1, kScreenColumns) - 1;
    if (head_row_ != row || head_column_ != column) MoveTo(row, column, out);
  }
  sent_cursor_ = cursor;
}

}  // namespace sss
