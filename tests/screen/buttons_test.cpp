/*
 * Drives the kit's mouse hit testing on a headless machine, from button tables to the key strings
 * that hits become. A test loads a table with ReadButtonTable, queues clicks with Script and reads
 * them back through Hit, which pairs a keyboard read with MouseHit. The tables and the mouse state
 * belong to the kit, which the fixture starts afresh before each test. The last test needs no
 * machine, as it only compares computed button lists.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "screen/intro.h"
#include "screen/picker.h"
#include "tests/screen/kit_fixture.h"

namespace sss {
// Failures name the key hit, or "no entry".
void PrintTo(const ButtonHit& hit, std::ostream* out) {
  if (hit.OnEntry()) {
    *out << "hit on key " << hit.Key();
  } else {
    *out << "no entry";
  }
}
}  // namespace sss

namespace sss::testing {
namespace {

using ButtonsTest = KitTest;

// A bottom bar as the analysis screen has it, and its buttons.
const std::vector<KeyCap> kBar = {
    {3, " B ", " Bet ", 'B'},        {13, " H ", " History ", 'H'},
    {27, " N ", " Next Game ", 'N'}, {43, " P ", " Print ", 'P'},
    {55, " R ", " Run Again ", 'R'}, {71, "F10", " Quit ", kQuitButtonKey}};
// Must stay below kBar: objects in one source file are initialised in the order they are defined,
// and CapButtons reads kBar.
const std::vector<Button> kBarButtons = CapButtons(kBar);

MouseReading Hit(const ButtonTable& table, int count) {
  ReadKeyString();  // the script's click arrives with an empty keyboard read
  return MouseHit(table, count);
}

TEST_F(ButtonsTest, WithoutAMouseTheHitTestReportsNothing) {
  StartMachine(false);
  ReadButtonTable(MainTable, kBarButtons);
  EXPECT_EQ(MainTable.Count(), 0);
  Script("<Click 25 4>");
  // Built by hand because ReadButtonTable loaded nothing; an empty table would miss for want of
  // buttons, not for want of a mouse.
  ButtonTable table{kBarButtons};
  MouseReading result = Hit(table, 6);
  EXPECT_EQ(result.row, 0);
  EXPECT_EQ(result.column, 0);
  EXPECT_EQ(result.button, 0);
  EXPECT_EQ(result.hit, ButtonHit());
}

TEST_F(ButtonsTest, ReadButtonTableLoadsTheListAndShowsThePointer) {
  ReadButtonTable(MainTable, kBarButtons, 3);
  EXPECT_EQ(MainTable.Count(), 3);
  EXPECT_EQ(MainTable.entries[2].key, 'N');
  EXPECT_TRUE(Machine().PointerShown());
}

TEST_F(ButtonsTest, ALaterOverlappingButtonWins) {
  // Cell 6,22 lies in both rectangles and goes to B, the later entry. Cells 6,12 and 5,22 lie in A
  // alone.
  const std::array<Button, 2> overlapping = {{{5, 10, 7, 30, 'A'}, {6, 20, 6, 25, 'B'}}};
  ReadButtonTable(DialogTable, overlapping);
  Script("<Click 6 22> <Click 6 12> <Click 5 22>");
  EXPECT_EQ(Hit(DialogTable, 2).hit, ButtonHit::On('B'));
  EXPECT_EQ(Hit(DialogTable, 2).hit, ButtonHit::On('A'));
  EXPECT_EQ(Hit(DialogTable, 2).hit, ButtonHit::On('A'));
}

TEST_F(ButtonsTest, APressReportsItsCellAndButtonAndAReleaseNoHit) {
  ReadButtonTable(MainTable, MenuChoiceButtons(3, 4));
  // <Wait 1> leaves room for a read with the button up again, the second one below, which reports
  // row 9 but button 0. Row 6 falls on no box, so the third read has a button and no hit.
  Script("<Click 9 22> <Wait 1> <Click 6 22> <RClick 14 20>");
  MouseReading pressed = Hit(MainTable, 4);
  EXPECT_EQ(pressed.row, 9);
  EXPECT_EQ(pressed.column, 22);
  EXPECT_EQ(pressed.button, 1);
  EXPECT_EQ(pressed.hit, ButtonHit::On(60));
  EXPECT_EQ(FunctionHitKeyString(pressed.hit.Key()), FunctionKey(2));

  MouseReading released = Hit(MainTable, 4);
  EXPECT_EQ(released.row, 9);
  EXPECT_EQ(released.button, 0);
  EXPECT_EQ(released.hit, ButtonHit());

  MouseReading between = Hit(MainTable, 4);
  EXPECT_EQ(between.button, 1);
  EXPECT_EQ(between.hit, ButtonHit());

  MouseReading right = Hit(MainTable, 4);
  EXPECT_EQ(right.button, 2);
  EXPECT_EQ(right.hit, ButtonHit::On(61));
}

// A machine whose mouse has both buttons held over one cell.
class BothButtonsHeld : public HeadlessPlatform {
 public:
  BothButtonsHeld() : HeadlessPlatform(Options{}) {}
  // Positions are in pixels, 8 to a cell and counted from 0: 160 / 8 + 1 is column 21 and 192 / 8
  // + 1 is row 25.
  MouseSample ReadMouse() override { return MouseSample{8 * 20, 8 * 24, true, true}; }
};

TEST_F(ButtonsTest, BothButtonsDownCountAsTheLeftOne) {
  BothButtonsHeld machine;
  StartKit(machine);
  // StartKit leaves the mouse marked as unavailable, and the table stays empty without one, so the
  // reset comes before ReadButtonTable.
  MouseReset();
  ReadButtonTable(MainTable, kBarButtons);
  const auto [row, column, button, hit] = MouseHit(MainTable, 6);
  EXPECT_EQ(row, 25);
  EXPECT_EQ(column, 21);
  EXPECT_EQ(button, 1);
  EXPECT_EQ(hit, ButtonHit());  // between the H and N buttons
}

TEST_F(ButtonsTest, APositionListReportsThePlaceInTheList) {
  const std::vector<Button> lines = {{9, 69, 9, 78, kPlaceKey},
                                     {11, 69, 11, 78, kPlaceKey},
                                     {13, 69, 13, 78, kPlaceKey},
                                     {15, 69, 15, 78, kPlaceKey}};
  ReadButtonTable(DialogTable, lines);
  Script("<Click 13 70>");
  EXPECT_EQ(Hit(DialogTable, 4).hit, ButtonHit::On(3));
}

// A disabled entry answers no click, not even for the entry it covers.
TEST_F(ButtonsTest, ADisabledButtonHidesTheEntryBelowIt) {
  const std::array<Button, 2> covered = {{{5, 10, 7, 30, 'A'}, {6, 20, 6, 25, kDisabledButton}}};
  ReadButtonTable(DialogTable, covered);
  Script("<Click 6 22> <Click 5 22>");
  EXPECT_EQ(Hit(DialogTable, 2).hit, ButtonHit());
  EXPECT_EQ(Hit(DialogTable, 2).hit, ButtonHit::On('A'));
}

TEST_F(ButtonsTest, TheTableCanBeEnteredPastItsFirstButton) {
  ReadButtonTable(MainTable, kBarButtons);
  Script("<Click 25 4> <Click 25 72>");
  ReadKeyString();
  // The count shrinks with the start, 6 - 1 = 5, so the search ends on Quit and not past the
  // table.
  EXPECT_EQ(MouseHit(&MainTable.entries[1], 5).hit, ButtonHit());  // entry 1 is left out
  ReadKeyString();
  EXPECT_EQ(MouseHit(&MainTable.entries[1], 5).hit, ButtonHit::On(kQuitButtonKey));
}

TEST_F(ButtonsTest, KeyElevenStandsForF10) {
  EXPECT_EQ(HitKeyOrQuitKey(kQuitButtonKey), kQuitKey);
  EXPECT_EQ(HitKeyOrQuitKey('B'), "B");
  EXPECT_EQ(HitKeyOrQuitKey(13), kEnterKey);
}

// The input loop of a menu: every sampled press over a box is its key again,
// one per flash, so a held button repeats.
TEST_F(ButtonsTest, AHeldButtonRepeatsOncePerFlash) {
  ReadButtonTable(MainTable, MenuChoiceButtons(3, 4));
  Script("<Click 4 22> <Click 4 22> <Wait 2>");
  std::vector<std::uint32_t> press_ticks;
  // The loop has no exit of its own: PowerOff, thrown once the script has run out, ends it.
  try {
    for (;;) {
      KeyString key = ReadKeyString();
      const ButtonHit hit = MouseHit(MainTable, 4).hit;
      if (!hit.OnEntry()) continue;
      key = FunctionHitKeyString(hit.Key());
      EXPECT_EQ(key, FunctionKey(1));
      press_ticks.push_back(Machine().Ticks());
      FlashButton(MenuChoiceButton(3, 1), AttrCode(112), AttrCode(23), 5);
    }
  } catch (const PowerOff&) {
  }
  ASSERT_EQ(press_ticks.size(), 2u);
  EXPECT_GE(press_ticks[1] - press_ticks[0], 5u);
  EXPECT_EQ(Attr(4, 20), 23);
  EXPECT_EQ(Attr(4, 24), 23);
}

// Teams stand four to a row at columns 6, 24, 42 and 60, two screen rows apart. Index 27 from row
// 4 gives 27 / 4 = 6, so row 4 + 2 * 6 = 16, and 27 % 4 = 3, so column 60. Index 28 opens the next
// row, after the 28 teams. Games stand two to a row, so index 14 lands on row 4 + 2 * 7 = 18.
TEST(ButtonLists, GridsAreLaidOutRowByRow) {
  EXPECT_EQ(TeamGridButtons(4)[0], (Button{4, 6, 4, 8, 1}));
  EXPECT_EQ(TeamGridButtons(4)[5], (Button{6, 24, 6, 26, 6}));
  EXPECT_EQ(TeamGridButtons(4)[27], (Button{16, 60, 16, 62, 28}));
  EXPECT_EQ(TeamGridButtons(4)[28], (Button{18, 6, 18, 8, 29}));
  EXPECT_EQ(TeamGridButtons(6)[27], (Button{18, 60, 18, 62, 28}));
  EXPECT_EQ(TeamGridButtons(6)[28], (Button{20, 6, 20, 8, 29}));
  EXPECT_EQ(GameListButtons(14)[1], (Button{4, 42, 4, 44, 2}));
  EXPECT_EQ(GameListButtons(14)[14], (Button{18, 6, 18, 8, 15}));
}

}  // namespace
}  // namespace sss::testing
