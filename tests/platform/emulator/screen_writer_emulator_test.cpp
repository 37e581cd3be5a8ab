// The renderer's bytes played into a real terminal emulator (libvterm): after
// every update the emulated screen must equal the frame cell for cell, glyph,
// colours, bold and blink (a blank's foreground only under the cursor, the
// one place it shows), with the cursor where the frame puts it. Random
// frame sequences try every glyph and attribute and every size of change; the
// recorded sessions are the program's own screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "platform/launch.h"
#include "tests/platform/emulator/emulator.h"

namespace sss {
namespace {

// The terminals the writer serves: Unicode or plain ASCII, the terminal's own
// blink or none, erasing in colour or not.
struct Variant {
  const char* name;
  bool utf8;
  bool terminal_blink;
  bool colour_erase;
};
constexpr Variant kVariants[] = {
    {"utf-8, blink, colour erase", true, true, true},
    {"utf-8, soft blink, colour erase", true, false, true},
    {"utf-8, blink, blanks sent", true, true, false},
    {"ascii, blink, colour erase", false, true, true},
};

TerminalFrame Styled(const Variant& variant) {
  TerminalFrame frame;
  frame.utf8 = variant.utf8;
  frame.terminal_blink = variant.terminal_blink;
  frame.colour_erase = variant.colour_erase;
  return frame;
}

// Changes of every size the program makes, at random: single cells, text
// runs, windows of blanks with a frame, whole screens of noise or of blanks.
class RandomChanges {
 public:
  explicit RandomChanges(unsigned seed) : random_(seed) {}

  void Apply(TerminalFrame& frame) {
    if (shift_next_) {
      shift_next_ = false;
      return ShiftRows(frame);
    }
    switch (Below(10)) {
      case 0:
        frame.cells[Below(kScreenCells)] = AnyCell();
        break;
      case 1:
        Text(frame);
        break;
      case 2:
      case 3:
        Window(frame);
        break;
      case 4:
        for (ScreenCell& cell : frame.cells) cell = AnyCell();
        break;
      case 5:
        frame.cells.fill(ScreenCell{' ', Attr()});
        Window(frame);
        Text(frame);
        break;
      case 6:
        frame.cursor = {Below(25) + 1, Below(80) + 1, Below(3) != 0, Below(2) == 0};
        break;
      case 7:
        Blanks(frame);
        break;
      case 8:
        Lines(frame);
        shift_next_ = true;
        break;
      default:
        for (int i = Below(12); i >= 0; --i) frame.cells[Below(kScreenCells)].attr = Attr();
    }
  }

 private:
  int Below(int limit) { return std::uniform_int_distribution<int>(0, limit - 1)(random_); }
  std::uint8_t Attr() { return static_cast<std::uint8_t>(Below(256)); }
  ScreenCell AnyCell() { return {static_cast<std::uint8_t>(Below(256)), Attr()}; }

  void Text(TerminalFrame& frame) {
    int start = Below(kScreenCells);
    std::uint8_t attr = Attr();
    for (int i = start, end = std::min(kScreenCells, start + Below(60) + 1); i < end; ++i)
      frame.cells[i] = {static_cast<std::uint8_t>(Below(3) == 0 ? ' ' : Below(256)), attr};
  }

  // Blanks in a colour already on the screen, cut into what is there, so
  // that some of them are already shown.
  void Blanks(TerminalFrame& frame) {
    int start = Below(kScreenCells);
    ScreenCell blank{' ', frame.cells[Below(kScreenCells)].attr};
    for (int i = start, end = std::min(kScreenCells, start + Below(90) + 1); i < end; ++i)
      if (Below(4) != 0) frame.cells[i] = blank;
  }

  // Rows of text unlike each other, for the next change to move.
  void Lines(TerminalFrame& frame) {
    for (int row = 0; row < kScreenRows; ++row) {
      std::uint8_t attr = Attr();
      for (int column = 0; column < kScreenColumns; ++column)
        frame.cells[row * kScreenColumns + column] = {
            static_cast<std::uint8_t>(column < Below(80) ? Below(256) : ' '), attr};
    }
  }

