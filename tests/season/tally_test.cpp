#include <gtest/gtest.h>

#include "season/calendar.h"
#include "season/records.h"
#include "season/season_build.h"
#include "season/season_state.h"
#include "tests/season/temp_folder.h"

namespace sss {
namespace {

using sss::testing::TempFolder;

struct Game {
  float play_code;
  float bet;
  const char* mark;
};

SeasonState Tally(const std::vector<Game>& games, int stored_week) {
  TempFolder folder;
  folder.WriteBytes(kSeasonFileName, BuildFreshSeasonImage());
  SeasonFile file(folder.Path());
  for (std::size_t g = 0; g < games.size(); ++g) {
    file.WriteStoredGame(static_cast<int>(g) + 1,
                         StoredGame{24, 13, 3, 3, games[g].bet, games[g].play_code, games[g].mark});
  }
  SeasonState state(SeasonDirectory::Resolve(folder.Path()));
  state.GamesInStoredWeek = GamesInStoredWeek(stored_week);
  TallyStoredWeek(file, state);
  return state;
}

TEST(StoredWeekTally, PicksBetsAndStakeByPlayCode) {
  // 1 nothing; 2, 3 bets without pick; 4, 7 picks without bet; 5, 6, 8, 9 both.
  std::vector<Game> games;
  for (int code = 1; code <= 9; ++code)
    games.push_back({static_cast<float>(code), 10.0f * code, "N"});
  games.push_back({1, 0, "W"});
  games.push_back({1, 0, "L"});
  games.push_back({1, 0, "Y"});
  const SeasonState state = Tally(games, 9);  // a 12-game week
  EXPECT_EQ(state.StoredPicks, 6);
  EXPECT_EQ(state.StoredGamesBet, 6);
  EXPECT_EQ(state.StoredStake, 20 + 30 + 50 + 60 + 80 + 90);
  EXPECT_EQ(state.ReviewState, 1);
  EXPECT_EQ(state.StoredGamesReviewed, 3);
}

TEST(StoredWeekTally, FreshSeasonHasNothingToReview) {
  const SeasonState state = Tally({}, 0);
  EXPECT_EQ(state.ReviewState, 0);
  EXPECT_EQ(state.StoredGamesReviewed, 14);
  EXPECT_EQ(state.StoredPicks, 0);
  // An empty slot's play code 0 is neither 1 nor a pick: the tally counts it
  // as a bet of $0. Nothing reads these tallies while there is nothing to review.
  EXPECT_EQ(state.StoredGamesBet, 14);
  EXPECT_EQ(state.StoredStake, 0);
}

TEST(StoredWeekTally, ReviewedGamesAndOnlyTheStoredWeeksRecords) {
  // Week 20 examines two records; the third (unreviewed) is not part of it.
  const SeasonState state = Tally({{5, 100, "W"}, {4, 0, "Y"}, {2, 50, "N"}}, 20);
  EXPECT_EQ(state.ReviewState, 0);
  EXPECT_EQ(state.StoredGamesReviewed, 2);
  EXPECT_EQ(state.StoredPicks, 2);
  EXPECT_EQ(state.StoredGamesBet, 1);
  EXPECT_EQ(state.StoredStake, 100);
}

TEST(StoredWeekTally, PlayCodesAreComparedExactly) {
  // 3.5 is neither 1, 4 nor 7: below 4 and not 1, so a bet without a pick.
  const SeasonState state = Tally({{3.5f, 25, "L"}, {4.5f, 40, "N"}}, 21);
  EXPECT_EQ(state.StoredGamesBet, 1);
  EXPECT_EQ(state.StoredStake, 25);
  EXPECT_EQ(state.StoredPicks, 0);
}

}  // namespace
}  // namespace sss
