/*
 * Plays the team picker and the weekly game picker on a headless machine and checks the pick, the
 * page and the sounds. Both work through the kit's global Picker: the fixtures fill in the start
 * row, and for games the week, count and schedule offset, then run the picker on a script. A pick
 * clears the Offered entry of its number, so a later run in the same test refuses it. The last
 * tests draw the title and the team boxes with no picker running.
 */
#include "screen/picker.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "season/calendar.h"
#include "tests/screen/kit_fixture.h"
#include "tests/support/headless_run.h"

namespace sss::testing {
namespace {

// The picker of the statistics entry: grid from row 6, every team pickable.
class TeamPickerTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    Picker = PickerState{};
    Picker.Offered.fill(true);
  }
  // The team picker starts the clock, so it is stopped while the machine it draws on still exists;
  // the fixture destroys that machine only after TearDown.
  void TearDown() override { StopClock(); }

  int PickWith(const std::string& keys) {
    Script(keys);
    // Set on each call because a pick puts FirstRow back to 4.
    Picker.FirstRow = 6;
    return StartTeamPicker();
  }
  std::size_t Notes() { return Machine().Notes().size(); }
};

struct KeyCase {
  const char* keys;
  int team;
};

class TeamKeyTest : public TeamPickerTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(TeamKeyTest, KeyOrClickNamesTheTeam) {
  EXPECT_EQ(PickWith(GetParam().keys), GetParam().team);
  EXPECT_EQ(Notes(), 0u) << "a valid pick makes no sound";
  EXPECT_FALSE(Picker.Offered[GetParam().team]);
  EXPECT_EQ(Picker.FirstRow, 4);
}

// A to Z are teams 1 to 26, and the digits 1 and 2 are 27 and 28. The grid holds four labels a row
// from row 6, so team 28, index 27, is on row 6 + 2 * 6 = 18, column 60.
INSTANTIATE_TEST_SUITE_P(Picker, TeamKeyTest,
                         ::testing::Values(KeyCase{"C", 3}, KeyCase{"c", 3}, KeyCase{"z", 26},
                                           KeyCase{"1", 27}, KeyCase{"2", 28},
                                           KeyCase{"<Click 6 24>", 2},      // B's label
                                           KeyCase{"<Click 18 61>", 28}));  // "2"'s label

TEST_F(TeamPickerTest, DrawsTheLetteredGridTheExitLabelAndTheClock) {
  PickWith("A");
  EXPECT_EQ(Text(2, 19, 39), " * * * *  D A T A   E N T R Y  * * * * ");
  EXPECT_EQ(Text(6, 6, 17), " A  San Francisco");
  EXPECT_EQ(Attr(6, 6), 0x70);
  EXPECT_EQ(Attr(6, 10), 3);
  EXPECT_EQ(Text(18, 60, 15), " 2  Kansas City");
  EXPECT_EQ(Text(20, 6, 12), "F10 Exit SSS");
  EXPECT_EQ(Attr(20, 6), 0x70);
  EXPECT_EQ(Attr(20, 10), 3);
  EXPECT_EQ(Text(23, 17, 44), "Press The Corresponding Key To Choose A Team");
  // Only seven characters are compared, which leaves the last digit of the seconds free to move.
  EXPECT_EQ(Text(23, 68, 7), "12:00:0") << "the clock runs from the time of day";
}

TEST_F(TeamPickerTest, OtherKeysSoundTheErrorAndAreIgnored) {
  EXPECT_EQ(PickWith("3 <F1> D"), 4);
  EXPECT_GT(Notes(), 0u);
}

TEST_F(TeamPickerTest, APickedTeamIsInvisibleAndRefusedByKeyAndClick) {
  PickWith("E");
  std::size_t before = Notes();
  // Its label (row 8, column 6) is pressed and then its letter typed.
  EXPECT_EQ(PickWith("<Click 8 7> E F"), 6);
  EXPECT_EQ(Attr(8, 10), 0) << "the picked team's name is drawn in black";
  EXPECT_EQ(Text(8, 10, 12), "Philadelphia");
  EXPECT_GT(Notes(), before) << "pressing E sounds the error";
}

TEST_F(TeamPickerTest, AClickHighlightsTheTeamName) {
  // Row 10 is the third grid row and column 42 its third label: 2 * 4 + 3 = 11. The name starts
  // four cells after the label, at 46.
  EXPECT_EQ(PickWith("<Click 10 42>"), 11);
  EXPECT_EQ(Attr(10, 46), 15);
  EXPECT_EQ(Attr(10, 51), 15);
}

TEST_F(TeamPickerTest, TheExitLabelAndF10LeaveThroughTheQuitPath) {
  EXPECT_THROW(PickWith("<Click 20 7>"), ProgramEnd);
  Picker.GridLoaded = false;
  EXPECT_THROW(PickWith("<F10>"), ProgramEnd);
}

// The game list of a regular-season week, read from the shipped schedule.
class GamePickerTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    Picker = PickerState{};
    Picker.Offered.fill(true);
  }

  ScheduleGame PickInWeek(int week, const std::string& keys) {
    // PickGame is handed only the season folder and finds the week in these fields, so count and
    // offset must belong to the same week. Offered is left alone, which lets a test mark a game as
    // taken beforehand.
    Picker.Week = week;
    Picker.GameCount = GamesInWeek(week, 28);
    Picker.ScheduleOffset = ScheduleOffsetForWeek(week);
    Picker.FirstRow = 4;
    Picker.GameSelection = true;
    Script(keys);
    ClearScreen();
    return PickGame(SeasonDirectory::Resolve(folder_.Path()));
  }

  SeasonFolder folder_;
};

