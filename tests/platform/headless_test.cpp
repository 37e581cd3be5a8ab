/*
 * Drives the headless platform with scripted keys, replaced keys, mouse actions, tones and printer
 * bytes, and checks what comes back. A test usually gets its platform from MakePlatform, with the
 * script already loaded, and then calls it as a running program would. Waits and delays move a
 * virtual time on, and the tick handler, clock, sound log and printer readiness follow that time,
 * so the order of calls within a test matters. A used-up script makes ReadKey throw PowerOff,
 * which is how reading to the end stops.
 */
#include "platform/headless/headless.h"

#include <gtest/gtest.h>

#include "platform/launch.h"

namespace sss {
namespace {

// An extended key is two bytes, a zero and a scan code. The count constructor is needed because a
// string made from the literal "\0" would be empty.
std::string Extended(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }

// The clock starts two seconds before midnight, which the midnight test relies on. Changing it
// here changes what that test must wait for.
HeadlessPlatform MakePlatform(std::string_view script, bool mouse = true) {
  HeadlessPlatform::Options options;
  options.mouse = mouse;
  options.clock = SystemClock{1992, 9, 6, 23, 59, 58};
  HeadlessPlatform platform(options);
  platform.LoadScript(script);
  return platform;
}

// Reads until the script is used up; "" marks an empty read.
std::vector<std::string> ReadAll(HeadlessPlatform& platform) {
  // Declared outside the try block so that the keys read before PowerOff survive the exception,
  // the loop's only way out.
  std::vector<std::string> keys;
  try {
    for (;;) keys.push_back(platform.ReadKey());
  } catch (const PowerOff& off) {
    EXPECT_EQ(off.exitCode, 0);
  }
  return keys;
}

TEST(KeyScript, EveryTokenGivesItsKey) {
  // Blanks between tokens give no key, so a space has to be written <Space>, and "<" has to be
  // <Lt> because it opens a token. A plain é arrives as its code page 437 byte, 0x82, and <enter>
  // shows that case in names is ignored.
  HeadlessPlatform platform = MakePlatform(
      "a Z 7 é > <Enter><Esc><Tab><BS><Space><Lt><Up><Down><Left><Right>"
      "<F1><F5><F10><enter>");
  std::vector<std::string> expected = {"a",          "Z",          "7",          "\x82",
                                       ">",          "\r",         "\x1b",       "\t",
                                       "\b",         " ",          "<",          Extended(72),
                                       Extended(80), Extended(75), Extended(77), Extended(59),
                                       Extended(63), Extended(68), "\r"};
  EXPECT_EQ(ReadAll(platform), expected);
  EXPECT_EQ(platform.Ticks(), 0u) << "script keys arrive without any tick passing";
}

TEST(KeyScript, BadTokenIsReportedWithItsPosition) {
  struct Case {
    const char* script;
    const char* position;
  };
  // The position is where the bad token starts, with columns counted in characters: in "éé<Enter"
  // the token begins at byte 5 but is reported at column 3. Click takes a row up to 25 and a
  // column up to 80, so 26 and 81 are both refused.
  const Case cases[] = {
      {"ab <Foo>", "line 1, column 4"},
      {"a\n  <F11>", "line 2, column 3"},
      {"<Click 26 1>", "line 1, column 1"},
      {"x<Click 1 81>", "line 1, column 2"},
      {"<Click 1>", "line 1, column 1"},
      {"<Wait -1>", "line 1, column 1"},
      {"<Wait x>", "line 1, column 1"},
      {"éé<Enter", "line 1, column 3"},
      {"\x01", "line 1, column 1"},
      {"\xff", "line 1, column 1"},
      {"€", "line 1, column 1"},
  };
  for (const Case& c : cases) {
    HeadlessPlatform platform(HeadlessPlatform::Options{});
    try {
      platform.LoadScript(c.script);
      ADD_FAILURE() << "accepted: " << c.script;
    } catch (const LaunchError& error) {
      EXPECT_NE(std::string(error.what()).find(c.position), std::string::npos)
          << c.script << " -> " << error.what();
    }
  }
}

TEST(KeyScript, WaitMakesEmptyReadsOneTickEach) {
  // <Wait 3> costs three empty reads and three ticks, while <Wait 0> adds neither, so x and y come
  // back to back.
  HeadlessPlatform platform = MakePlatform("<Wait 3>x<Wait 0>y");
  EXPECT_EQ(ReadAll(platform), (std::vector<std::string>{"", "", "", "x", "y"}));
  EXPECT_EQ(platform.Ticks(), 3u);
}

TEST(KeyScript, UsedUpScriptSwitchesTheMachineOff) {
  HeadlessPlatform platform = MakePlatform("");
  EXPECT_THROW(platform.ReadKey(), PowerOff);
}

TEST(KeyQueue, ReplacedKeysComeBeforeTheScript) {
  HeadlessPlatform platform = MakePlatform("abc");
  EXPECT_EQ(platform.ReadKey(), "a");
  // The replaced keys go ahead of the script without consuming it: after Up and "q" the next read
  // is still the script's "b".
  platform.ReplaceKeys({Extended(72), "q"});
  EXPECT_EQ(platform.ReadKey(), Extended(72));
  EXPECT_EQ(platform.ReadKey(), "q");
  EXPECT_EQ(platform.ReadKey(), "b");
  platform.DiscardKeys();  // nothing pending: the script is untouched
  EXPECT_EQ(platform.ReadKey(), "c");
}

TEST(KeyQueue, HoldsFifteenKeysAndLosesTheRest) {
  HeadlessPlatform platform = MakePlatform("z");
  std::vector<std::string> many;
  // Twenty letters, a to t, are offered. The first fifteen, a to o, are kept and p to t are lost,
  // so the sixteenth read falls through to the script's "z".
  for (char ch = 'a'; ch < 'a' + 20; ++ch) many.emplace_back(1, ch);
  platform.ReplaceKeys(many);
  std::string read;
  for (int i = 0; i < 15; ++i) read += platform.ReadKey();
  EXPECT_EQ(read, "abcdefghijklmno");
  EXPECT_EQ(platform.ReadKey(), "z");
}

TEST(KeyQueue, DiscardDropsPendingKeys) {
  HeadlessPlatform platform = MakePlatform("b");
  platform.ReplaceKeys({"a"});
  platform.DiscardKeys();
  EXPECT_EQ(platform.ReadKey(), "b");
}

TEST(Mouse, ClickIsDownForOneReadingThenUp) {
  // Script positions are row then column from 1, while samples are in pixels, 8 to a cell, from 0:
  // row 11, column 70 gives x = 69 * 8 = 552 and y = 10 * 8 = 80. Each mouse token takes one empty
  // read and one tick, hence three ticks before "k".
  HeadlessPlatform platform = MakePlatform("<Click 11 70><RClick 25 80><Move 2 3>k");
  EXPECT_EQ(platform.ReadKey(), "");
  MouseSample down = platform.ReadMouse();
  EXPECT_EQ(down.x, 552);
  EXPECT_EQ(down.y, 80);
  EXPECT_TRUE(down.left);
  EXPECT_FALSE(down.right);
  // The second reading, with no key read between, already shows the button up.
  EXPECT_FALSE(platform.ReadMouse().left);
  EXPECT_EQ(platform.ReadKey(), "");
  MouseSample right = platform.ReadMouse();
  EXPECT_EQ(right.x, 632);
  EXPECT_EQ(right.y, 192);
  EXPECT_TRUE(right.right);
  EXPECT_EQ(platform.ReadKey(), "");
  MouseSample moved = platform.ReadMouse();
  EXPECT_EQ(moved.x, 16);
  EXPECT_EQ(moved.y, 8);
  EXPECT_FALSE(moved.left || moved.right);
  EXPECT_EQ(platform.ReadKey(), "k");
  EXPECT_EQ(platform.Ticks(), 3u);
}

TEST(Mouse, NoMouseIsReported) {
  HeadlessPlatform platform = MakePlatform("", false);
  EXPECT_FALSE(platform.HasMouse());
}

TEST(VirtualTime, WaitsDelaysAndTheTickHandler) {
  HeadlessPlatform platform = MakePlatform("");
  int ticks_seen = 0;
  platform.SetTickHandler([&] { ++ticks_seen; });
  // Delay counts 54 ms to a tick, so 27 ms is half a tick and the count stays 0. The wait then
  // goes to 1, 172 ms adds three ticks and a 10 ms remainder to make 4, and the last wait ends at
  // 5. The handler must have run once for each tick, those passed inside a delay included.
  platform.Delay(27);
  EXPECT_EQ(platform.Ticks(), 0u);
  platform.WaitForTickChange();  // to the boundary, not a whole tick on
  EXPECT_EQ(platform.Ticks(), 1u);
  platform.Delay(54 * 3 + 10);
  EXPECT_EQ(platform.Ticks(), 4u);
  platform.WaitForTickChange();
  EXPECT_EQ(platform.Ticks(), 5u);
  EXPECT_EQ(ticks_seen, 5);
}

TEST(VirtualTime, ClockAdvancesPastMidnight) {
  HeadlessPlatform platform = MakePlatform("");
  // Thirty-six ticks would be about 1.98 s and leave the clock at 23:59:59; the 37th carries it
  // over, and the day must change with it.
  for (int i = 0; i < 37; ++i) platform.WaitForTickChange();  // 2.03 s
  SystemClock now = platform.Now();
  EXPECT_EQ(now.year, 1992);
  EXPECT_EQ(now.month, 9);
  EXPECT_EQ(now.day, 7);
  EXPECT_EQ(now.hour, 0);
  EXPECT_EQ(now.minute, 0);
  EXPECT_EQ(now.second, 0);
}

TEST(SoundLog, OneLinePerNoteWithFractionalTicks) {
  HeadlessPlatform platform = MakePlatform("");
  platform.ToneOn(659);
  platform.WaitForTickChange();
  platform.ToneOn(523);  // a new note without a gap closes the previous one
  platform.Delay(54 * 2);
  platform.ToneOff();
  platform.ToneOn(110);
  // Lengths are in ticks with up to three decimals: 13 / 54 gives 0.241, and 108 ms gives exactly
  // 2.
  platform.Delay(13);
  platform.ToneOff();
  platform.Delay(2);
  platform.ToneOff();  // already silent: no note
  EXPECT_EQ(platform.SoundLog(), "659 1\n523 2\n110 0.241\n");
}

TEST(Printer, ReadinessFromStartFromATickAndNever) {
  HeadlessPlatform ready = MakePlatform("");
  EXPECT_TRUE(ready.PrinterSend('A'));
  EXPECT_EQ(ready.Printed(), "A");

  HeadlessPlatform later = MakePlatform("");
  // Bytes are refused at ticks 0 and 1 and accepted from tick 2. A refused byte is lost to the
  // output, so Printed holds only "B".
  later.SetPrinterReadyFromTick(2);
  EXPECT_FALSE(later.PrinterSend('x'));
  later.WaitForTickChange();
  EXPECT_FALSE(later.PrinterSend('x'));
  later.WaitForTickChange();
  EXPECT_TRUE(later.PrinterSend('B'));
  EXPECT_EQ(later.Printed(), "B");

  HeadlessPlatform never = MakePlatform("");
  never.SetPrinterNeverReady();
  for (int i = 0; i < 100; ++i) never.WaitForTickChange();
  EXPECT_FALSE(never.PrinterSend('x'));
  EXPECT_EQ(never.Printed(), "");
}

TEST(ScreenOutput, GlyphsAndAttributesOfEveryCell) {
  HeadlessPlatform platform = MakePlatform("");
  platform.Page()[0] = ScreenCell{0xC9, 0x4F};
  platform.Page()[79] = ScreenCell{0x10, 0xF0};
  platform.Page()[kScreenCells - 1] = ScreenCell{0, 0x07};
  std::string text = platform.ScreenText();
  std::string first_line = text.substr(0, text.find('\n'));
  EXPECT_EQ(first_line, "╔" + std::string(78, ' ') + "►");
  std::string attrs = platform.AttrText();
  EXPECT_EQ(attrs.substr(0, 4), "4F07");
  // Two hex digits a cell put the 80th cell at offset 79 * 2 = 158, with the newline right after
  // it. A row is therefore 161 bytes, and 25 rows make 4025.
  EXPECT_EQ(attrs.substr(158, 3), "F0\n");
  EXPECT_EQ(attrs.size(), 25u * 161u);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 25);
}

}  // namespace
}  // namespace sss
