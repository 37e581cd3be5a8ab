// Game selection entered while an earlier stored week still has games to
// review: the question comes before anything is selected, No leaves the
// stored week as it is for the review, Yes goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "season/journal.h"
#include "season/records.h"
#include "tests/integration/replay.h"

namespace sss::testing {
namespace {

// Week 1 stored with bets on games A, C and D.
void StoreWeekOneWithThreeBets(const SeasonFolder& folder) {
  std::vector<char> bets(14, 0);
  bets[0] = '1', bets[2] = '2', bets[3] = '1';
  const HeadlessResult run =
      RunReplay(folder, 1, ReplayStartKeys(1) + ReplaySelectionKeys(14, bets));
  ASSERT_EQ(run.exit_code, 0) << run.standard_error;
}

// The first `games` games of the stored week reviewed on week 2's Sunday.
void ReviewFirstGames(const SeasonFolder& folder, int games) {
  const HeadlessResult run =
      RunReplay(folder, 2, ReplayStartKeys(2) + ReplayReviewKeys(games) + "<F10>");
  ASSERT_EQ(run.exit_code, 0) << run.standard_error;
}

int UnsettledGames(const SeasonFolder& folder) {
  const SeasonFile file(folder.Path());
  int unsettled = 0;
  for (int g = 1; g <= 14; ++g) unsettled += file.ReadStoredGame(g).mark[0] == 'N' ? 1 : 0;
  return unsettled;
}

struct SkippedCase {
  const char* name;
  int reviewed;         // games of week 1 settled before week 2's selection
  const char* warning;  // the box's first line
  std::string route;    // the keys from the main menu into game selection
};

class SkippedReviewTest : public ::testing::TestWithParam<SkippedCase> {};

TEST_P(SkippedReviewTest, AsksBeforeSelectingAndNoKeepsTheWeekForReview) {
  const SkippedCase& c = GetParam();
  SeasonFolder folder;
  StoreWeekOneWithThreeBets(folder);
  if (c.reviewed > 0) ReviewFirstGames(folder, c.reviewed);
  const std::string into_selection = ReplayStartKeys(2) + c.route;

  const HeadlessResult asked = RunReplay(folder, 2, into_selection);
  EXPECT_TRUE(asked.ScreenContains(std::string("WARNING: ") + c.warning)) << Screen(asked);
  EXPECT_TRUE(asked.ScreenContains("Go On And Leave Them ?  (Yes/No)")) << Screen(asked);
  EXPECT_FALSE(asked.ScreenContains("Indicate Which Teams")) << Screen(asked);

  // No: back at the main menu, where the review takes the games left.
  const HeadlessResult no = RunReplay(folder, 2, into_selection + "N<F4><Enter>");
  EXPECT_TRUE(no.ScreenContains("The Week In Review    │")) << Screen(no);
  EXPECT_EQ(UnsettledGames(folder), 14 - c.reviewed);

  // Yes: the section's introduction, nothing changed on the way.
  const HeadlessResult yes = RunReplay(folder, 2, into_selection + "Y");
  EXPECT_TRUE(yes.ScreenContains("Indicate Which Teams")) << Screen(yes);
  EXPECT_EQ(UnsettledGames(folder), 14 - c.reviewed);
}

INSTANTIATE_TEST_SUITE_P(
    Weeks, SkippedReviewTest,
    ::testing::Values(SkippedCase{"Skipped", 0, "Week #1: 14 Games, 3 Bets Unsettled", "<F2>"},
                      SkippedCase{"HalfReviewed", 3, "Week #1: 11 Games, 1 Bet Unsettled", "<F2>"},
                      SkippedCase{"AfterStatisticsEntry", 13, "Week #1: 1 Game, 0 Bets Unsettled",
                                  StatisticsEntryKeys(RealSeason().Week(1))}),
    [](const auto& info) { return std::string(info.param.name); });

// Yes, and the week stored: the skipped week's games are in the journal as
// no action, its bets with them, and nothing of them in the season's totals.
TEST(SkippedReview, TheGamesGivenUpAreJournalledAsNoAction) {
  SeasonFolder folder;
  StoreWeekOneWithThreeBets(folder);
  const int week_two = static_cast<int>(RealSeason().Week(2).size());
  const HeadlessResult stored =
      RunReplay(folder, 2,
                ReplayStartKeys(2) + "<F2>Y" +
                    ReplaySelectionKeys(week_two, std::vector<char>(week_two, 0)).substr(4));
  ASSERT_EQ(stored.exit_code, 0) << stored.standard_error;
  const std::vector<JournalEntry> journal = ReadJournal(folder.Path());
  ASSERT_EQ(journal.size(), 14u);
  int bets = 0;
  for (const JournalEntry& entry : journal) {
    EXPECT_EQ(entry.week, 1);
    EXPECT_TRUE(entry.Folded());
    EXPECT_EQ(entry.pick_result, JournalResult::None);
    EXPECT_EQ(entry.bet_result, JournalResult::None);
    EXPECT_EQ(entry.money, 0);
    bets += entry.bet_side ? 1 : 0;
  }
  EXPECT_EQ(bets, 3);
  EXPECT_EQ(SeasonFile(folder.Path()).ReadSeasonTally().games_bet, 0);
}

// Nothing to ask once the stored week is reviewed, nor for this week's own
// stored games.
TEST(SkippedReview, NoQuestionWithNothingLeftToSettle) {
  SeasonFolder folder;
  StoreWeekOneWithThreeBets(folder);
  const HeadlessResult same_week = RunReplay(folder, 1, ReplayStartKeys(1) + "<F2>");
  EXPECT_TRUE(same_week.ScreenContains("Indicate Which Teams")) << Screen(same_week);
  ReviewFirstGames(folder, 14);
  const HeadlessResult next_week = RunReplay(folder, 2, ReplayStartKeys(2) + "<F2>");
  EXPECT_TRUE(next_week.ScreenContains("Indicate Which Teams")) << Screen(next_week);
  EXPECT_FALSE(next_week.ScreenContains("WARNING")) << Screen(next_week);
}

}  // namespace
}  // namespace sss::testing
