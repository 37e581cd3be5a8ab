#pragma once
// A terminal's own control sequences, read from its terminfo entry and made
// ready for the renderer: every cursor move, erase and colour change the page
// can need is worked out once, so that drawing only looks them up.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/key_decoder.h"

namespace sss {

// The capabilities of a terminfo entry the program uses, as the entry has
// them (parameterised strings not yet expanded); empty when it lacks one.
struct TerminfoEntry {
  std::string name;
  std::string cup, home, hpa, vpa, cuf, cuf1, cub, cub1, cud, cud1, cuu, cuu1, cr;
  std::string el, el1, ech, ed, clear, csr, dl, dl1, il, il1;
  std::string setaf, setab, bold, dim, blink, rev, sgr0;
  std::string civis, cnorm, ss, smam, rmam, kmous;
  std::vector<EntryKey> keys;  // those of KeyCapabilities() the entry has
  int colors = 0;
  bool bce = false;
  bool am = false;
  bool xenl = false;
};

// The entry of the terminal type `term` from the system's terminfo. Throws
// LaunchError (one line) when the type is unset or unknown, or when the
// terminal cannot move its cursor to a place.
TerminfoEntry ReadTerminfo(const char* term);

// Whether erasing fills cells with the current background colour: where the
// entry says so (bce), and on tmux, whose erases were checked to keep the
// background although its entry does not list bce. Elsewhere blanks are sent.
bool ErasesInBackgroundColour(const TerminfoEntry& entry);

// How the page's attributes are shown.
enum class ColourWay {
  kAnsi16,      // ECMA-48 colours 0-15 in one SGR (setaf reaches 8-15 as 90-97)
  kAnsi8,       // ECMA-48 colours 0-7, the bright foregrounds through bold
  kEntry,       // the entry's own strings, reset and set again at each change
  kMonochrome,  // no colours: bold for a bright foreground, dim (where the
                // entry has it) for dark grey, reverse for a background
                // that is not black
};

class TerminalSequences {
 public:
  explicit TerminalSequences(const TerminfoEntry& entry);

  // Cursor moves; rows and columns from 0, counts from 1. An empty answer
  // means the terminal has no such move.
  std::string_view Address(int row, int column) const;
  std::string_view Column(int column) const { return hpa_[column]; }
  std::string_view Row(int row) const { return vpa_[row]; }
  std::string_view Right(int n) const { return right_[n]; }
  std::string_view Left(int n) const { return left_[n]; }
  std::string_view Down(int n) const { return down_[n]; }
  std::string_view Up(int n) const { return up_[n]; }
  std::string_view Return() const { return cr_; }
  std::string_view LineFeed() const { return line_feed_; }
  // A one-byte move left (a backspace), or empty.
  std::string_view Backspace() const { return backspace_; }

  // Erases in the current colours.
  std::string_view EraseChars(int n) const { return ech_[n]; }
  std::string_view EraseLineEnd() const { return el_; }
  std::string_view EraseLineStart() const { return el1_; }
  std::string_view EraseScreenEnd() const { return ed_; }
  // The whole screen cleared in the terminal's default colours, or empty.
  std::string_view Clear() const { return clear_; }

  // Lines moved inside a scroll region; false when the terminal cannot.
  bool MovesLines() const { return moves_lines_; }
  std::string ScrollRegion(int top, int bottom) const;
  // The region reset to the whole page (the page's size only).
  std::string_view WholeScrollRegion() const { return whole_region_; }
  std::string_view DeleteLines(int n) const { return dl_[n]; }
  std::string_view InsertLines(int n) const { return il_[n]; }
  // Whether setting a scroll region puts the cursor home (DEC terminals);
  // elsewhere its place is unknown afterwards.
  bool RegionHomesCursor() const { return region_homes_; }

  // Colours: the attribute the pen shows as (attributes showing alike are
  // one pen), and the bytes that change it (`from` -1: unknown).
  ColourWay Colours() const { return colours_; }
  int PenOf(int attr) const { return pen_of_[attr & 0xFF]; }
  void AppendPen(std::string& out, int from, int to) const;
  std::size_t PenSize(int from, int to) const;
  // The colours reset to the terminal's own.
  std::string_view PlainPen() const { return plain_pen_; }
  bool Blinks() const { return !blink_.empty(); }

  std::string_view ShowCursor() const { return show_cursor_; }
  std::string_view HideCursor() const { return hide_cursor_; }
  std::string_view CursorShape(bool block) const { return block ? block_shape_ : underline_shape_; }

  // Whether writing the last column moves the cursor on (the terminal
  // wraps and cannot be told not to), and whether the last cell of the last
  // row then scrolls the screen (and so is never written).
  bool WrapsAtLastColumn() const { return wraps_; }
  bool LastCellScrolls() const { return last_cell_scrolls_; }

  // Sent when the program takes the terminal, and when it gives it back
  // (plain colours, wrap and cursor as the shell had them, the prompt below
  // the page).
  std::string TakeOver() const;
  std::string GiveBack() const;
  bool HasMouseReports() const { return has_mouse_; }

 private:
  void AppendAnsiPen(std::string& out, int from, int to) const;

  std::vector<std::string> cup_;  // rows x columns of the page
  std::vector<std::string> hpa_, vpa_, right_, left_, down_, up_, ech_, dl_, il_;
  std::string cr_, line_feed_, backspace_, el_, el1_, ed_, clear_;
  std::string csr_format_, whole_region_;
  bool moves_lines_ = false;
  bool region_homes_ = false;
  ColourWay colours_ = ColourWay::kMonochrome;
  std::array<int, 256> pen_of_{};
  std::array<std::string, 256> entry_pens_;  // kEntry and kMonochrome: reset + attributes
  std::string plain_pen_, blink_;
  std::string show_cursor_, hide_cursor_, block_shape_, underline_shape_, default_shape_;
  std::string wrap_off_, wrap_on_;
  bool wraps_ = false;
  bool last_cell_scrolls_ = false;
  bool has_mouse_ = false;
};

// The sequences of a terminal type from the system's terminfo (for tests and
// benchmarks; the program reads TERM's).
std::shared_ptr<const TerminalSequences> SequencesFor(const char* term);

}  // namespace sss
