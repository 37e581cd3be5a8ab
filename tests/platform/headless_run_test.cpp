// The end-to-end harness itself: the built program run headless in a copy of
// the season, its outputs collected.
#include "tests/support/headless_run.h"

#include <gtest/gtest.h>

namespace sss::testing {
namespace {

// Bytes of the form 10xxxxxx continue a UTF-8 character, so counting the others counts characters:
// "╔" is three bytes and adds 1.
std::size_t CodePoints(const std::string& line) {
  std::size_t count = 0;
  for (unsigned char ch : line) count += (ch & 0xC0) != 0x80;
  return count;
}

TEST(HeadlessRun, CollectsScreenAttributesAndExitStatus) {
  SeasonFolder folder;
  for (const char* name : {"FOOTBALL.DAT", "SCHEDULE.92", "1991STAT.DAT"})
    EXPECT_TRUE(std::filesystem::exists(folder.File(name))) << name;
  // Taken before the run, so the comparison at the end catches a changed byte as well as a changed
  // length.
  std::vector<std::uint8_t> before = folder.Bytes("FOOTBALL.DAT");
  HeadlessResult result = RunHeadless(folder, HeadlessSetup{});  // no keys: switched off at once
  EXPECT_EQ(result.exit_code, 0) << result.standard_error;
  ASSERT_EQ(result.screen.size(), 25u);
  ASSERT_EQ(result.attrs.size(), 25u);
  for (int row = 0; row < 25; ++row) {
    EXPECT_EQ(CodePoints(result.screen[row]), 80u) << "row " << row + 1;
    // Each of the 80 cells has two hex digits for its attribute, hence 160; the first pair of row
    // 1 is what Attr(1, 1) must return as a number.
    EXPECT_EQ(result.attrs[row].size(), 160u) << "row " << row + 1;
  }
  EXPECT_EQ(result.Text(1, 1, 80), result.screen[0]);
  EXPECT_EQ(result.Attr(1, 1), std::stoi(result.attrs[0].substr(0, 2), nullptr, 16));
  EXPECT_EQ(folder.Bytes("FOOTBALL.DAT"), before) << "a switched-off run writes nothing";
}

TEST(HeadlessRun, BadScriptIsRefusedBeforeTheProgramRuns) {
  SeasonFolder folder;
  HeadlessSetup setup;
  setup.keys = "<Enter>\n<Nope>";
  HeadlessResult result = RunHeadless(folder, setup);
  EXPECT_NE(result.exit_code, 0);
  EXPECT_NE(result.standard_error.find("line 2, column 1"), std::string::npos)
      << result.standard_error;
}

TEST(HeadlessRun, TextCountsCharactersNotBytes) {
  HeadlessResult result;
  result.screen = {"a╔═╗b"};
  EXPECT_EQ(result.Text(1, 2, 3), "╔═╗");
  // The row has five characters, so a width of 10 from column 5 is cut to the one that is left.
  EXPECT_EQ(result.Text(1, 5, 10), "b");
  EXPECT_TRUE(result.ScreenContains("═╗b"));
}

}  // namespace
}  // namespace sss::testing
