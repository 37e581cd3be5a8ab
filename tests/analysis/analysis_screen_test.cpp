// The analysis screen of one game, drawn from the statistics in FOOTBALL.DAT.
#include <gtest/gtest.h>

#include "tests/analysis/analysis_fixture.h"

namespace sss::testing {
namespace {

constexpr int kWeek = 11;  // game A: Phoenix at Atlanta, nine games each before it
constexpr TeamIndex kPhoenix = 8;
constexpr TeamIndex kAtlanta = 6;

class MidSeasonGame : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteTeams(folder_, {{kPhoenix, Stats(1000, 2000, 1200, 1800, 200, 180)},
                         {kAtlanta, Stats(1100, 2100, 900, 1900, 240, 150)}});
  }
  HeadlessResult Analyse(const std::string& spread, const std::string& more_keys = "") {
    return RunWeek(folder_, kWeek,
                   KeysToGameSelection(kWeek) + ScheduledGame('A') +
                       SpreadAndHomeField(spread, "") + more_keys);
  }
  SeasonFolder folder_;
};

TEST_F(MidSeasonGame, EachFigureInItsColumn) {
  const HeadlessResult result = Analyse("-3");
  const Cell cells[] = {
      {3, 27, "Phoenix    AT    ATLANTA  -3 "},
      {5, 1, "   TEAM        RYF    RYA    PYF    PYA    PTF    PTA    TYF    TYA    #WP   HFA"},
      {7, 1, "Phoenix"},
      // Every figure ends under the last letter of its heading, the
      // advantage is centred under "HFA".
      {7, 14, " 1000   1200   2000   1800    200    180   3000   3000      9      "},
      {8, 1, "ATLANTA"},
      {8, 14, " 1100    900   2100   1900    240    150   3200   2800      9    3 "},
      {10, 54, "   Under / Over:   43 "},
      {12, 1, "  Points/Yard:  Phoenix"},
      {12, 30, " 21 "},
      {12, 35, "ATLANTA"},
      {12, 48, " 29    Diff.   8 "},
      {14, 1, " Sum/Averages:  Phoenix"},
      {14, 30, " 22 "},
      {14, 48, " 29    Diff.   7 "},
      {17, 1, " Bet:  $ 0      Team:  "},
      {17, 52, "BET    ATLANTA -3 "},
      {16, 50, "╔══════════════════════════╗"},
      {19, 1, " $ Bet This Week:   $ 0 ( 0 )"},
      {23, 1, "Please Enter Your Choice..."},
      {25, 1, "   B  Bet    H  History    N  Next Game    P  Print    R  Run Again   F10 Quit "},
  };
  for (const Cell& cell : cells) ExpectText(result, cell);
  EXPECT_EQ(result.Attr(25, 3), 0x70);
  EXPECT_EQ(result.Attr(25, 6), 0x03);
}

TEST_F(MidSeasonGame, PickBoxForEachPick) {
  const struct {
    const char* spread;
    Cell pick;
  } cases[] = {
      {"-3", {17, 52, "BET    ATLANTA -3 "}},            // both margins above 3: the home team
      {"-9", {17, 52, "BET    Phoenix + 9 "}},           // both below 9: the visitor, + its spread
      {"-7", {17, 50, "║       N O   P L A Y      ║"}},  // a margin equal to the spread
      {"2.5", {17, 52, "BET    ATLANTA + 2.5 "}},        // the home underdog shows its + line
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spread);
    ExpectText(Analyse(c.spread), c.pick);
  }
}

TEST_F(MidSeasonGame, PreviousSeasonNoteOnlyWhenItCounts) {
  const HeadlessResult without = Analyse("-3");
  EXPECT_EQ(without.Text(10, 8, 39), std::string(39, ' '));
  const HeadlessResult with =
      RunWeek(folder_, kWeek,
              KeysToGameSelection(kWeek, true) + ScheduledGame('A') + SpreadAndHomeField("-3", ""));
  ExpectText(with, {10, 8, "[ Previous Season Statistics Included ]"});
  EXPECT_EQ(with.Attr(10, 8), 0x0F);
}

TEST_F(MidSeasonGame, RunAgainAsksTheSpreadAfresh) {
  const HeadlessResult result = Analyse("-3", "R");
  ExpectText(result, {2, 19, " * * * *       GAME # 1        * * * * "});
  ExpectText(result, {8, 15, "What Is The Spread For ATLANTA? "});
  ExpectText(result, {22, 22 - 3, "Phoenix"});
  ExpectText(result, {22, 57 - 3, "ATLANTA"});
}

TEST_F(MidSeasonGame, ScreenAfterTheOptionsIsClearedInTheColourLeft) {
  // The option bar leaves the console colour at the labels' cyan on black:
  // the screen cleared next (Run Again's, the next game's list) takes it.
  EXPECT_EQ(Analyse("-3", "R").Attr(15, 1), 0x03);
  EXPECT_EQ(Analyse("-3", "N").Attr(20, 1), 0x03);
  // The bet dialog ends in light grey on black.
  EXPECT_EQ(Analyse("-3", "B<Esc>R").Attr(15, 1), 0x07);
}

