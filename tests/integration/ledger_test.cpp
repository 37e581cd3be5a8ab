// Every game counted exactly once: the paths through the menus by which a
// settled game could be counted again, lost, or settled at another
// vigorish than the one its bet was stored under.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "season/records.h"
#include "tests/integration/replay.h"

namespace sss::testing {
namespace {

// Date, week, YES, the vigorish shown, and in weeks 1 to 17 the previous
// season's question.
const std::string kToMainMenu = "<Enter><Enter><Enter><Enter><Enter>";
const std::string kToPlayoffMainMenu = "<Enter><Enter><Enter><Enter>";

// The real games of the week as a finished selection stores them, without
// picks or bets.
std::vector<ExpectedGame> RealWeek(int week) {
  std::vector<ExpectedGame> stored;
  for (const RealGame& game : RealSeason().Week(week)) {
    ExpectedGame expected;
    expected.home = game.home;
    expected.visitor = game.visitor;
    expected.spread = SpreadValue(game.home_spread);
    expected.home_field = 3;
    stored.push_back(expected);
  }
  return stored;
}

bool Push(const ExpectedGame& game, const RealGame& real) {
  ExpectedGame pick_home = game;
  pick_home.play_code = 4;
  return ModelSettlement(pick_home, real.home_score, real.visitor_score, 0).pick_pushes == 1;
}

bool HomeCovers(const ExpectedGame& game, const RealGame& real) {
  ExpectedGame pick_home = game;
  pick_home.play_code = 4;
  return ModelSettlement(pick_home, real.home_score, real.visitor_score, 0).picks_won == 1;
}

void StoreWeek(const SeasonFolder& folder, int week, float vigorish,
               const std::vector<ExpectedGame>& games) {
  SeasonFile file(folder.Path());
  file.WriteWeekStart(vigorish, week, 0);
  for (std::size_t g = 0; g < games.size(); ++g) {
    StoredGame stored;
    stored.home = static_cast<float>(games[g].home);
    stored.visitor = static_cast<float>(games[g].visitor);
    stored.spread = games[g].spread;
    stored.home_field = static_cast<float>(games[g].home_field);
    stored.bet = games[g].bet;
    stored.play_code = static_cast<float>(games[g].play_code);
    stored.mark = "N   ";
    file.WriteStoredGame(static_cast<int>(g) + 1, stored);
  }
  file.Commit();
}

std::string ScoreKeys(const std::vector<RealGame>& games, std::size_t count) {
  std::string keys = "<F4><Enter>";
  for (std::size_t g = 0; g < count; ++g) {
    if (g > 0) keys += "N";
    keys += std::to_string(games[g].home_score) + "<Enter>" +
            std::to_string(games[g].visitor_score) + "<Enter>Y";
  }
  return keys;
}

// Stored once, its games settled in part or whole, the week cannot be
// stored again the same Sunday, by a new selection nor by a rerun: that
// would bring its settled games back to be counted a second time.
TEST(Ledger, AWeekWithSettledGamesIsNotStoredAgain) {
  const std::vector<RealGame> week = RealSeason().Week(1);
  for (std::size_t settled : {week.size(), std::size_t{3}}) {
    SCOPED_TRACE(settled);
    SeasonFolder folder;
    RunSss(folder, "1992-09-06", WeekOneRunKeys());
    RunSss(folder, "1992-09-06", kToMainMenu + ScoreKeys(week, settled) + "<F10>");
    const std::vector<std::uint8_t> reviewed = folder.Bytes(kSeasonFileName);
    const HeadlessResult again = RunSss(
        folder, "1992-09-06", kToMainMenu + "<F2>" + SelectionKeys(week, WeekOnePlan()) + "C");
    EXPECT_EQ(folder.Bytes(kSeasonFileName), reviewed);
    EXPECT_EQ(again.Text(23, 18, 45), "Week # 1 Has Scores Entered: Cannot Run Again")
        << Screen(again);
    EXPECT_EQ(again.Attr(9, 32), 0x18);  // the choice greyed
    const HeadlessResult rerun = RunSss(folder, "1992-09-06", kToMainMenu + RerunKeys(week) + "C");
    EXPECT_EQ(folder.Bytes(kSeasonFileName), reviewed);
    EXPECT_TRUE(rerun.ScreenContains("Has Scores Entered")) << Screen(rerun);
  }
}

// The statistics entry goes on into game selection once every playing team
// is entered: for a week with settled games it ends on the main menu with
// the greyed choices' note instead, the stored week as the review left it,
// so that a second review has nothing to count again.
struct SettledEntryCase {
  const char* name;
  int week;
  const char* date;
  std::string start_keys;  // title to the main menu
  std::string entry_keys;  // the data section, weekly data and any play-off warning
};

TEST(Ledger, StatisticsEntryDoesNotStoreASettledWeekAgain) {
  const SettledEntryCase cases[] = {
      {"week 1", 1, "1992-09-06", kToMainMenu, "<F1><F1><Enter>"},
      {"week 21", 21, "1993-01-31", kToPlayoffMainMenu, "<F1><F1><Enter><Enter>"},
  };
  for (const SettledEntryCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<RealGame> week = RealSeason().Week(c.week);
    std::vector<ExpectedGame> stored = RealWeek(c.week);
    stored[0].play_code = 2;  // $100 on the home team
    stored[0].bet = 100;
    SeasonFolder folder;
    StoreWeek(folder, c.week, 0.1f, stored);
    RunSss(folder, c.date, c.start_keys + ScoreKeys(week, 1) + "<F10>");
    const std::vector<std::uint8_t> reviewed = folder.Bytes(kSeasonFileName);

    std::string entry = c.start_keys + c.entry_keys;
    for (const RealGame& game : week)
      entry += TeamEntryKeys(week, game.visitor) + TeamEntryKeys(week, game.home);
    const HeadlessResult after = RunSss(folder, c.date, entry);
    EXPECT_NE(after.Text(23, 18, 46).find("Has Scores Entered: Cannot Run Again"),
              std::string::npos)
        << Screen(after);
    const std::vector<std::uint8_t> now = folder.Bytes(kSeasonFileName);
    constexpr std::size_t kWeekRecords = 29 * 32;  // records 30 to 45
    EXPECT_TRUE(std::equal(now.begin() + kWeekRecords, now.end(), reviewed.begin() + kWeekRecords));
    // The first game's points were added once, by the review.
    const SeasonFile file(folder.Path());
    const float expected_points = c.week <= 17 ? static_cast<float>(week[0].home_score) : 0;
    EXPECT_EQ(file.ReadTeamRecord(static_cast<TeamIndex>(week[0].home)).PointsFor, expected_points);
  }
}

// The teams' points and records against the spread come from the week
// reviewed, whichever week it is now.
TEST(Ledger, WeekSeventeenReviewedInWeekEighteenCountsForTheTeams) {
  const std::vector<RealGame> week = RealSeason().Week(17);
  SeasonFolder in_week_17, in_week_18;
  StoreWeek(in_week_17, 17, 0.1f, RealWeek(17));
  StoreWeek(in_week_18, 17, 0.1f, RealWeek(17));
  RunSss(in_week_17, "1992-12-27", kToMainMenu + ScoreKeys(week, week.size()) + "<F10>");
  const HeadlessResult late =
      RunSss(in_week_18, "1992-12-29", kToPlayoffMainMenu + ScoreKeys(week, week.size()) + "<F10>");
  EXPECT_EQ(in_week_18.Bytes(kSeasonFileName), in_week_17.Bytes(kSeasonFileName));
  const SeasonFile file(in_week_18.Path());
  const RealGame& first = week.front();
  EXPECT_EQ(file.ReadTeamRecord(first.home).PointsFor, static_cast<float>(first.home_score));
  EXPECT_NE(file.ReadTeamRecord(first.home).AtsRecord, std::string(8, ' '));
}

// A bet stored at 10% loses $110 however the vigorish is answered when the
// week is reviewed, and the rest of the week stays at 10% too.
TEST(Ledger, ABetIsSettledAtTheVigorishItWasStoredUnder) {
  const std::vector<RealGame> week = RealSeason().Week(1);
  SeasonFolder at_ten, answered_nothing;
  std::vector<ExpectedGame> stored = RealWeek(1);
  ASSERT_FALSE(Push(stored[1], week[1]));
  stored[1].play_code = HomeCovers(stored[1], week[1]) ? 3 : 2;  // $100 on the side that lost
  stored[1].bet = 100;
  for (const SeasonFolder* folder : {&at_ten, &answered_nothing})
    StoreWeek(*folder, 1, 0.1f, stored);
  // The next day: the Sunday typed, week 1, YES, then 10% (shown first) or 0%.
  const std::string start = "090692<Enter>1<Enter><Enter>";
  RunSss(at_ten, "1992-09-07", start + "<Enter><Enter>" + ScoreKeys(week, 2) + "<F10>");
  RunSss(answered_nothing, "1992-09-07",
         start + "<Tab><Enter><Enter>" + ScoreKeys(week, 2) + "<F10>");
  EXPECT_EQ(answered_nothing.Bytes(kSeasonFileName), at_ten.Bytes(kSeasonFileName));
  const SeasonFile file(answered_nothing.Path());
  EXPECT_EQ(file.ReadWeekTally().money, -110.0f);
  EXPECT_EQ(file.ReadSettingsCode().vigorish, 0.1f);
}

}  // namespace
}  // namespace sss::testing
