/*
 * Runs the Yes/No box and the numeric keypad from scripted keys and clicks, then checks the
 * answer, the page and the error sounds. A script ending in <Enter> or a deciding click makes the
 * dialog return; one ending in <Wait 1> runs dry inside it, so PowerOff unwinds the call and the
 * picture drawn so far can be examined. F10 leaves as ProgramEnd. The tests put the cursor on the
 * field's first cell before KeypadEntry, and call DrawKeypad first where clicks need its buttons.
 */
#include <gtest/gtest.h>

#include "tests/screen/kit_fixture.h"

namespace sss::testing {
namespace {

using DialogsTest = KitTest;

struct YesNoCase {
  const char* keys;
  bool yes;
  int error_sounds;
  friend void PrintTo(const YesNoCase& c, std::ostream* os) { *os << c.keys; }
};

class AskYesNoTest : public KitTest, public ::testing::WithParamInterface<YesNoCase> {};

TEST_P(AskYesNoTest, AnswersTheSelectionTakenWithEnterOrAClick) {
  const YesNoCase& c = GetParam();
  Script(c.keys);
  EXPECT_EQ(AskYesNo(), c.yes) << c.keys;
  EXPECT_TRUE(MouseAvailable());
  EXPECT_EQ(ErrorSounds(), c.error_sounds) << c.keys;
}

// The selection starts on YES and wraps both ways, so one <Up> reaches NO and two <Down> return to
// YES. A click answers for the line it hits whatever is selected, while row 20 is the divider and
// answers nothing. y and <Esc> are refused with a sound each, hence 2.
INSTANTIATE_TEST_SUITE_P(Sequences, AskYesNoTest,
                         ::testing::Values(YesNoCase{"<Enter>", true, 0},
                                           YesNoCase{"<Down><Enter>", false, 0},
                                           YesNoCase{"<Down><Down><Enter>", true, 0},
                                           YesNoCase{"<Up><Enter>", false, 0},
                                           YesNoCase{"<Click 21 40>", false, 0},
                                           YesNoCase{"<Down><Click 19 37>", true, 0},
                                           YesNoCase{"<Click 20 40> <Enter>", true, 0},
                                           YesNoCase{"y<Esc><Enter>", true, 2}));

TEST_F(DialogsTest, AskYesNoDrawsItsBoxAndHighlightsTheSelection) {
  Script("<Down><Wait 1>");
  EXPECT_THROW(AskYesNo(), PowerOff);
  EXPECT_EQ(Text(18, 36, 8), "╔══════╗");
  EXPECT_EQ(Text(20, 36, 8), "╠══════╣");
  EXPECT_EQ(Text(22, 36, 8), "╚══════╝");
  EXPECT_EQ(Attr(20, 36), 5);
  EXPECT_EQ(Text(19, 37, 6), "  YES ");
  EXPECT_EQ(Text(21, 37, 6), "  NO  ");
  EXPECT_EQ(Attr(19, 37), 7);
  EXPECT_EQ(Attr(21, 42), 112);
  EXPECT_EQ(Text(24, 24, 29), "Use (↑ ↓) To Change  Yes / No");
  EXPECT_EQ(Text(25, 24, 23), "      ( ◄─┘ ) To Select");
  EXPECT_EQ(Attr(25, 30), 2);
  EXPECT_TRUE(Machine().PointerShown());
  EXPECT_EQ(DialogTable.Count(), 2);
}

// A click recolours the YES line and the line hit; the other line keeps its
// colour, so a click on YES while NO is selected leaves both highlighted.
TEST_F(DialogsTest, AClickRecoloursTheYesLineAndTheLineHit) {
  Script("<Click 21 38>");
  EXPECT_FALSE(AskYesNo());
  EXPECT_EQ(Attr(19, 37), 7);
  EXPECT_EQ(Attr(21, 37), 112);

  Script("<Down><Click 19 42>");
  EXPECT_TRUE(AskYesNo());
  EXPECT_EQ(Attr(19, 42), 112);
  EXPECT_EQ(Attr(21, 42), 112);
}

TEST_F(DialogsTest, F10InAskYesNoTakesTheQuitPathAndLeavesTheMouseAlone) {
  Script("<Down><F10>");
  EXPECT_THROW(AskYesNo(), ProgramEnd);
  EXPECT_TRUE(MouseAvailable());
}

TEST_F(DialogsTest, AStuffedUpArrowMakesNoTheFirstSelection) {
  Script("<Enter>");
  // Stuffed keys are read before the script: Up wraps from YES to NO, then <Enter> takes it.
  StuffKeys(kUpKey);
  EXPECT_FALSE(AskYesNo());
}

TEST_F(DialogsTest, AskYesNoRunsOnTheKeyboardWithoutAMouse) {
  StartMachine(false);
  Script("<Down><Enter>");
  EXPECT_FALSE(AskYesNo());
  EXPECT_FALSE(MouseAvailable());
}

TEST_F(DialogsTest, DrawKeypadDrawsTheFaceAndLoadsItsButtons) {
  MouseShow();
  // A cursor and colour unlike the defaults show what DrawKeypad does to each: the cursor row
  // survives, but the colour ends as 7.
  Locate(3, 4);
  Color(14, 1);
  DrawKeypad();
  EXPECT_EQ(Text(11, 67, 13), "╔═══╤═══╤═══╗");
  EXPECT_EQ(Text(18, 67, 13), "║ - │ 0 │ . ║");
  EXPECT_EQ(Text(19, 67, 13), "╟───┼───┴───╢");
  EXPECT_EQ(Text(20, 67, 13), "║◄─ │  ◄─┘  ║");
  EXPECT_EQ(Text(21, 67, 13), "╚═══╧═══════╝");
  EXPECT_EQ(Attr(21, 79), 79);
  EXPECT_EQ(Attr(11, 66), 7);
  ASSERT_EQ(MainTable.Count(), 14);
  // Each key's rectangle is the inside of its box, with its own label.
  for (const Button& key : MainTable.entries) {
    // Enter and backspace are skipped because their faces are arrows, not the character of their
    // code.
    if (key.key == 13 || key.key == 8) continue;
    EXPECT_EQ(Text(key.top, key.left, 3), std::string(" ") + static_cast<char>(key.key) + " ");
  }
  // Pixel 576 is column 576 / 8 + 1 = 73, the middle of the keypad's columns 67 to 79.
  EXPECT_EQ(ScreenPlatform().ReadMouse().x, 576);
  EXPECT_TRUE(Machine().PointerShown());
  EXPECT_EQ(ConsoleAttr().Code(), 7);
  EXPECT_EQ(CursorRow(), 3);
}

struct EntryCase {
  const char* keys;
  int max_characters;
  bool signed_number;
  const char* text;
  int error_sounds;
  friend void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.keys; }
};

class KeypadEntryTest : public KitTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(KeypadEntryTest, TakesTheKeysTheFieldAccepts) {
  const EntryCase& c = GetParam();
  DrawKeypad();
  Script(c.keys);
  Locate(10, 20);
  const std::string text =
      KeypadEntry({10, 20, c.max_characters, AttrCode(7 + 16), AttrCode(15 + 16), c.signed_number});
  EXPECT_EQ(text, c.text) << c.keys;
  EXPECT_EQ(ErrorSounds(), c.error_sounds) << c.keys;
  EXPECT_EQ(Text(10, 20, static_cast<int>(text.size())), text) << c.keys;
}

// One character too many empties the field with a sound, and typing goes on: with a limit of 3,
// 1234 leaves nothing and 12345 leaves 5. Minus and point need a signed number; the minus must
// come first and the point may stand once, though erasing it allows another. Backspace on an empty
// field sounds. The clicks press 1, backspace, 6 and Enter.
INSTANTIATE_TEST_SUITE_P(
    Sequences, KeypadEntryTest,
    ::testing::Values(
        EntryCase{"123<Enter>", 3, false, "123", 0}, EntryCase{"1234<Enter>", 3, false, "", 1},
        EntryCase{"12345<Enter>", 3, false, "5", 1}, EntryCase{"-1.5<Enter>", 5, true, "-1.5", 0},
        EntryCase{"-1..5<Enter>", 5, true, "-1.5", 1}, EntryCase{"1-2<Enter>", 5, true, "12", 1},
        EntryCase{"-.5<Enter>", 5, false, "5", 2}, EntryCase{"<BS>7<Enter>", 5, false, "7", 1},
        EntryCase{"1.<BS>.5<Enter>", 5, true, "1.5", 0},
        EntryCase{"12<BS><BS><BS>3<Enter>", 5, false, "3", 1},
        EntryCase{"a<Esc><Up>9<Enter>", 5, false, "9", 3},
        EntryCase{"<Click 12 69><Click 20 70><Click 14 77><Click 20 75>", 5, true, "6", 0}));

TEST_F(DialogsTest, F10InTheEntryTakesTheQuitPath) {
  Script("12<F10>");
  Locate(5, 5);
  EXPECT_THROW(KeypadEntry({5, 5, 5, AttrCode(7), AttrCode(15)}), ProgramEnd);
  EXPECT_EQ(Text(5, 5, 2), "12");
}

TEST_F(DialogsTest, ALeadingDigitBlanksTheFieldAndALeadingSignDoesNot) {
  const KeypadField field{5, 10, 4, AttrCode(7 + 16), AttrCode(14 + 16), true};
  // Six cells are painted though the field holds 4, so the text shows where blanking ends: a digit
  // clears columns 10 to 13 and leaves the last two.
  PrintAttrAt(5, 10, "xxxxxx", AttrCode(0x1E));
  Locate(5, 10);
  Script("-<Enter>");
  KeypadEntry(field);
  EXPECT_EQ(Text(5, 10, 6), "-xxxxx");
  EXPECT_EQ(Attr(5, 10), 7 + 16);  // typed in 7 on the background
  EXPECT_EQ(Attr(5, 11), 0x1E);
  EXPECT_EQ(ConsoleAttr().Code(), 14 + 16);

  Locate(5, 10);
  Script("4<Enter>");
  KeypadEntry(field);
  EXPECT_EQ(Text(5, 10, 6), "4   xx");
  EXPECT_EQ(Attr(5, 11), 0x1E);  // blanked in its own colours
  EXPECT_EQ(CursorColumn(), 11);
}

TEST_F(DialogsTest, TooLongAnEntryClearsTheFieldAndStartsAgain) {
  Locate(7, 30);
  // With room for 2, the 3 overflows and is dropped along with the 12, and the 4 becomes the first
  // character.
  Script("1234<Wait 1>");
  EXPECT_THROW(KeypadEntry({7, 30, 2, AttrCode(7), AttrCode(15)}), PowerOff);
  EXPECT_EQ(Text(7, 30, 3), "4  ");
  EXPECT_EQ(CursorColumn(), 31);
}

TEST_F(DialogsTest, BackspaceErasesTheLastCharacterInPlace) {
  Locate(7, 30);
  // Three digits move the cursor from 30 to 33, and the erase brings it back to 32.
  Script("123<BS><Wait 1>");
  EXPECT_THROW(KeypadEntry({7, 30, 5, AttrCode(7), AttrCode(15)}), PowerOff);
  EXPECT_EQ(Text(7, 30, 3), "12 ");
  EXPECT_EQ(CursorColumn(), 32);
}

TEST_F(DialogsTest, AClickedKeypadKeyFlashes) {
  DrawKeypad();
  Locate(3, 3);
  Script("<Click 16 73><Enter>");
  std::uint32_t start = Machine().Ticks();
  EXPECT_EQ(KeypadEntry({3, 3, 5, AttrCode(7), AttrCode(15)}), "8");
  EXPECT_GE(Machine().Ticks() - start, 6u);  // the click's read and the flash
  // The flash must end with the key in 79 again, the colour of the keypad's frame.
  EXPECT_EQ(Attr(16, 72), 79);
}

}  // namespace
}  // namespace sss::testing
