#include "platform/terminal/screen_writer.h"

#include <gtest/gtest.h>

namespace sss {
namespace {

ScreenCell& CellOf(TerminalFrame& frame, int row, int column) {
  return frame.cells[(row - 1) * kScreenColumns + column - 1];
}

// A writer that has already sent the blank frame, so each case sees only its
// own change.
struct WriterAfterBlank {
  WriterAfterBlank() { writer.Update(frame); }
  ScreenWriter writer;
  TerminalFrame frame;
};

TEST(ScreenWriter, FirstFrameClearsAndSendsEveryCell) {
  ScreenWriter writer;
  TerminalFrame frame;
  CellOf(frame, 1, 1) = {0xC9, 0x4F};
  CellOf(frame, 25, 80) = {0xFE, 0x1E};
  std::string bytes = writer.Update(frame);
  EXPECT_EQ(bytes.rfind("\x1b[0m\x1b[H\x1b[2J", 0), 0u);
  EXPECT_NE(bytes.find("\x1b[0;97;41m╔"), std::string::npos);
  EXPECT_NE(bytes.find("\x1b[0;93;44m■"), std::string::npos);
  EXPECT_EQ(writer.Update(frame), "") << "nothing changed, nothing sent";
}

TEST(ScreenWriter, OnlyChangedRunsAreSent) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, ScreenCell>> changes;  // column on row 10
    std::string bytes;
  };
  const Case cases[] = {
      {"one cell", {{20, {'X', 7}}}, "\x1b[10;20HX\x1b[1H"},
      {"adjacent cells, one move", {{20, {'A', 7}}, {21, {'B', 7}}}, "\x1b[10;20HAB\x1b[1H"},
      {"a short gap is re-sent", {{20, {'A', 7}}, {23, {'B', 7}}}, "\x1b[10;20HA  B\x1b[1H"},
      {"a long gap is jumped", {{20, {'A', 7}}, {30, {'B', 7}}}, "\x1b[10;20HA\x1b[10;30HB\x1b[1H"},
      {
          "colour only where it changes",
          {{1, {'R', 0x4F}}, {2, {'S', 0x4F}}, {3, {'T', 7}}},
          "\x1b[10H\x1b[0;97;41mRS\x1b[0;37;40mT\x1b[1H",
      },
  };
  for (const Case& c : cases) {
    WriterAfterBlank setup;
    for (auto [column, cell] : c.changes) CellOf(setup.frame, 10, column) = cell;
    std::string bytes = setup.writer.Update(setup.frame);
    EXPECT_EQ(bytes, c.bytes) << c.name;
  }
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
    ScreenWriter writer;
    TerminalFrame frame;
    frame.terminal_blink = c.terminal_blink;
    frame.cells.fill(ScreenCell{' ', c.attr});
    EXPECT_NE(writer.Update(frame).find(c.sgr), std::string::npos) << int(c.attr);
  }
  WriterAfterBlank plain;
  plain.frame.utf8 = false;
  CellOf(plain.frame, 2, 1) = {0xC9, 7};
  CellOf(plain.frame, 2, 2) = {0xCD, 7};
  CellOf(plain.frame, 2, 3) = {0x10, 7};
  CellOf(plain.frame, 2, 4) = {0x82, 7};
  EXPECT_EQ(plain.writer.Update(plain.frame), "\x1b[2H+=>e\x1b[1H");
}

TEST(ScreenWriter, CursorVisibilityShapeAndPlace) {
  WriterAfterBlank setup;
  setup.frame.cursor = {22, 47, false, false};
  EXPECT_EQ(setup.writer.Update(setup.frame), "\x1b[?25l");
  setup.frame.cursor = {22, 47, true, true};
  EXPECT_EQ(setup.writer.Update(setup.frame), "\x1b[?25h\x1b[1 q\x1b[22;47H");
  setup.frame.cursor.block = false;
  EXPECT_EQ(setup.writer.Update(setup.frame), "\x1b[3 q");
}

TEST(ScreenWriter, ForgetRedrawsEverything) {
  WriterAfterBlank setup;
  setup.writer.Forget();
  std::string bytes = setup.writer.Update(setup.frame);
  EXPECT_EQ(bytes.rfind("\x1b[0m\x1b[H\x1b[2J", 0), 0u);
  EXPECT_GT(bytes.size(), 2000u);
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
