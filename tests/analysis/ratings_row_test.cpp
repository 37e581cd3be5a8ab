// With --replay the analysis screen carries the rating model's view of the
// game on row 21, and its printed page too; without it the row stays empty.
// The figures were worked out apart from the program, from the data tables.
#include <gtest/gtest.h>

#include "tests/analysis/analysis_fixture.h"

namespace sss::testing {
namespace {

HeadlessResult AnalyseGameIn(const SeasonFolder& folder, int week, const std::string& game_keys,
                             bool replay, const std::string& more_keys = "") {
  HeadlessSetup setup;
  // With --replay the week's next game is offered first: No, then the game
  // chosen as without it.
  const std::string offer_declined = replay ? "<Down><Enter>" : "";
  setup.keys = KeysToGameSelection(week) + offer_declined + game_keys +
               SpreadAndHomeField("-3", "") + more_keys;
  setup.date = SundayOfWeek(week);
  if (replay) setup.extra_options = {"--replay"};
  return RunHeadless(folder, setup);
}

HeadlessResult AnalyseGame(int week, const std::string& game_keys, bool replay,
                           const std::string& more_keys = "") {
  SeasonFolder folder;
  return AnalyseGameIn(folder, week, game_keys, replay, more_keys);
}

// Row 21 without its trailing blanks.
std::string RatingsRowText(const HeadlessResult& result) {
  std::string text = result.Text(21, 1, 80);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST(RatingsRow, TheRealGameOnTheRatingsItWasPlayedOn) {
  // Week 11, game A: Phoenix 1421.7 at Atlanta 1483.0 on 11/15/92, the
  // home team's edge (61.25 + 65) / 25 = 5.05 points: a line of -5.1.
  SeasonFolder folder;
  const HeadlessResult result = AnalyseGameIn(folder, 11, ScheduledGame('A'), true);
  ASSERT_EQ(result.exit_code, 0) << result.standard_error;
  EXPECT_EQ(RatingsRowText(result),
            "  Elo Ratings:  Phoenix       1421.7 ATLANTA      1483.0   Line  -5.1");
  for (int column = 1; column <= 80; ++column) EXPECT_EQ(result.Attr(21, column), 0x07) << column;
  // The rest of the screen is the analysis as ever, of the real statistics
  // that --replay has set in the folder.
  const HeadlessResult plain = AnalyseGameIn(folder, 11, ScheduledGame('A'), false);
  EXPECT_EQ(plain.Text(21, 1, 80), std::string(80, ' '));
  std::vector<std::string> without_row = result.screen;
  without_row[20] = plain.screen[20];
  EXPECT_EQ(without_row, plain.screen);
}

TEST(RatingsRow, ThePostponedGameAndAVisitorTheModelFavours) {
  // Week 1's New England at Miami, played on 10/18/92, is shown on that day's
  // ratings: (246.5 + 65) / 25 = 12.46 points.
  EXPECT_EQ(RatingsRowText(AnalyseGame(1, ScheduledGame('H'), true)),
            "  Elo Ratings:  New England   1350.5 MIAMI        1597.0   Line  -12.5");
  // Washington at Dallas: (-99.8 + 65) / 25 = -1.39, the home team's + line.
  EXPECT_EQ(RatingsRowText(AnalyseGame(1, ScheduledGame('N'), true)),
            "  Elo Ratings:  Washington    1670.7 DALLAS       1570.9   Line  + 1.4");
}

TEST(RatingsRow, APlayOffGameOnTheRatingsAfterTheRegularSeason) {
  // Detroit 1479.7 at Dallas 1703.0: (223.3 + 65) / 25 = 11.53 points.
  const HeadlessResult playoff = AnalyseGame(19, PlayoffGame('L', 'Q'), true);
  ASSERT_EQ(playoff.exit_code, 0) << playoff.standard_error;
  EXPECT_EQ(RatingsRowText(playoff),
            "  Elo Ratings:  Detroit       1479.7 DALLAS       1703.0   Line  -11.5");
  // The Super Bowl at a neutral site: Buffalo 1579.1 against Washington
  // 1610.9, 31.8 / 25 = 1.27 points.
  const HeadlessResult final_game = AnalyseGame(21, PlayoffGame('X', 'W'), true);
  ASSERT_EQ(final_game.exit_code, 0) << final_game.standard_error;
  EXPECT_EQ(RatingsRowText(final_game),
            "  Elo Ratings:  Buffalo       1579.1 WASHINGTON   1610.9   Line  -1.3");
}

TEST(RatingsRow, ThePrintedPageCarriesIt) {
  const HeadlessResult result = AnalyseGame(11, ScheduledGame('A'), true, "P");
  EXPECT_NE(result.printed.find("  Elo Ratings:  Phoenix       1421.7 ATLANTA      1483.0   Line"),
            std::string::npos)
      << result.printed;
}

}  // namespace
}  // namespace sss::testing
