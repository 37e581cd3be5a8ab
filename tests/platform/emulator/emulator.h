#pragma once
// A terminal emulator (libvterm) that a renderer's bytes are played into,
// and the check that its screen shows a frame: cell for cell, glyph,
// colours, bold and blink (a blank's foreground only under the cursor, the
// one place it shows), with the cursor where the frame puts it.
#include <vterm.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/drivers/renderer_drivers.h"
#include "platform/cp437.h"
#include "platform/headless/frame_file.h"
#include "platform/terminal/screen_writer.h"
#include "platform/terminal/terminal_sequences.h"

namespace sss {

inline std::shared_ptr<const TerminalSequences> Xterm() {
  static const auto xterm = SequencesFor("xterm-256color");
  return xterm;
}

struct VTermDeleter {
  void operator()(VTerm* vt) const { vterm_free(vt); }
};

class Emulator {
 public:
  // With `taken_over`, the terminal has had the program's take-over bytes;
  // otherwise it is as the emulator starts.
  explicit Emulator(std::shared_ptr<const TerminalSequences> terminal = Xterm(),
                    bool taken_over = true)
      : vt_(vterm_new(kScreenRows, kScreenColumns)), terminal_(std::move(terminal)) {
    vterm_set_utf8(vt_.get(), 1);
    screen_ = vterm_obtain_screen(vt_.get());
    callbacks_.settermprop = &Emulator::SetTermProp;
    vterm_screen_set_callbacks(screen_, &callbacks_, this);
    vterm_screen_reset(screen_, 1);
    // What the terminal session sends before the first frame.
    if (taken_over) Feed(terminal_->TakeOver());
  }

  void Feed(const std::string& bytes) { vterm_input_write(vt_.get(), bytes.data(), bytes.size()); }

  // The first difference from the frame, or "" when the screen shows it.
  std::string Differences(const TerminalFrame& frame) const {
    for (int row = 0; row < kScreenRows; ++row) {
      for (int column = 0; column < kScreenColumns; ++column) {
        const ScreenCell& want = frame.cells[row * kScreenColumns + column];
        VTermScreenCell got{};
        vterm_screen_get_cell(screen_, VTermPos{row, column}, &got);
        const bool under_cursor = frame.cursor.visible && frame.cursor.row == row + 1 &&
                                  frame.cursor.column == column + 1;
        std::string fault = CellFault(want, got, frame, *terminal_, under_cursor);
        if (!fault.empty())
          return "row " + std::to_string(row + 1) + " column " + std::to_string(column + 1) + ": " +
                 fault;
      }
    }
    const bool hides = !terminal_->HideCursor().empty();
    if (hides && frame.cursor.visible != cursor_visible_) return "cursor visibility";
    if (!frame.cursor.visible) return "";
    VTermPos cursor{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_.get()), &cursor);
    if (cursor.row != frame.cursor.row - 1 || cursor.col != frame.cursor.column - 1)
      return "cursor at " + std::to_string(cursor.row + 1) + "," + std::to_string(cursor.col + 1);
    int shape =
        frame.cursor.block ? VTERM_PROP_CURSORSHAPE_BLOCK : VTERM_PROP_CURSORSHAPE_UNDERLINE;
    if (!terminal_->CursorShape(true).empty() && cursor_shape_ != shape) return "cursor shape";
    return "";
  }

 private:
  static int SetTermProp(VTermProp prop, VTermValue* value, void* user) {
    auto* self = static_cast<Emulator*>(user);
    if (prop == VTERM_PROP_CURSORVISIBLE) self->cursor_visible_ = value->boolean;
    if (prop == VTERM_PROP_CURSORSHAPE) self->cursor_shape_ = value->number;
    return 1;
  }

  static int IndexOf(const VTermColor& colour) {
    return VTERM_COLOR_IS_INDEXED(&colour) && !VTERM_COLOR_IS_DEFAULT_FG(&colour) &&
                   !VTERM_COLOR_IS_DEFAULT_BG(&colour)
               ? colour.indexed.idx
               : -1;
  }

  // The colours as each way of showing them has them: the page's sixteen,
  // eight with bold for the bright ones, or none (bold and reverse; the dim
  // of dark grey is not kept by the emulator).
  // A blank's foreground shows only under the cursor, which may take it.
  static std::string CellFault(const ScreenCell& want, const VTermScreenCell& got,
                               const TerminalFrame& frame, const TerminalSequences& terminal,
                               bool under_cursor) {
    char32_t glyph =
        frame.utf8 ? Cp437ToCodePoint(want.ch) : static_cast<char32_t>(Cp437ToAscii(want.ch));
    char32_t shown = got.chars[0] == 0 ? U' ' : got.chars[0];  // erased cells hold nothing
    if (shown != glyph || got.chars[1] != 0) return "glyph " + std::to_string(shown);
    const int foreground = want.attr & 0x0F;
    const int background = (want.attr >> 4) & 7;
    const ColourWay way = terminal.Colours();
    int want_fg = (way == ColourWay::kAnsi16 ? foreground & 8 : 0) + AnsiColour(foreground & 7);
    int want_bg = AnsiColour(background);
    bool want_bold = way != ColourWay::kAnsi16 && foreground >= 8;
    bool want_reverse = false;
    if (way == ColourWay::kMonochrome) {
      want_fg = want_bg = -1;
      want_bold = foreground > 8;  // dark grey is dim or plain, never emphasis
      want_reverse = background != 0;
    }
    const bool foreground_shows = Cp437ToCodePoint(want.ch) != U' ' || under_cursor;
    if (foreground_shows && IndexOf(got.fg) != want_fg)
      return "foreground " + std::to_string(IndexOf(got.fg));
    if (IndexOf(got.bg) != want_bg) return "background " + std::to_string(IndexOf(got.bg));
    if (foreground_shows && got.attrs.bold != want_bold) return want_bold ? "not bold" : "bold";
    if (got.attrs.reverse != want_reverse) return want_reverse ? "not reversed" : "reversed";
    bool blink = (want.attr & 0x80) && frame.terminal_blink && terminal.Blinks();
    if (got.attrs.blink != blink) return blink ? "not blinking" : "blinking";
    if (got.attrs.underline || got.attrs.italic) return "other attributes";
    return "";
  }

  std::unique_ptr<VTerm, VTermDeleter> vt_;
  std::shared_ptr<const TerminalSequences> terminal_;
  VTermScreen* screen_ = nullptr;
  VTermScreenCallbacks callbacks_{};
  bool cursor_visible_ = true;
  int cursor_shape_ = VTERM_PROP_CURSORSHAPE_BLOCK;
};

// A recorded session of the program's own screens.
inline std::vector<RecordedFrame> Session(const std::string& name) {
  return bench::RecordedSession(name);
}

}  // namespace sss
