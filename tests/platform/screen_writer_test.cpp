// What the writer chooses to send. That the bytes show the right picture is
// proven in a terminal emulator (tests/platform/emulator); these cases pin
// the choices that keep them few.
#include "platform/terminal/screen_writer.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/terminal/terminal_sequences.h"

namespace sss {
namespace {

std::shared_ptr<const TerminalSequences> Xterm() {
  static const auto xterm = SequencesFor("xterm-256color");
  return xterm;
}

ScreenCell& CellOf(TerminalFrame& frame, int row, int column) {
  return frame.cells[(row - 1) * kScreenColumns + column - 1];
}

void Fill(TerminalFrame& frame, int row, int from, int to, ScreenCell cell) {
  for (int column = from; column <= to; ++column) CellOf(frame, row, column) = cell;
}

// A writer that has already sent the frame (blanks in attribute 7 unless
// the case sets it up otherwise), so each case sees only its own change.
struct WriterAfter {
  explicit WriterAfter(TerminalFrame start = {}) : frame(start) { writer.Update(frame); }
  ScreenWriter writer{Xterm()};
  TerminalFrame frame;
};

TEST(ScreenWriter, FirstFrameErasesInTheCommonestBlankThenDrawsTheRest) {
  ScreenWriter writer(Xterm());
  TerminalFrame frame;
  frame.cells.fill(ScreenCell{' ', 0x17});
  CellOf(frame, 1, 1) = {0xC9, 0x4F};
  CellOf(frame, 25, 80) = {0xFE, 0x1E};
  EXPECT_EQ(writer.Update(frame),
            "\x1b[H\x1b[0;37;44m\x1b[J\x1b[97;41m╔\x1b[25;80H\x1b[93;44m■\x1b[?25h\x1b[3 q\x1b[H");
  EXPECT_EQ(writer.Update(frame), "") << "nothing changed, nothing sent";

  writer.Forget();
  frame.colour_erase = false;
  std::string blanks_sent = writer.Update(frame);
  EXPECT_EQ(blanks_sent.rfind("\x1b[0m\x1b[H\x1b[2J\x1b[0;97;41m╔\x1b[37;44m   ", 0), 0u)
      << blanks_sent;
  EXPECT_EQ(blanks_sent.find("\x1b[K"), std::string::npos);
}

TEST(ScreenWriter, ChangesTakeTheShortestBytes) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, ScreenCell>> changes;  // column on row 10
    std::string bytes;
  };
  const ScreenCell kRed{'R', 0x4F};
  const Case cases[] = {
      {"one cell", {{20, {'X', 7}}}, "\x1b[10;20HX\x1b[H"},
      {"adjacent cells, one move", {{20, {'A', 7}}, {21, {'B', 7}}}, "\x1b[10;20HAB\x1b[H"},
      {"a short gap is re-sent", {{20, {'A', 7}}, {23, {'B', 7}}}, "\x1b[10;20HA  B\x1b[H"},
      {"a long gap is jumped", {{20, {'A', 7}}, {30, {'B', 7}}}, "\x1b[10;20HA\x1b[9CB\x1b[H"},
      {"back to the row's start", {{80, {'A', 7}}, {1, {'B', 7}}}, "\x1b[9BB\x1b[80GA\x1b[H"},
      {"only the colour part that changes",
       {{1, kRed}, {2, {'S', 0x4F}}, {3, {'T', 0x47}}, {4, {'U', 0x17}}, {5, {'V', 0x97}}},
       "\x1b[9B\x1b[97;41mRS\x1b[37mT\x1b[44mU\x1b[5mV\x1b[H"},
  };
  for (const Case& c : cases) {
    WriterAfter setup;
    for (auto [column, cell] : c.changes) CellOf(setup.frame, 10, column) = cell;
    EXPECT_EQ(setup.writer.Update(setup.frame), c.bytes) << c.name;
  }
}

