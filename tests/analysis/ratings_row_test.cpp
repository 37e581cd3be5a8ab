// With --replay the analysis screen carries the two rating models' view of
// the game on row 21, and its printed page too; without it the row stays
// empty. Each model's line is the home spread it would set, its pick taken
// against the entered spread (-3 here). The Elo figures were worked out
// apart from the program from the data tables, the least-squares ones by a
// separate solver of the same sums over data/games-1991.txt and
// data/results-1992.txt (home field 3, pull 2).
#include <gtest/gtest.h>

#include "forecast/opinions_row.h"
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
  // home team's edge (61.25 + 65) / 25 = 5.05 points: a line of -5.1, above
  // the entered 3, so Atlanta. Least squares: Phoenix -0.370, Atlanta
  // -5.337, -5.337 + 0.370 + 3 = -1.97 points: a line of +2.0, Phoenix.
  SeasonFolder folder;
  const HeadlessResult result = AnalyseGameIn(folder, 11, ScheduledGame('A'), true);
  ASSERT_EQ(result.exit_code, 0) << result.standard_error;
  EXPECT_EQ(RatingsRowText(result),
            "  Elo  -5.1 pick ATLANTA       1422/1483  LSq  +2.0 pick Phoenix       -0.4/-5.3");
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
  // ratings: (246.5 + 65) / 25 = 12.46 points; least squares -12.876 and
  // +6.355, 22.23 points.
  EXPECT_EQ(RatingsRowText(AnalyseGame(1, ScheduledGame('H'), true)),
            "  Elo -12.5 pick MIAMI         1351/1597  LSq -22.2 pick MIAMI        -12.9/+6.4");
  // Washington at Dallas: (-99.8 + 65) / 25 = -1.39, the home team's + line;
  // least squares +11.523 and +1.924: -6.60 points.
  EXPECT_EQ(RatingsRowText(AnalyseGame(1, ScheduledGame('N'), true)),
            "  Elo  +1.4 pick Washington    1671/1571  LSq  +6.6 pick Washington   +11.5/+1.9");
}

TEST(RatingsRow, APlayOffGameOnTheRatingsAfterTheRegularSeason) {
  // Detroit 1479.7 at Dallas 1703.0: (223.3 + 65) / 25 = 11.53 points;
  // least squares -1.750 and +9.289 after the regular season: 14.04 points.
  const HeadlessResult playoff = AnalyseGame(19, PlayoffGame('L', 'Q'), true);
  ASSERT_EQ(playoff.exit_code, 0) << playoff.standard_error;
  EXPECT_EQ(RatingsRowText(playoff),
            "  Elo -11.5 pick DALLAS        1480/1703  LSq -14.0 pick DALLAS        -1.8/+9.3");
  // The Super Bowl at a neutral site: Buffalo 1579.1 against Washington
  // 1610.9, 31.8 / 25 = 1.27 points; least squares +4.210 and +5.223, no
  // home field: 1.01 points, below the entered 3.
  const HeadlessResult final_game = AnalyseGame(21, PlayoffGame('X', 'W'), true);
  ASSERT_EQ(final_game.exit_code, 0) << final_game.standard_error;
  EXPECT_EQ(RatingsRowText(final_game),
            "  Elo  -1.3 pick Buffalo       1579/1611  LSq  -1.0 pick Buffalo       +4.2/+5.2");
}

TEST(RatingsRow, TheLongestNamesKeepEveryFieldApart) {
  // San Francisco at New England, week 6: least squares +9.482 and -13.064,
  // a line of +19.5 for the visitor's pick, whose name leaves no room for the
  // ratings; Elo's always fit.
  const HeadlessResult result = AnalyseGame(6, ScheduledGame('H'), true);
  ASSERT_EQ(result.exit_code, 0) << result.standard_error;
  const std::string row = result.Text(21, 1, 80);
  EXPECT_EQ(row.substr(40), "  LSq +19.5 pick San Francisco" + std::string(10, ' '));
  EXPECT_TRUE(row.starts_with("  Elo ")) << row;
  EXPECT_EQ(row.substr(30, 1), " ") << row;  // between the pick and the ratings
  EXPECT_EQ(row.substr(31, 1).find_first_of("0123456789"), 0u) << row;
}

TEST(RatingsRow, ThePrintedPageCarriesIt) {
  const HeadlessResult result = AnalyseGame(11, ScheduledGame('A'), true, "P");
  EXPECT_NE(result.printed.find(
                "  Elo  -5.1 pick ATLANTA       1422/1483  LSq  +2.0 pick Phoenix       -0.4/-5.3"),
            std::string::npos)
      << result.printed;
}

// Both models picking the longest home name with the widest lines: the row
// still ends at column 80 with a blank before every field.
TEST(RatingsRow, EightyColumnsForTheWidestFields) {
  const std::string row =
      OpinionsRow("New England", "SAN FRANCISCO", {22.46, Pick::Home, "1351/1697"},
                  {-19.54, Pick::Visitor, "-13.1/+9.5"});
  EXPECT_EQ(row,
            "  Elo -22.5 pick SAN FRANCISCO 1351/1697  LSq +19.5 pick New England  -13.1/+9.5");
  EXPECT_EQ(OpinionsRow("New England", "SAN FRANCISCO", {0.04, Pick::NoPlay, "1505/1505"},
                        {-19.54, Pick::Home, "-13.1/+9.5"}),
            "  Elo   0.0 pick No play       1505/1505  LSq +19.5 pick SAN FRANCISCO          ");
}

}  // namespace
}  // namespace sss::testing
