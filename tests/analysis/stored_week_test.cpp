// The stored week run again: stored games in stored order, their reminders,
// defaults and bets, and the week stored anew.
#include <gtest/gtest.h>

#include "tests/analysis/analysis_fixture.h"

namespace sss::testing {
namespace {

// Week 20 stored: Buffalo at Miami, picked for Buffalo (its spread 3, so the
// home team was favoured by 3) with $100 bet on Miami (play code 8); then
// Dallas at San Francisco, picked for the home team without a bet, stored
// with an advantage of 4.
constexpr int kWeek = 20;
constexpr TeamIndex kMiami = 13, kBuffalo = 24, kSanFrancisco = 1, kDallas = 17;

class StoredWeekRerun : public ::testing::Test {
 protected:
  void SetUp() override {
    StoreWeek(folder_, kWeek,
              {{kMiami, kBuffalo, 3, 3, 100, 8}, {kSanFrancisco, kDallas, -2, 4, 0, 4}});
  }
  // The spread -3 and an advantage of 4 make the home team the pick now
  // (the empty statistics favour it by the 4 points).
  static std::string FirstGame(const std::string& after = "") {
    return KeysToStoredWeek(kWeek) + SpreadAndHomeField("-3", "4") + after;
  }
  static std::string SecondGame() { return SpreadAndHomeField("", "") + "N"; }
  SeasonFolder folder_;
};

TEST_F(StoredWeekRerun, StoredGamesInOrderWithTheirReminders) {
  const HeadlessResult result = RunWeek(folder_, kWeek, KeysToStoredWeek(kWeek));
  ExpectText(result, {2, 19, " * * * *       GAME # 1        * * * * "});
  ExpectText(result, {22, 19, "Buffalo"});
  ExpectText(result, {22, 55, "MIAMI"});
  ExpectText(result, {8, 15, "What Is The Spread For MIAMI? "});
  // The visitor's stored spread of 3 shown as the home team's.
  ExpectText(result, {8, 62, "{-3 }"});
  EXPECT_EQ(result.Attr(8, 62), 0x70);
}

TEST_F(StoredWeekRerun, StoredAdvantageIsTheDefault) {
  const HeadlessResult question = RunWeek(folder_, kWeek, FirstGame("N") + "-2<Enter><Enter>");
  ExpectText(question, {6, 10, "How Many Points As A Home Field Advantage ? [◄─┘ = 4 ]"});
  const HeadlessResult confirm =
      RunWeek(folder_, kWeek, FirstGame("N") + "-2<Enter><Enter><Enter>");
  ExpectText(confirm, {6, 64, " 4 "});
  ExpectText(confirm, {10, 20, "Home Field Advantage =  4  ?"});
  RunWeek(folder_, kWeek, FirstGame("N") + SecondGame());
  EXPECT_EQ(ReadStored(folder_, 2).home_field, 4);
}

TEST_F(StoredWeekRerun, StoredBetStandsOnTheNewPick) {
  const HeadlessResult screen = RunWeek(folder_, kWeek, FirstGame());
  ExpectText(screen, {17, 1, " Bet:  $ 100    Team: MIAMI"});
  ExpectText(screen, {17, 52, "BET     MIAMI -3 "});
  ExpectText(screen, {19, 1, " $ Bet This Week:   $ 100 ( 100 )"});
  const HeadlessResult summary = RunWeek(folder_, kWeek, FirstGame("N") + SecondGame() + "V");
  // Picked for the home team now (4) with the stored home bet (1).
  const StoredGame first = ReadStored(folder_, 1);
  EXPECT_EQ(first.play_code, 5);
  EXPECT_EQ(first.bet, 100);
  EXPECT_EQ(first.spread, -3);
  EXPECT_EQ(first.mark, "N   ");
  ExpectText(summary, {9, 18, "    $100   Total Amount Bet"});
}

TEST_F(StoredWeekRerun, CancelledBetLowersTheTotal) {
  const HeadlessResult screen = RunWeek(folder_, kWeek, FirstGame("BC"));
  ExpectText(screen, {19, 1, " $ Bet This Week:   $ 100   ( 0 )    "});
  const HeadlessResult summary = RunWeek(folder_, kWeek, FirstGame("BCN") + SecondGame() + "V");
  EXPECT_EQ(ReadStored(folder_, 1).play_code, 4);
  EXPECT_EQ(ReadStored(folder_, 1).bet, 0);
  ExpectText(summary, {9, 18, "      $0   Total Amount Bet"});
}

TEST_F(StoredWeekRerun, ChangedBetCountsItsDifference) {
  const HeadlessResult screen = RunWeek(folder_, kWeek, FirstGame(BetOn('2', "250")));
  ExpectText(screen, {19, 1, " $ Bet This Week:   $ 100   ( 250 )    "});
  const HeadlessResult summary =
      RunWeek(folder_, kWeek, FirstGame(BetOn('2', "250") + "N") + SecondGame() + "V");
  EXPECT_EQ(ReadStored(folder_, 1).play_code, 6);
  EXPECT_EQ(ReadStored(folder_, 1).bet, 250);
  ExpectText(summary, {9, 18, "    $250   Total Amount Bet"});
}

TEST_F(StoredWeekRerun, RunAgainGoesBackToTheStoredBet) {
  const std::string keys =
      FirstGame(BetOn('2', "250") + "R") + SpreadAndHomeField("-3", "4") + "N" + SecondGame();
  RunWeek(folder_, kWeek, keys);
  EXPECT_EQ(ReadStored(folder_, 1).play_code, 5);
  EXPECT_EQ(ReadStored(folder_, 1).bet, 100);
}

TEST_F(StoredWeekRerun, EscapeAtTheIntroductionReturnsToTheMainMenu) {
  const std::vector<std::uint8_t> before = folder_.Bytes("FOOTBALL.DAT");
  const HeadlessResult result = RunWeek(folder_, kWeek, KeysToMainMenu(kWeek) + "<F3><Esc>");
  EXPECT_TRUE(result.ScreenContains("  Run This Weeks Games   "));
  EXPECT_EQ(folder_.Bytes("FOOTBALL.DAT"), before);
}

TEST_F(StoredWeekRerun, QuitAnywhereLeavesTheStoredWeekAsItWas) {
  const std::vector<std::uint8_t> before = folder_.Bytes("FOOTBALL.DAT");
  const std::string scripts[] = {
      KeysToMainMenu(kWeek) + "<F3><F10>",
      KeysToStoredWeek(kWeek) + "<F10>",
      KeysToStoredWeek(kWeek) + "-3<Enter><F10>",
      KeysToStoredWeek(kWeek) + "-3<Enter><Enter><F10>",
      FirstGame("<F10>"),
      FirstGame("BC<F10>"),
      FirstGame("B2<F10>"),
      FirstGame("N<F10>"),
      FirstGame("N") + SpreadAndHomeField("", "") + "B1 5<Enter><F10>",
  };
  for (const std::string& script : scripts) {
    SCOPED_TRACE(script);
    const HeadlessResult result = RunWeek(folder_, kWeek, script);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(folder_.Bytes("FOOTBALL.DAT"), before);
  }
}

// The play-offs are entered with the regular season's final statistics:
// each team's 16 games, whatever the week.
TEST_F(StoredWeekRerun, PlayoffWeeksPlayedAreTheRegularSeasons) {
  const HeadlessResult result = RunWeek(folder_, kWeek, FirstGame());
  ExpectText(result, {7, 70, "   16 "});
  ExpectText(result, {8, 70, "   16 "});
}

TEST(StoredWeekRerunRegularSeason, SameAnswersStoreTheSameWeek) {
  // A whole week of 14 games with bets on either side, a $0 bet, half points,
  // a pick 'em and advantages other than 3; run again with the same spreads
  // typed, or with Enter on each stored line shown, every advantage and bet
  // left as stored.
  struct GameAnswers {
    const char* spread;
    const char* home_field;
    const char* bet;
  };
  const GameAnswers week[] = {{"-3", "", "1100"}, {"7", "5", "250"}, {"-6.5", "", ""},
                              {"3", "0", "2"},    {"-10", "", ""},   {"", "10", "1"},
                              {"2.5", "", ""},    {"-1", "4", ""},   {"-14", "", "21500"},
                              {"4", "", ""},      {"-7", "", ""},    {"-3.5", "", ""},
                              {"6", "", ""},      {"-2", "2", "175"}};
  SeasonFolder folder;
  std::string selection = KeysToGameSelection(11);
  std::string rerun = KeysToStoredWeek(11);
  std::string rerun_by_enter = KeysToStoredWeek(11);
  char letter = 'A';
  for (const GameAnswers& game : week) {
    selection += ScheduledGame(letter++) + SpreadAndHomeField(game.spread, game.home_field);
    if (*game.bet != '\0') selection += BetOn(game.bet[0], game.bet + 1);
    selection += "N";
    rerun += SpreadAndHomeField(game.spread, "") + "N";
    rerun_by_enter += SpreadAndHomeField("", "") + "N";
  }
  RunWeek(folder, 11, selection + "C");
  const std::vector<std::uint8_t> stored = folder.Bytes("FOOTBALL.DAT");
  ASSERT_EQ(ReadStored(folder, 14).bet, 75);
  const HeadlessResult result = RunWeek(folder, 11, rerun + "V");
  ExpectText(result, {21, 18, "  $1,725   Total Amount Bet"});
  EXPECT_EQ(folder.Bytes("FOOTBALL.DAT"), stored);
  RunWeek(folder, 11, rerun_by_enter + "V");
  EXPECT_EQ(folder.Bytes("FOOTBALL.DAT"), stored);
}

TEST(StoredWeekRerunRegularSeason, UnscheduledHomeTeamKeepsThePreviousWeeksPlayed) {
  SeasonFolder folder;
  // Week 5: the NY Giants at the LA Raiders (3 and 4 games before it), then a
  // hand-made game whose home team, Washington, is no home team that week.
  StoreWeek(folder, 5, {{18, 7, -3, 3, 0, 4}, {23, 8, -3, 3, 0, 4}});
  const std::string first = KeysToStoredWeek(5) + SpreadAndHomeField("-3", "");
  const HeadlessResult result = RunWeek(folder, 5, first + "N" + SpreadAndHomeField("-3", ""));
  ExpectText(result, {7, 1, "Phoenix"});
  ExpectText(result, {7, 70, "    3 "});
  ExpectText(result, {8, 1, "WASHINGTON"});
  ExpectText(result, {8, 70, "    4 "});
}

TEST(StoredWeekRerunRegularSeason, SlotWithoutTwoTeamsIsSkippedAndStoredEmpty) {
  SeasonFolder folder;
  // Game 1 lost its home team, and with it the $50 bet on it; game 2 is
  // Phoenix at Atlanta with $20 on Atlanta.
  StoreWeek(folder, 11, {{0, 8, 3, 3, 50, 9}, {6, 8, -3, 3, 20, 5}});
  const HeadlessResult screen = RunWeek(folder, 11, KeysToStoredWeek(11));
  ExpectText(screen, {2, 19, " * * * *       GAME # 2        * * * * "});
  const HeadlessResult analysis =
      RunWeek(folder, 11, KeysToStoredWeek(11) + SpreadAndHomeField("-3", ""));
  ExpectText(analysis, {19, 1, " $ Bet This Week:   $ 20 ( 20 )"});
  // Games 3 to 14 are empty slots too: the week ends after game 2.
  const HeadlessResult summary =
      RunWeek(folder, 11, KeysToStoredWeek(11) + SpreadAndHomeField("-3", "") + "NV");
  ExpectText(summary, {6, 11, "   1     No Bet     "});
  ExpectText(summary, {6, 45, "Pick 'em"});
  ExpectText(summary, {21, 18, "     $20   Total Amount Bet"});
  const StoredGame skipped = ReadStored(folder, 1);
  EXPECT_EQ(skipped.home, 0);
  EXPECT_EQ(skipped.visitor, 0);
  EXPECT_EQ(skipped.bet, 0);
  EXPECT_EQ(skipped.play_code, 0);
  EXPECT_EQ(skipped.mark, "N   ");
  EXPECT_EQ(ReadStored(folder, 2).home, 6);
}

TEST(StoredWeekRerunRegularSeason, WeeksPlayedFromTheStoredHomeTeamsScheduleGame) {
  SeasonFolder folder;
  // Week 11, game A: Phoenix at Atlanta, nine games each before it.
  StoreWeek(folder, 11, {{6, 8, -3, 3, 0, 4}});
  const HeadlessResult result =
      RunWeek(folder, 11, KeysToStoredWeek(11) + SpreadAndHomeField("-3", ""));
  ExpectText(result, {7, 1, "Phoenix"});
  ExpectText(result, {7, 70, "    9 "});
  ExpectText(result, {8, 70, "    9 "});
}

}  // namespace
}  // namespace sss::testing