TEST(ScreenWriter, BlankRunsAreErasedInTheirColour) {
  TerminalFrame text;
  for (int row = 1; row <= kScreenRows; ++row) Fill(text, row, 1, 80, {'x', 0x1E});
  struct Case {
    const char* name;
    int from, to;  // blanks in attribute 0x47 on row 5
    bool colour_erase;
    int columns;
    std::string bytes;
  };
  const Case cases[] = {
      {"to the line's end", 30, 80, true, 80, "\x1b[5;30H\x1b[37;41m\x1b[K"},
      {"inside the line", 11, 60, true, 80, "\x1b[5;11H\x1b[37;41m\x1b[50X"},
      {"too short to erase", 11, 13, true, 80, "\x1b[5;11H\x1b[37;41m   "},
      {"the line's end of a wider terminal", 61, 80, true, 100, "\x1b[5;61H\x1b[37;41m\x1b[20X"},
      {"a terminal that erases in its default colour", 71, 80, false, 80,
       "\x1b[5;71H\x1b[37;41m          "},
  };
  for (const Case& c : cases) {
    WriterAfter setup(text);
    setup.frame.colour_erase = c.colour_erase;
    setup.frame.columns = c.columns;
    setup.frame.cursor.visible = false;
    setup.writer.Update(setup.frame);  // the cursor hides
    Fill(setup.frame, 5, c.from, c.to, {' ', 0x47});
    EXPECT_EQ(setup.writer.Update(setup.frame), c.bytes) << c.name;
  }
}

// A blank shows its background and blink, not its foreground: a change of
// the foreground alone is sent only where the cursor stands, which may take
// it (a blink shows, as a bright background on the Linux console).
TEST(ScreenWriter, ABlanksForegroundIsSentOnlyUnderTheCursor) {
  WriterAfter setup;
  Fill(setup.frame, 10, 1, 80, {' ', 0x03});
  Fill(setup.frame, 1, 2, 80, {' ', 0x0C});
  EXPECT_EQ(setup.writer.Update(setup.frame), "");
  Fill(setup.frame, 1, 1, 1, {' ', 0x0E});
  EXPECT_EQ(setup.writer.Update(setup.frame), "\x1b[93m \r") << "under the cursor";
  setup.frame.cursor = {10, 5, true, false};
  EXPECT_EQ(setup.writer.Update(setup.frame), "\x1b[10;5H\x1b[36m \b");
  Fill(setup.frame, 12, 1, 1, {' ', 0x87});
  EXPECT_EQ(setup.writer.Update(setup.frame), "\n\n\r\x1b[37;5m \x1b[10;5H");
}

TEST(ScreenWriter, MostlyBlankChangesEraseFirstThenDraw) {
  TerminalFrame text;
  text.cursor.visible = false;
  for (int row = 1; row <= kScreenRows; ++row) Fill(text, row, 1, 80, {'x', 0x1E});
  WriterAfter setup(text);
  // A new screen: blanks in 0x17 with one word on row 20.
  setup.frame.cells.fill(ScreenCell{' ', 0x17});
  Fill(setup.frame, 20, 10, 12, {'A', 0x1F});
  EXPECT_EQ(setup.writer.Update(setup.frame), "\x1b[H\x1b[37m\x1b[J\x1b[20;10H\x1b[97mAAA");
  // A row mostly blanked behind its first change: its end erased, then drawn.
  Fill(setup.frame, 3, 1, 80, {'y', 0x17});
  setup.writer.Update(setup.frame);
  Fill(setup.frame, 3, 5, 80, {' ', 0x70});
  CellOf(setup.frame, 3, 70) = {'Z', 0x70};
  EXPECT_EQ(setup.writer.Update(setup.frame), "\x1b[5G\x1b[30;47m\x1b[K\x1b[70GZ");
}

