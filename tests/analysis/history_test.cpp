// The previous season's meetings of two teams, opened from the analysis of a
// play-off game (any two teams can meet there) and of a stored game.
#include <gtest/gtest.h>

#include "tests/analysis/analysis_fixture.h"

namespace sss::testing {
namespace {

constexpr int kPlayoffWeek = 19;
// Team grid letters: L Detroit, Q Dallas, W Washington, X Buffalo.
constexpr char kDetroit = 'L', kDallas = 'Q', kWashington = 'W', kBuffalo = 'X';

HeadlessResult PlayoffHistory(const SeasonFolder& folder, char visitor, char home,
                              const std::string& more_keys = "H", bool mouse = true) {
  return RunWeek(folder, kPlayoffWeek,
                 KeysToGameSelection(kPlayoffWeek) + PlayoffGame(visitor, home) +
                     SpreadAndHomeField("", "") + more_keys,
                 mouse);
}

// Row `row` of the window's inside, columns 10 to 69.
std::string Inside(const HeadlessResult& result, int row) { return result.Text(row, 10, 60); }

TEST(HeadToHeadRows, PostSeasonGameOfTheNewYearAndAPickEmSpread) {
  SeasonFolder folder;
  // In 1991 Dallas played at Detroit in week 9 and again in the play-offs
  // (week 19, January 1992, no spread); both rows show the 1991 teams as
  // they were, whichever way round the game in hand has them.
  const HeadlessResult result = PlayoffHistory(folder, kDetroit, kDallas);
  EXPECT_EQ(Inside(result, 21), " 10/27/91   Dallas           10  DETROIT        34   -2.5   ")
      << ScreenDump(result);
  EXPECT_EQ(Inside(result, 22), " 01/05/92*  Dallas            6  DETROIT        38    0     ")
      << ScreenDump(result);
  EXPECT_EQ(Inside(result, 23), std::string(60, ' '));
  for (int column = 10; column <= 69; ++column) EXPECT_EQ(result.Attr(22, column), 0x17) << column;
}

TEST(HeadToHeadRows, SuperBowlOnly) {
  SeasonFolder folder;
  const HeadlessResult result = PlayoffHistory(folder, kWashington, kBuffalo);
  EXPECT_EQ(Inside(result, 21), " 01/26/92*  Buffalo          24  WASHINGTON     37   -7     ")
      << ScreenDump(result);
  EXPECT_EQ(Inside(result, 22), std::string(60, ' '));
}

TEST(HeadToHeadRows, DamagedWeekDateShowsWhatItsTextHas) {
  SeasonFolder folder;
  // Week 9's date (record 65 of 6 bytes) zeroed: its text is " 0".
  std::vector<std::uint8_t> bytes = folder.Bytes("1991STAT.DAT");
  std::fill_n(bytes.begin() + 64 * 6, 4, 0);
  folder.WriteBytes("1991STAT.DAT", bytes);
  const HeadlessResult result = PlayoffHistory(folder, kDallas, kDetroit);
  ExpectText(result, {21, 11, "/ 0/0"});
  ExpectText(result, {21, 22, "Dallas           10  DETROIT        34   -2.5 "});
  EXPECT_EQ(result.exit_code, 0);
}

TEST(HeadToHeadWithoutMouse, NoCloseBoxAndAnyKeyCloses) {
  SeasonFolder folder;
  const HeadlessResult open = PlayoffHistory(folder, kDallas, kDetroit, "H", false);
  ExpectText(open, {19, 9, "╔═"});
  ExpectText(open, {21, 11, "10/27/91"});
  const HeadlessResult before = PlayoffHistory(folder, kDallas, kDetroit, "", false);
  const HeadlessResult after = PlayoffHistory(folder, kDallas, kDetroit, "Hx", false);
  EXPECT_EQ(after.screen, before.screen);
  EXPECT_EQ(after.attrs, before.attrs);
}

TEST(HeadToHeadInTheRerun, StoredGameShowsItsMeetingsAndComesBack) {
  SeasonFolder folder;
  // Week 11 stored: Seattle at the LA Raiders (team 19 at 18), division rivals.
  StoreWeek(folder, 11, {{18, 19, -3, 3, 0, 4}});
  const std::string analysis = KeysToStoredWeek(11) + SpreadAndHomeField("-3", "");
  const HeadlessResult open = RunWeek(folder, 11, analysis + "H");
  ExpectText(open, {21, 11, "10/13/91   LA Rdrs"});
  ExpectText(open, {22, 11, "11/17/91   Seattle"});
  const HeadlessResult before = RunWeek(folder, 11, analysis);
  const HeadlessResult after = RunWeek(folder, 11, analysis + "H<Click 19 9>");
  EXPECT_EQ(after.screen, before.screen);
  EXPECT_EQ(after.attrs, before.attrs);
}

}  // namespace
}  // namespace sss::testing