  // A band of rows moved up or down, as a list scrolls, with a few cells
  // changed besides.
  void ShiftRows(TerminalFrame& frame) {
    int by = Below(25) - 12;
    int top = Below(25), bottom = top + Below(25 - top);
    ScreenPage before = frame.cells;
    for (int row = top; row <= bottom; ++row)
      if (row + by >= 0 && row + by < kScreenRows)
        std::copy_n(&before[(row + by) * kScreenColumns], kScreenColumns,
                    &frame.cells[row * kScreenColumns]);
    for (int i = Below(4); i > 0; --i) frame.cells[Below(kScreenCells)] = AnyCell();
  }

  void Window(TerminalFrame& frame) {
    int top = Below(25), left = Below(80);
    int bottom = top + Below(25 - top), right = left + Below(80 - left);
    std::uint8_t attr = Attr();
    for (int row = top; row <= bottom; ++row)
      for (int column = left; column <= right; ++column) {
        bool edge = row == top || row == bottom || column == left || column == right;
        frame.cells[row * kScreenColumns + column] = {static_cast<std::uint8_t>(edge ? 0xCD : ' '),
                                                      attr};
      }
  }

  std::mt19937 random_;
  bool shift_next_ = false;
};

TEST(ScreenWriterInEmulator, RandomFramesShowExactly) {
  constexpr int kFrames = 300;
  for (const Variant& variant : kVariants) {
    SCOPED_TRACE(variant.name);
    for (unsigned seed = 1; seed <= 2; ++seed) {
      Emulator emulator;
      ScreenWriter writer(Xterm());
      TerminalFrame frame = Styled(variant);
      RandomChanges changes(seed);
      for (int n = 0; n < kFrames; ++n) {
        changes.Apply(frame);
        emulator.Feed(writer.Update(frame));
        std::string fault = emulator.Differences(frame);
        ASSERT_EQ(fault, "") << "seed " << seed << ", frame " << n;
      }
    }
  }
}

TEST(ScreenWriterInEmulator, EveryGlyphAndAttributeShowsExactly) {
  for (const Variant& variant : kVariants) {
    SCOPED_TRACE(variant.name);
    Emulator emulator;
    ScreenWriter writer(Xterm());
    TerminalFrame frame = Styled(variant);
    for (int shift = 0; shift < 256; shift += 37) {
      for (int i = 0; i < kScreenCells; ++i)
        frame.cells[i] = {static_cast<std::uint8_t>(i + shift), static_cast<std::uint8_t>(i / 7)};
      emulator.Feed(writer.Update(frame));
      ASSERT_EQ(emulator.Differences(frame), "") << "shift " << shift;
    }
  }
}

TEST(ScreenWriterInEmulator, RecordedSessionsShowExactly) {
  for (const char* name : {"analysis", "review", "reports"}) {
    std::vector<RecordedFrame> frames = Session(name);
    ASSERT_FALSE(frames.empty()) << name;
    for (const Variant& variant : kVariants) {
      SCOPED_TRACE(std::string(name) + ", " + variant.name);
      Emulator emulator;
      ScreenWriter writer(Xterm());
      TerminalFrame frame = Styled(variant);
      for (std::size_t n = 0; n < frames.size(); ++n) {
        frame.cells = frames[n].cells;
        frame.cursor = frames[n].cursor;
        emulator.Feed(writer.Update(frame));
        ASSERT_EQ(emulator.Differences(frame), "") << "frame " << n;
      }
    }
  }
}

// The kinds of terminal the program meets, each with what its terminfo entry
// offers: 256 colours, the Linux console's eight with bold, none at all,
// with and without colour erase, wrap control and cursor shapes.
constexpr const char* kTerminalKinds[] = {"xterm-256color",  "linux",         "vt220", "xterm-mono",
                                          "screen-256color", "tmux-256color", "xterm"};

TerminalFrame FrameFor(const char* term) {
  TerminalFrame frame;
  frame.colour_erase = ErasesInBackgroundColour(ReadTerminfo(term));
  return frame;
}

TEST(ScreenWriterInEmulator, EachKindOfTerminalShowsTheSessionsAndRandomFramesExactly) {
  for (const char* term : kTerminalKinds) {
    SCOPED_TRACE(term);
    const auto terminal = SequencesFor(term);
    for (const char* name : {"analysis", "review", "reports"}) {
      Emulator emulator(terminal);
      ScreenWriter writer(terminal);
      TerminalFrame frame = FrameFor(term);
      for (const RecordedFrame& recorded : Session(name)) {
        frame.cells = recorded.cells;
        frame.cursor = recorded.cursor;
        emulator.Feed(writer.Update(frame));
        ASSERT_EQ(emulator.Differences(frame), "") << name;
      }
    }
    Emulator emulator(terminal);
    ScreenWriter writer(terminal);
    TerminalFrame frame = FrameFor(term);
    RandomChanges changes(7);
    for (int n = 0; n < 200; ++n) {
      changes.Apply(frame);
      emulator.Feed(writer.Update(frame));
      ASSERT_EQ(emulator.Differences(frame), "") << "random frame " << n;
    }
  }
}

// The control sequences in a stream of bytes, as their parameter text and
// final characters ("1;37" and "m", "1" and " q").
std::vector<std::pair<std::string, std::string>> ControlSequences(const std::string& bytes) {
  std::vector<std::pair<std::string, std::string>> found;
  for (std::size_t at = bytes.find("\x1b["); at != std::string::npos;
       at = bytes.find("\x1b[", at + 1)) {
    std::size_t end = at + 2;
    while (end < bytes.size() && bytes[end] >= 0x30 && bytes[end] <= 0x3F) ++end;
    std::size_t final = end;
    while (final < bytes.size() && bytes[final] >= 0x20 && bytes[final] <= 0x2F) ++final;
    if (final < bytes.size())
      found.emplace_back(bytes.substr(at + 2, end - at - 2), bytes.substr(end, final - end + 1));
  }
  return found;
}

bool SendsSgr(const std::string& bytes, int low, int high) {
  for (const auto& [numbers, final] : ControlSequences(bytes)) {
    if (final != "m") continue;
    std::size_t from = 0;
    for (;;) {
      std::size_t end = numbers.find(';', from);
      std::string number = numbers.substr(from, end - from);
      int code = number.empty() ? 0 : std::stoi(number);
      if (code >= low && code <= high) return true;
      if (end == std::string::npos) break;
      from = end + 1;
    }
  }
  return false;
}

bool SendsFinal(const std::string& bytes, const std::string& wanted) {
  for (const auto& sequence : ControlSequences(bytes))
    if (sequence.second == wanted) return true;
  return false;
}

TEST(TerminalKinds, EachIsSentOnlyWhatItsEntryOffers) {
  struct Case {
    const char* term;
    bool bright_colours;  // SGR 90-97
    bool colours;         // SGR 30-47
    bool bold_and_back;   // SGR 1, and 22 going dark
    bool reverse;         // SGR 7
    bool column_and_row;  // CHA, VPA
    bool erases;          // ECH
    bool cursor_shape;    // DECSCUSR
  };
  const Case cases[] = {
      {"xterm-256color", true, true, false, false, true, true, true},
      {"linux", false, true, true, false, true, true, false},
      {"vt220", false, false, false, true, false, false, false},
      {"xterm-mono", false, false, false, true, false, false, false},
      {"screen-256color", true, true, false, false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    const auto terminal = SequencesFor(c.term);
    std::string bytes = terminal->TakeOver();
    for (const char* name : {"analysis", "review", "reports"}) {
      ScreenWriter writer(terminal);
      TerminalFrame frame = FrameFor(c.term);
      for (const RecordedFrame& recorded : Session(name)) {
        frame.cells = recorded.cells;
        frame.cursor = recorded.cursor;
        bytes += writer.Update(frame);
      }
    }
    bytes += terminal->GiveBack();
    EXPECT_EQ(SendsSgr(bytes, 90, 97), c.bright_colours);
    EXPECT_EQ(SendsSgr(bytes, 30, 47), c.colours);
    EXPECT_EQ(SendsSgr(bytes, 22, 22), c.bold_and_back);
    EXPECT_EQ(SendsSgr(bytes, 7, 7), c.reverse);
    EXPECT_EQ(SendsFinal(bytes, "G") || SendsFinal(bytes, "d"), c.column_and_row);
    EXPECT_EQ(SendsFinal(bytes, "X"), c.erases);
    EXPECT_EQ(SendsFinal(bytes, " q"), c.cursor_shape);
    if (c.bold_and_back) {
      EXPECT_TRUE(SendsSgr(bytes, 1, 1));
    }
  }
}

TEST(TerminalKinds, OneThatCannotPlaceTheCursorIsRefused) {
  for (const char* term : {"dumb", "", "no-such-terminal"})
    EXPECT_THROW(ReadTerminfo(term), LaunchError) << term;
  EXPECT_THROW(ReadTerminfo(nullptr), LaunchError);
}

}  // namespace
}  // namespace sss