TEST(ScreenWriter, LinesThatMovedAreMovedNotRedrawn) {
  TerminalFrame lines;
  lines.cursor.visible = false;
  for (int row = 1; row <= kScreenRows; ++row)
    for (int column = 1; column <= 80; ++column)
      CellOf(lines, row, column) = {static_cast<std::uint8_t>('A' + (row + column) % 26), 0x1E};
  WriterAfter setup(lines);
  // Rows 6-20 show what rows 8-22 showed; rows 21 and 22 are new blanks.
  for (int row = 6; row <= 20; ++row)
    for (int column = 1; column <= 80; ++column)
      CellOf(setup.frame, row, column) = CellOf(lines, row + 2, column);
  Fill(setup.frame, 21, 1, 80, {' ', 0x1E});
  Fill(setup.frame, 22, 1, 80, {' ', 0x1E});
  EXPECT_EQ(setup.writer.Update(setup.frame),
            "\x1b[6;22r\x1b[6H\x1b[2M\x1b[r\x1b[21H\x1b[K\n\x1b[K");
}

TEST(ScreenWriter, CursorVisibilityShapeAndPlace) {
  TerminalFrame text;
  for (int row = 1; row <= kScreenRows; ++row) Fill(text, row, 1, 80, {'x', 0x1E});
  WriterAfter setup(text);
  setup.frame.cursor = {22, 47, false, false};
  EXPECT_EQ(setup.writer.Update(setup.frame), "\x1b[?25l");
  setup.frame.cursor = {22, 47, true, true};
  EXPECT_EQ(setup.writer.Update(setup.frame), "\x1b[?25h\x1b[1 q\x1b[22;47H");
  setup.frame.cursor.block = false;
  EXPECT_EQ(setup.writer.Update(setup.frame), "\x1b[3 q");
  CellOf(setup.frame, 22, 55) = {'Q', 0x1E};
  EXPECT_EQ(setup.writer.Update(setup.frame), "\x1b[8CQ\x1b[9D") << "moved there and back";
}

// An erased blank may carry the terminal's own foreground (tmux does that);
// under the cursor, where a block cursor may show it, it is sent as a blank.
TEST(ScreenWriter, ErasedBlankUnderTheCursorIsSentAgain) {
  TerminalFrame start;
  start.cells.fill(ScreenCell{' ', 0x1F});
  start.cursor = {1, 1, false, false};
  WriterAfter setup(start);  // every cell erased
  setup.frame.cursor = {5, 10, true, true};
  EXPECT_EQ(setup.writer.Update(setup.frame), "\x1b[?25h\x1b[1 q\x1b[5;10H \b");
  setup.frame.cursor.column = 11;
  EXPECT_EQ(setup.writer.Update(setup.frame), "\x1b[C \b");
  setup.frame.cursor.column = 10;
  EXPECT_EQ(setup.writer.Update(setup.frame), "\b") << "sent once, then known";
}

TEST(ScreenWriter, ColoursBlinkAndPlainGlyphs) {
  struct Case {
    std::uint8_t attr;
    bool terminal_blink;
    const char* sgr;
  };
  const Case cases[] = {
      {0x07, true, "\x1b[0;37;40m"},   {0x0F, true, "\x1b[0;97;40m"},
      {0x14, true, "\x1b[0;31;44m"},   {0x61, true, "\x1b[0;34;43m"},
      {0xCF, true, "\x1b[0;97;41;5m"}, {0xCF, false, "\x1b[0;97;41m"},
      {0x30, true, "\x1b[0;30;46m"},
  };
  for (const Case& c : cases) {
    ScreenWriter writer(Xterm());
    TerminalFrame frame;
    frame.terminal_blink = c.terminal_blink;
    frame.cells.fill(ScreenCell{' ', c.attr});
    EXPECT_NE(writer.Update(frame).find(c.sgr), std::string::npos) << int(c.attr);
  }
  WriterAfter blinking;
  CellOf(blinking.frame, 2, 1) = {'A', 0x87};
  CellOf(blinking.frame, 2, 2) = {'B', 0x07};
  EXPECT_EQ(blinking.writer.Update(blinking.frame), "\n\x1b[5mA\x1b[25mB\x1b[H");

  WriterAfter plain;
  plain.frame.utf8 = false;
  CellOf(plain.frame, 2, 1) = {0xC9, 7};
  CellOf(plain.frame, 2, 2) = {0xCD, 7};
  CellOf(plain.frame, 2, 3) = {0x10, 7};
  CellOf(plain.frame, 2, 4) = {0x82, 7};
  EXPECT_EQ(plain.writer.Update(plain.frame), "\n+=>e\x1b[H");
}

