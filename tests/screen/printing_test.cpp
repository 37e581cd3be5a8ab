/*
 * Exercises the wait for a printer, the printing of the text screen and the hand-over of a page to
 * a print command, all on a simulated machine. A test paints a known page, installs a tick handler
 * that notes what one row shows, makes one blocking kit call, and afterwards checks the noted
 * texts, the printed bytes and the restored screen. The handler has to be in place before the
 * call, because the dialogs and messages it looks for are gone once the call returns. Tests that
 * start another machine show the mouse, paint and watch again after that start.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>

#include "tests/screen/kit_fixture.h"

namespace sss::testing {
namespace {

// Fills the page with text that shows where every cell came from.
void PaintScreen() {
  // Rows are 80 cells and 80 % 26 is 2, so each row starts two letters after the one above: row 1
  // with A, row 2 with C. A cell's letter is therefore computable from its index, which the
  // literal letters in the tests below rely on.
  for (int i = 0; i < kScreenCells; ++i)
    ScreenPlatform().Page()[i] = ScreenCell{static_cast<std::uint8_t>('A' + i % 26), 0x1E};
}

// Base for the printing tests. Googletest builds a new object for each test, so seen_ starts
// empty, but it keeps growing across several calls within one test.
class PrintingTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    MouseShow();
    PaintScreen();
  }

  // Notes every text that a row shows at a tick, with the first tick it was
  // seen, while the dialog runs.
  void WatchRow(int row) {
    // try_emplace leaves an existing entry alone, so a text that stays up for many ticks keeps the
    // tick of its first sighting.
    Machine().SetTickHandler([this, row] { seen_.try_emplace(RowText(row), Machine().Ticks()); });
  }
  bool Seen(const std::string& text) const {
    for (const auto& [row, tick] : seen_)
      if (row.find(text) != std::string::npos) return true;
    return false;
  }
  // The map is ordered by row text, not by tick, so the tick returned belongs to the first
  // matching text in that order. Zero means that no noted row held the text.
  std::uint32_t FirstSeen(const std::string& text) const {
    for (const auto& [row, tick] : seen_)
      if (row.find(text) != std::string::npos) return tick;
    return 0;
  }
  // Each opening of the dialog sounds one 110 hertz click, so this count tells how often it
  // opened.
  int Clicks() {
    int clicks = 0;
    for (const auto& note : Machine().Notes()) clicks += note.hertz == 110 ? 1 : 0;
    return clicks;
  }

  // Whole row text to the tick at which it was first noted.
  std::map<std::string, std::uint32_t> seen_;
};

TEST_F(PrintingTest, AReadyPrinterNeedsNoDialog) {
  // The probe's space and backspace reach a code-page printer, not a text job.
  const struct {
    PrintEncoding encoding;
    const char* printed;
  } cases[] = {{PrintEncoding::kUtf8, ""}, {PrintEncoding::kCp437, " \b"}};
  for (const auto& c : cases) {
    HeadlessPlatform::Options options;
    options.print_encoding = c.encoding;
    StartMachine(options);
    // Painted after the start, so that the page compared below is the one this machine shows.
    PaintScreen();
    std::string before = Machine().ScreenText();
    EXPECT_TRUE(WaitForPrinter(0));
    EXPECT_EQ(Machine().ScreenText(), before);
    EXPECT_EQ(Machine().Printed(), c.printed);
    EXPECT_TRUE(Machine().Notes().empty());
  }
}

TEST_F(PrintingTest, APrinterSwitchedOnWhileTheDialogWaitsClosesIt) {
  std::string before = Machine().ScreenText();
  std::string attrs = Machine().AttrText();
  // Ready at tick 40, well inside the scripted 100 ticks and before the Esc line appears at about
  // tick 146, so the dialog closes without a key and without ever offering one.
  Machine().SetPrinterReadyFromTick(40);
  Script("<Wait 100>");
  WatchRow(22);
  EXPECT_TRUE(WaitForPrinter(0));
  EXPECT_TRUE(Seen("║     Printer Not Ready...     ║"));
  EXPECT_FALSE(Seen("Esc = Abort"));
  EXPECT_EQ(Clicks(), 1);
  EXPECT_EQ(Machine().ScreenText(), before);
  EXPECT_EQ(Machine().AttrText(), attrs);
  EXPECT_EQ(Machine().Printed(), "");
  EXPECT_TRUE(Machine().PointerShown());
}

TEST_F(PrintingTest, TheDialogCellsAndShadow) {
  Machine().SetPrinterNeverReady();
  Script("<Wait 3>");
  // The script runs out while the dialog still waits, and the PowerOff thrown then leaves the
  // dialog on the screen for the cell checks below.
  EXPECT_THROW(WaitForPrinter(0), PowerOff);
  EXPECT_EQ(Text(21, 43, 32), "╔══════════════════════════════╗");
  EXPECT_EQ(Text(22, 43, 32), "║     Printer Not Ready...     ║");
  // 207 is 79 plus the blink bit 128: bright white on red. The blinking part starts at column 47,
  // two columns before the P of the text at column 49.
  EXPECT_EQ(Attr(22, 47), 207);
  EXPECT_EQ(Attr(22, 46), 79);
  // The box covers columns 43 to 74 and rows 21 to 23. Its shadow, attribute 8, falls on column 75
  // and on row 24 from column 45, so column 44 keeps the painted 0x1E.
  EXPECT_EQ(Attr(22, 75), 8);
  EXPECT_EQ(Attr(24, 45), 8);
  EXPECT_EQ(Attr(24, 44), 0x1E);
  // Row 24, column 45 is cell 23 * 80 + 44 = 1884, and 1884 % 26 = 12 gives M.
  EXPECT_EQ(Text(24, 45, 1), "M");  // the shadow lets the text through
  EXPECT_FALSE(Machine().Cursor().visible);
}

TEST_F(PrintingTest, AfterEightSecondsEnterTriesAgainAndEscCancels) {
  std::string before = Machine().ScreenText();
  Machine().SetPrinterNeverReady();
  // Both waits outlast the eight seconds, so Enter and Esc arrive when the second line of the
  // dialog is already offered.
  Script("<Wait 200> <Enter> <Wait 200> <Esc>");
  WatchRow(22);
  EXPECT_FALSE(WaitForPrinter(0));
  EXPECT_TRUE(Seen("║  (Esc = Abort  ◄─┘ = Print)  ║"));
  // Eight seconds at 18.2 ticks a second are 145.6, hence 146, with four ticks of slack. The tick
  // is absolute, so the bounds also need the wait to begin near tick 0.
  EXPECT_GE(FirstSeen("Esc = Abort"), 146u);
  EXPECT_LE(FirstSeen("Esc = Abort"), 150u);
  EXPECT_TRUE(Seen("║      Print Cancelled...      ║"));
  EXPECT_EQ(Clicks(), 2);  // the dialog opened again after Enter
  EXPECT_EQ(Machine().ScreenText(), before);
  EXPECT_EQ(Machine().Printed(), "");
}

TEST_F(PrintingTest, EscCancelsAtOnceAndShowsTheMessageForTenTicks) {
  std::string before = Machine().ScreenText();
  Machine().SetPrinterNeverReady();
  Script("<Esc>");
  WatchRow(22);
  EXPECT_FALSE(WaitForPrinter(0));
  // A message drawn at tick T is first noted at T + 1 and removed at T + 10, so the sum below is
  // 10 - 1 + 1 = 10.
  std::uint32_t end = Machine().Ticks();
  // Seen from the first tick change of its wait on.
  EXPECT_EQ(end - FirstSeen("Print Cancelled") + 1, 10u);
  EXPECT_EQ(Machine().ScreenText(), before);
  EXPECT_EQ(Machine().Printed(), "");
}

TEST_F(PrintingTest, RowOffsetOneDrawsTheDialogOneRowLower) {
  std::string before = Machine().ScreenText();
  Machine().SetPrinterNeverReady();
  Script("<Wait 2> <Esc>");
  // Row 23 in place of 22, since the offset moves the dialog's text line down by one.
  WatchRow(23);
  WaitForPrinter(1);
  EXPECT_TRUE(Seen("Printer Not Ready"));
  EXPECT_TRUE(Seen("Print Cancelled"));
  EXPECT_EQ(Machine().ScreenText(), before);
}

std::string Frame() {
  const std::string stars(60, '*');
  return stars + "\r\n\r\n" + stars + "\r\n";
}

std::string EmptyLines(int n) {
  std::string lines;
  for (int i = 0; i < n; ++i) lines += "\r\n";
  return lines;
}

// Builds the expected bytes from the page as it stands, so it must run before the print call,
// which leaves blanks on the page. It shares EncodeForPrinter with the kit; the literal checks in
// the test pin the encoding independently.
std::string PageRows(PrintEncoding encoding) {
  std::string rows;
  for (int row = 0; row < kScreenRows; ++row) {
    for (int column = 0; column < kScreenColumns; ++column) {
      std::uint8_t ch = ScreenPlatform().Page()[row * kScreenColumns + column].ch;
      // Codes below 32 become spaces, since a raw 13 or 7 would act on the printer instead of
      // printing a character.
      rows += EncodeForPrinter(ch < 32 ? ' ' : ch, encoding);
    }
    rows += "\r\n";
  }
  return rows;
}

TEST_F(PrintingTest, ThePrintedPageByteForByte) {
  const struct {
    PrintEncoding encoding;
    const char* box_corner;
  } cases[] = {{PrintEncoding::kUtf8, "╔"}, {PrintEncoding::kCp437, "\xC9"}};
  for (const auto& c : cases) {
    HeadlessPlatform::Options options;
    options.print_encoding = c.encoding;
    StartMachine(options);
    MouseShow();
    PaintScreen();
    // Cells 0, 85 and 170 lie in rows 1, 2 and 3 at columns 1, 6 and 11. In the printed text each
    // row is 80 characters plus a two-byte line end, so they are found at 0, 82 + 5 and 164 + 10.
    // Everything before the corner is one byte per character in both encodings, so the offsets
    // hold for UTF-8 too.
    ScreenPlatform().Page()[0].ch = 7;
    ScreenPlatform().Page()[85].ch = 13;
    ScreenPlatform().Page()[170].ch = 0xC9;
    std::string rows = PageRows(c.encoding);
    ASSERT_EQ(rows.substr(0, 2), " B");
    ASSERT_EQ(rows.substr(82 + 5, 1), " ");
    ASSERT_EQ(rows.substr(164 + 10, std::string(c.box_corner).size()), c.box_corner);
    // Without this, the sighting from the first encoding would satisfy the check for the second.
    seen_.clear();
    WatchRow(22);
    std::uint32_t start = Machine().Ticks();
    PrintCurrentScreen(0);
    EXPECT_EQ(Machine().Printed(),
              EmptyLines(8) + Frame() + EmptyLines(7) + rows + EmptyLines(7) + Frame() + "\f\r\n");
    EXPECT_TRUE(Seen("  Printing The Screen...  "));
    EXPECT_GE(Machine().Ticks() - start, 36u);
    // The message is 26 characters wide, yet 27 columns, 47 to 73, end up blank. Column 73 loses
    // its letter but keeps the painted attribute, while column 47 keeps the message's 143.
    EXPECT_EQ(Text(22, 47, 27), std::string(27, ' '));
    EXPECT_EQ(Attr(22, 47), 143);
    EXPECT_EQ(Attr(22, 73), 0x1E);
    EXPECT_EQ(ConsoleAttr().Code(), 7);
    EXPECT_TRUE(Machine().PointerShown());
  }
}

// Runs the same page through a command that receives the job on its standard input.
class SpooledPrintingTest : public PrintingTest {
 protected:
  void StartSpooling(const std::string& command) {
    HeadlessPlatform::Options options;
    options.print_command = command;
    StartMachine(options);
    MouseShow();
    PaintScreen();
  }
};

TEST_F(SpooledPrintingTest, ThePageIsOneJobOfText) {
  std::string spooled = ::testing::TempDir() + "sss-spooled-page";
  // A file left by an earlier run must not pass for this job's output.
  std::remove(spooled.c_str());
  // The word after the quoted script becomes $0 of the inner shell, so cat writes the job to that
  // path.
  StartSpooling("sh -c 'cat > \"$0\"' " + spooled);
  // 0xCD is the double horizontal line of code page 437, so the first printed row starts with that
  // character, followed by BCD.
  ScreenPlatform().Page()[0].ch = 0xCD;
  std::string before = Machine().ScreenText();
  WatchRow(25);
  PrintCurrentScreen(0);
  std::ifstream in(spooled, std::ios::binary);
  // The job ends at the page's form feed; the line end after it is the
  // printer port's only.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}) + "\r\n", Machine().Printed());
  EXPECT_NE(Machine().Printed().find("\r\n═BCD"), std::string::npos);
  EXPECT_FALSE(Seen("Not printed"));
  std::remove(spooled.c_str());
}

TEST_F(SpooledPrintingTest, AFailedJobIsToldOnTheBottomRowThenTheScreenComesBack) {
  StartSpooling("sh -c 'exit 4'");
  // Taken before printing, because the failure message overwrites this row for at least 60 ticks,
  // a little over three seconds.
  std::string row25 = Text(25, 1, 80);
  WatchRow(25);
  PrintCurrentScreen(0);
  std::string message = " Not printed: sh -c 'exit 4' ended with exit status 4 ";
  ASSERT_TRUE(Seen(message));
  EXPECT_GE(Machine().Ticks() - FirstSeen(message), 60u) << "long enough to read";
  EXPECT_EQ(Text(25, 1, 80), row25);
  EXPECT_EQ(Attr(25, 1), 0x1E);
  EXPECT_TRUE(Machine().PointerShown());
}

TEST_F(SpooledPrintingTest, AMissingCommandIsNamedNotWaitedFor) {
  StartSpooling("no-such-spooler-for-sss -d office");
  WatchRow(22);
  WatchRow(25);
  PrintCurrentScreen(0);
  // A command that cannot be started is reported in the same form as one that fails, with the
  // reason in place of the exit status.
  EXPECT_TRUE(
      Seen(" Not printed: no-such-spooler-for-sss -d office could not be started (not found)"));
  EXPECT_FALSE(Seen("Printer Not Ready"));
}

TEST_F(PrintingTest, RowOffsetOneLeavesTheButtonBarOffThePaper) {
  PrintCurrentScreen(1);
  std::string printed = Machine().Printed();
  // 16 + 126 + 14 = 156 bytes come before the first page row.
  std::size_t rows_start = EmptyLines(8).size() + Frame().size() + EmptyLines(7).size();
  // Row 23 starts at cell 22 * 80 = 1760, and 1760 % 26 = 18 gives S. Its third column prints as a
  // space although the page holds U there.
  std::string row23 = printed.substr(rows_start + 22 * 82, 82);
  EXPECT_EQ(row23.substr(0, 3), "ST ");
  // 164 bytes are two full rows, 24 and 25, which come out blank but still take their place on the
  // paper.
  EXPECT_EQ(printed.substr(rows_start + 23 * 82, 164),
            std::string(80, ' ') + "\r\n" + std::string(80, ' ') + "\r\n");
  // The blanked band lies on row 24, two rows lower than with offset 0, whereas the waiting dialog
  // moves by one.
  EXPECT_EQ(Text(24, 47, 27), std::string(27, ' '));
  EXPECT_EQ(Attr(24, 47), 143);
}

// Works without the fixture, so the machine must be handed to StartKit before any kit call.
TEST(PrinterLines, EndWithCarriageReturnAndLineFeed) {
  HeadlessPlatform machine(HeadlessPlatform::Options{});
  StartKit(machine);
  PrinterLine("Week 3 ═");
  EXPECT_EQ(machine.Printed(), "Week 3 ═\r\n");
  EXPECT_TRUE(PrinterReady());
  machine.SetPrinterNeverReady();
  EXPECT_FALSE(PrinterReady());
}

}  // namespace
}  // namespace sss::testing