TEST_F(GamePickerTest, ListsTheWeeksGamesWithTheHomeTeamInCapitals) {
  // n is the fourteenth game: index 13 is on row 4 + 2 * 6 = 16 in the right column. <Enter> then
  // answers the question that follows with Yes.
  const ScheduleGame game = PickInWeek(1, "n <Enter>");
  EXPECT_EQ(Text(4, 6, 23), " A  NY Jts  At  ATLANTA");
  EXPECT_EQ(Text(4, 42, 23), " B  LA Rms  At  BUFFALO");
  EXPECT_EQ(Attr(4, 42), 0x70);
  EXPECT_EQ(Text(16, 6, 26), " M  Phoenix  At  TAMPA BAY");
  EXPECT_EQ(Text(16, 46, 6), "      ") << "the chosen game's line is blanked";
  EXPECT_EQ(game.visitor, 23);
  EXPECT_EQ(game.home, 17);
  EXPECT_EQ(Text(22, 17, 10), "Washington");
  EXPECT_EQ(Text(22, 54, 6), "DALLAS");
}

struct ExitCase {
  int week;
  int row;
  int column;
};

class ExitLabelTest : public GamePickerTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitLabelTest, StandsWhereTheNextGameWouldAndIsClickable) {
  const ExitCase& c = GetParam();
  EXPECT_THROW(PickInWeek(c.week, "<Click " + std::to_string(c.row) + " " +
                                      std::to_string(c.column + 1) + ">"),
               ProgramEnd);
  EXPECT_EQ(Text(c.row, c.column, 12), "F10 Exit SSS");
}

// The label takes the index after the last game, two to a row from row 4. Eleven games give 11 / 2
// = 5, row 14, and an odd remainder, column 42; twelve give row 16, column 6.
INSTANTIATE_TEST_SUITE_P(Picker, ExitLabelTest,
                         ::testing::Values(ExitCase{4, 14, 42},    // 11 games
                                           ExitCase{6, 14, 42},    // 11 games
                                           ExitCase{5, 16, 6},     // 12 games
                                           ExitCase{10, 18, 6}));  // 14 games

TEST_F(GamePickerTest, LettersBeyondTheWeekAreRefused) {
  // Week 4 has 11 games, A to K: L sounds the error and k is game 11.
  PickInWeek(4, "L k <Enter>");
  EXPECT_GT(Machine().Notes().size(), 0u);
  EXPECT_FALSE(Picker.Offered[11]);
}

TEST_F(GamePickerTest, ARejectedGameCanBeChosenAgain) {
  // B chosen, "No", then B again and "Yes".
  const ScheduleGame game = PickInWeek(1, "B <Down> <Enter> B <Enter>");
  EXPECT_EQ(game.visitor, 11);
  EXPECT_EQ(game.home, 24);
  EXPECT_FALSE(Picker.Offered[2]);
  EXPECT_EQ(Machine().Notes().size(), 0u) << "the second B is accepted";
}

TEST_F(GamePickerTest, AChosenGameIsBlankedAndItsLetterRefused) {
  Picker.Offered[1] = false;
  EXPECT_EQ(PickInWeek(1, "A C <Enter>").visitor, 12);
  EXPECT_EQ(Text(6, 6, 3), " C ") << "an odd game's line is blanked after its label";
  EXPECT_EQ(Text(6, 10, 31), std::string(31, ' '));
  EXPECT_EQ(Attr(6, 40), 0);
  EXPECT_EQ(Attr(4, 10), 0) << "a game taken earlier is drawn in black";
  EXPECT_GT(Machine().Notes().size(), 0u);
}

TEST_F(GamePickerTest, AClickChoosesTheGame) {
  const ScheduleGame game = PickInWeek(1, "<Click 6 43> <Enter>");
  EXPECT_EQ(game.visitor, 18);
  EXPECT_EQ(game.home, 4);
}

using GameFrameTest = KitTest;

TEST_F(GameFrameTest, TheTitleKeepsItsWidthForOneAndTwoDigitGames) {
  Picker.CurrentGame = 3;
  DrawGameTitle();
  EXPECT_EQ(Text(2, 19, 40), " * * * *       GAME # 3        * * * *  ");
  // The 12 is drawn over the 3 without clearing, so the extra digit must come off the blanks after
  // it, or the stars would shift.
  Picker.CurrentGame = 12;
  DrawGameTitle();
  EXPECT_EQ(Text(2, 19, 40), " * * * *       GAME # 12       * * * *  ");
  EXPECT_EQ(Attr(2, 19), 0x70);
}

TEST_F(GameFrameTest, MatchupBoxesAndTheClearedArea) {
  DrawMatchupBoxes();
  EXPECT_EQ(Text(23, 37, 6), "- AT -");
  EXPECT_EQ(Attr(22, 15), 0x70);
  EXPECT_EQ(Attr(22, 64), 0x70);
  EXPECT_EQ(Text(21, 13, 1), "┌");
  PrintAttrAt(10, 3, "x", AttrCode(7));
  PrintAttrAt(25, 52, "y", AttrCode(7));
  ClearGameArea();
  EXPECT_EQ(Text(10, 3, 1), " ");
  EXPECT_EQ(Attr(25, 52), 0);
  EXPECT_EQ(Attr(22, 15), 0x70) << "the team boxes stay";
}

}  // namespace
}  // namespace sss::testing