TEST(ScreenWriter, ForgetRedrawsEverything) {
  WriterAfter setup;
  CellOf(setup.frame, 3, 3) = {'A', 0x1F};
  setup.writer.Update(setup.frame);
  setup.writer.Forget();
  EXPECT_EQ(setup.writer.Update(setup.frame),
            "\x1b[H\x1b[0;37;40m\x1b[J\x1b[3;3H\x1b[97;44mA\x1b[?25h\x1b[3 q\x1b[H"
            "\x1b[37;40m \r");  // the erased blank under the cursor sent as itself
}

TEST(ErasesInBackgroundColour, WhereTheEntryOrACheckedFactSaysSo) {
  for (const char* term : {"xterm", "xterm-256color", "linux", "tmux-256color", "tmux"})
    EXPECT_TRUE(ErasesInBackgroundColour(ReadTerminfo(term))) << term;
  for (const char* term : {"screen", "screen-256color", "vt220", "vt100", "xterm-mono"})
    EXPECT_FALSE(ErasesInBackgroundColour(ReadTerminfo(term))) << term;
}

// NO_COLOR, set and not empty, draws as on a terminal without colours.
TEST(TerminalSequences, NoColorMeansMonochrome) {
  const struct {
    const char* value;
    ColourWay way;
  } cases[] = {{"1", ColourWay::kMonochrome}, {"", ColourWay::kAnsi16}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    ::setenv("NO_COLOR", c.value, 1);
    const TerminfoEntry entry = ReadTerminfo("xterm-256color");
    ::unsetenv("NO_COLOR");
    EXPECT_EQ(TerminalSequences(entry).Colours(), c.way);
  }
}

// The writer weighs its ways by PenSize: it must be the size of what
// AppendPen sends, for every change of colours on each way of showing them.
TEST(TerminalSequences, PenSizeIsTheSizeOfThePenSent) {
  for (const char* term : {"xterm-256color", "linux", "vt220", "xterm-mono"}) {
    const auto terminal = SequencesFor(term);
    for (int from = -1; from < 256; ++from) {
      for (int to = 0; to < 256; ++to) {
        const int from_pen = from < 0 ? -1 : terminal->PenOf(from);
        const int to_pen = terminal->PenOf(to);
        std::string sent;
        terminal->AppendPen(sent, from_pen, to_pen);
        ASSERT_EQ(terminal->PenSize(from_pen, to_pen), sent.size())
            << term << " " << from << " " << to;
      }
    }
  }
}

TEST(PointerAttr, RulesKeepInvertOrSetEachHalf) {
  struct Case {
    std::uint8_t attr;
    PointerRule rule;
    std::uint8_t shown;
  };
  const Case cases[] = {
      {112, {-2, -2}, 0x07},   // black on light grey looks light grey on black
      {0x9E, {-2, -2}, 0x61},  // intensity and blink cleared by inverting
      {0x9E, {-1, -1}, 0x9E},  // kept, intensity and blink included
      {0x9E, {4, -1}, 0x94},  {0x9E, {-1, 2}, 0x2E},  // a set background clears the blink
      {0x07, {15, 7}, 0x7F},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PointerAttr(c.attr, c.rule), c.shown)
        << int(c.attr) << " " << c.rule.foreground << "," << c.rule.background;
}

}  // namespace
}  // namespace sss