TEST_F(MidSeasonGame, PrintSendsTheScreenAndKeepsTheOptions) {
  const HeadlessResult result = Analyse("-3", "P");
  EXPECT_NE(result.printed.find("  Points/Yard:  Phoenix       21  ATLANTA       29"),
            std::string::npos);
  EXPECT_NE(result.printed.find("\f"), std::string::npos);
  ExpectText(result, {25, 3, " B  Bet "});
  ExpectText(result, {23, 1, "Please Enter Your Choice..."});
  // The options still answer: B opens the bet dialog.
  ExpectText(Analyse("-3", "PB"), {17, 7, " Bet On:   1) ATLANTA"});
}

TEST_F(MidSeasonGame, OtherKeysOnlySound) {
  const HeadlessResult before = Analyse("-3");
  // Esc is no other key: it goes back to the main menu (unsaved_work_test).
  const HeadlessResult after = Analyse("-3", "xZ9");
  EXPECT_EQ(ErrorSounds(after), ErrorSounds(before) + 3);
  EXPECT_EQ(after.screen, before.screen);
}

TEST_F(MidSeasonGame, WideFiguresKeepTheirColumns) {
  WriteTeams(folder_, {{kAtlanta, Stats(12345, 2100, 900, 1900, 240, 150)}});
  const HeadlessResult result =
      RunWeek(folder_, kWeek,
              KeysToGameSelection(kWeek) + ScheduledGame('A') + SpreadAndHomeField("-3", "10"));
  // 12345 is placed like 2345, one column wider; an advantage of 10 starts
  // one column left of a one-digit one.
  ExpectText(result, {8, 14, " 12345 "});
  ExpectText(result, {8, 77, " 10 "});
}

// Week 11: H is Seattle at the LA Raiders, division rivals; C is the LA Rams
// at Dallas, who did not meet in 1991.
class HeadToHead : public ::testing::Test {
 protected:
  HeadlessResult Analyse(char game, const std::string& more_keys, int week = kWeek) {
    return RunWeek(
        folder_, week,
        KeysToGameSelection(week) + ScheduledGame(game) + SpreadAndHomeField("", "") + more_keys);
  }
  SeasonFolder folder_;
};

TEST_F(HeadToHead, DivisionRivalsMetTwiceInSeasonOrder) {
  const HeadlessResult result = Analyse('H', "H");
  EXPECT_EQ(Clicks(result), Clicks(Analyse('H', "")) + 1);
  const Cell cells[] = {
      {19, 9, "■═"},
      {20, 13, "Date       Visitor      Score   Home       Score  H.T.S."},
      {21, 11, "10/13/91   LA Rdrs"},
      {21, 39, "23  SEATTLE"},
      {21, 58, "20   -2.5"},
      {22, 11, "11/17/91   Seattle"},
      {22, 40, "7  LA RDRS"},
      {22, 58, "31   -3.5"},
      {23, 11, std::string(59, ' ')},
      {24, 42, "│ * = Post Season Game │"},
  };
  for (const Cell& cell : cells) ExpectText(result, cell);
  EXPECT_EQ(result.Attr(21, 11), 0x17);
}

TEST_F(HeadToHead, PostSeasonMeetingIsMarked) {
  // Week 4, game K: the LA Raiders at Kansas City, who also met in the play-offs.
  const HeadlessResult result = RunWeek(
      folder_, 4, KeysToGameSelection(4) + ScheduledGame('K') + SpreadAndHomeField("", "") + "H");
  ExpectText(result, {21, 11, "10/27/91   LA Rdrs"});
  ExpectText(result, {22, 11, "12/22/91   Kansas City"});
  ExpectText(result, {23, 11, "12/29/91*  LA Rdrs"});
  ExpectText(result, {23, 39, " 6  KANSAS CITY"});
  ExpectText(result, {23, 58, "10   -5"});
}

TEST_F(HeadToHead, TeamsThatDidNotMeet) {
  const HeadlessResult result = Analyse('C', "H");
  ExpectText(result, {21, 11, "  Teams Did Not Play In 1991"});
  ExpectText(result, {22, 11, std::string(59, ' ')});
}

TEST_F(HeadToHead, AnyKeyOrTheCloseBoxRestoresTheScreen) {
  const HeadlessResult before = Analyse('H', "");
  for (const char* closing : {"<F10>", "x", "<Click 19 9>"}) {
    SCOPED_TRACE(closing);
    const HeadlessResult after = Analyse('H', std::string("H") + closing);
    EXPECT_EQ(after.screen, before.screen);
    EXPECT_EQ(after.attrs, before.attrs);
    EXPECT_EQ(after.exit_code, 0);
  }
}

}  // namespace
}  // namespace sss::testing
