// The question before unsaved work is dropped, and the ways out that ask it.
#include <gtest/gtest.h>

#include "tests/screen/kit_fixture.h"

namespace sss::testing {
namespace {

using UnsavedWorkTest = KitTest;

constexpr std::string_view kLost = "The Games Entered Are Not Stored.";

struct AnswerCase {
  const char* keys;
  LeaveAnswer answer;
  int error_sounds;
  friend void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.keys; }
};

class AnswerTest : public KitTest, public ::testing::WithParamInterface<AnswerCase> {};

// "(Yes/No)" stands at columns 47-54 of row 13: Yes at 48-50, No at 52-53.
TEST_P(AnswerTest, KeysAndBoxesAnswer) {
  const AnswerCase& c = GetParam();
  Script(c.keys);
  EXPECT_EQ(AskLeaveWithoutSaving(kLost, "Quit Without Saving ?"), c.answer);
  EXPECT_EQ(ErrorSounds(), c.error_sounds);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, AnswerTest,
    ::testing::Values(AnswerCase{"Y", LeaveAnswer::Leave, 0},
                      AnswerCase{"y", LeaveAnswer::Leave, 0}, AnswerCase{"N", LeaveAnswer::Stay, 0},
                      AnswerCase{"n", LeaveAnswer::Stay, 0},
                      AnswerCase{"<Esc>", LeaveAnswer::Stay, 0},
                      AnswerCase{"<F10>", LeaveAnswer::Quit, 0},
                      AnswerCase{"<Click 13 50>", LeaveAnswer::Leave, 0},
                      AnswerCase{"<Click 13 52>", LeaveAnswer::Stay, 0},
                      AnswerCase{"<RClick 5 5>", LeaveAnswer::Stay, 0},
                      // Enter is no answer: the question wants a deliberate one.
                      AnswerCase{"<Enter>x<Click 13 51>N", LeaveAnswer::Stay, 2}));

TEST_F(UnsavedWorkTest, TheBoxSaysWhatIsLost) {
  MouseShow();
  Script("<Wait 1>");
  EXPECT_THROW(AskLeaveWithoutSaving(kLost, "Quit Without Saving ?"), PowerOff);
  EXPECT_EQ(Text(10, 16, 3), "╔══");
  EXPECT_EQ(Text(11, 19, 42), "WARNING: The Games Entered Are Not Stored.");
  EXPECT_EQ(Text(13, 24, 31), "Quit Without Saving ?  (Yes/No)");
  EXPECT_EQ(Attr(12, 30), 71);
  EXPECT_EQ(Attr(13, 48), 79);  // the initials bright
  EXPECT_EQ(Attr(13, 49), 71);
  EXPECT_EQ(Attr(11, 19) & 0x80, 0x80);  // WARNING: blinks
  EXPECT_EQ(Attr(15, 65), 8);            // the shadow
  EXPECT_FALSE(Machine().Cursor().visible);
  EXPECT_TRUE(Machine().PointerShown());
}

TEST_F(UnsavedWorkTest, StayingPutsBackWhatTheBoxCovered) {
  for (int row = 1; row <= 25; ++row)
    PrintAttrAt(row, 1, std::string(80, 'a' + row % 26), AttrCode(row));
  Locate(7, 33);
  Color(3, 0);
  ShowCursor(true);
  std::vector<std::string> before;
  for (int row = 1; row <= 25; ++row) before.push_back(RowText(row));
  const int corner_attr = Attr(10, 16);

  Script("N");
  EXPECT_EQ(AskLeaveWithoutSaving(kLost, "Quit Without Saving ?"), LeaveAnswer::Stay);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(RowText(row), before[row - 1]) << row;
  EXPECT_EQ(Attr(10, 16), corner_attr);
  EXPECT_EQ(CursorRow(), 7);
  EXPECT_EQ(CursorColumn(), 33);
  EXPECT_TRUE(Machine().Cursor().visible);
  EXPECT_EQ(ConsoleAttr().Code(), 3);
}

TEST_F(UnsavedWorkTest, QuitPathAsksOnlyWhileWorkIsUnsaved) {
  EXPECT_THROW(QuitPath(), ProgramEnd);  // no section open
  SectionGuard guard(kLost);
  EXPECT_THROW(QuitPath(), ProgramEnd);  // nothing unsaved yet
  guard.MarkUnsaved(true);
  Script("N");
  QuitPath();  // the user stays
  Script("<Esc>");
  QuitPath();
  Script("Y");
  EXPECT_THROW(QuitPath(), ProgramEnd);
  Script("<F10>");
  EXPECT_THROW(QuitPath(), ProgramEnd);
}

// A key loop never sees F10 unless it asks to: the kit's reader and its hit
// conversions take the quit path themselves.
TEST_F(UnsavedWorkTest, ReadingF10OrClickingTheQuitCapTakesTheQuitPath) {
  Script("<F10>");
  EXPECT_THROW(ReadKeyString(), ProgramEnd);
  EXPECT_THROW(HitKeyString(kQuitButtonKey), ProgramEnd);
  EXPECT_THROW(FunctionHitKeyString(68), ProgramEnd);
  Script("<F10>");
  EXPECT_EQ(ReadKeyOrQuitKey(), kQuitKey);

  SectionGuard guard(kLost);
  guard.MarkUnsaved(true);
  Script("<F10>Nx");
  EXPECT_EQ(ReadKeyString(), kNoKey);  // the user stays: an empty read
  EXPECT_EQ(ReadKeyString(), "x");
  Script("N");
  EXPECT_EQ(HitKeyString(kQuitButtonKey), kNoKey);
  Script("<F10>Y");
  EXPECT_THROW(ReadKeyString(), ProgramEnd);
}

TEST_F(UnsavedWorkTest, EscapeGoesBackOnlyFromAnOpenSection) {
  EXPECT_FALSE(EscapeToMainMenu());
  SectionGuard outer("The Figures Typed Are Not Saved.");
  {
    SectionGuard inner(kLost);
    EXPECT_THROW(EscapeToMainMenu(), BackToMainMenu);
    inner.MarkUnsaved(true);
    Script("n");
    EXPECT_TRUE(EscapeToMainMenu());
    Script("y");
    EXPECT_THROW(EscapeToMainMenu(), BackToMainMenu);
    Script("<F10>");
    EXPECT_THROW(EscapeToMainMenu(), ProgramEnd);
    EXPECT_EQ(SectionGuard::Current(), &inner);
  }
  EXPECT_EQ(SectionGuard::Current(), &outer);
  EXPECT_THROW(EscapeToMainMenu(), BackToMainMenu);  // the outer section has nothing unsaved
}

}  // namespace
}  // namespace sss::testing
