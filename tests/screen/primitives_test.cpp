/*
 * Pins down the drawing primitives cell by cell: boxes, fills, attribute changes, printing, saved
 * regions and code-page text. In many tests PaintBackground first gives the page a known character
 * and colour, a primitive runs, and Text, Attr and CountChangedCells then show which cells it
 * wrote and that it touched no others. Box styles and console colours run from tables of cases.
 * The text conversions need no machine.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "tests/screen/kit_fixture.h"

namespace sss::testing {
namespace {

using PrimitivesTest = KitTest;

// Paints every cell with a recognisable character and attribute so that a
// primitive's untouched cells can be told from the ones it wrote.
void PaintBackground() {
  // Written straight to the page, so the background does not depend on the primitives under test.
  for (int i = 0; i < kScreenCells; ++i) ScreenPlatform().Page()[i] = ScreenCell{'x', 0x1E};
}

// A cell rewritten with the same x in 0x1E is not counted, so a test must draw in another colour
// or character to see its writes.
int CountChangedCells() {
  int changed = 0;
  for (const ScreenCell& cell : ScreenPlatform().Page())
    if (cell != ScreenCell{'x', 0x1E}) ++changed;
  return changed;
}

// A colour or a frame comes from its role or its name, never a bare number.
static_assert(!std::is_convertible_v<int, TextAttr> && !std::is_constructible_v<TextAttr, int>);
// This rules out only the implicit conversion; BoxStyle{219}, written out in braces, still
// compiles and is used below.
static_assert(!std::is_convertible_v<int, BoxStyle>);

struct BoxCase {
  BoxStyle style;
  const char* top;     // the top row: corner, edge, corner
  const char* middle;  // a middle row: edge, inside, edge
  const char* bottom;
  friend void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << "style " << static_cast<int>(c.style);
  }
};

class BoxStyleTest : public KitTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoxStyleTest, DrawsTheSixGlyphsOfTheStyleAndLeavesTheInside) {
  PaintBackground();
  const BoxCase& c = GetParam();
  DrawBox(3, 10, 5, 13, c.style, AttrCode(0x4F));
  EXPECT_EQ(Text(3, 10, 4), c.top);
  EXPECT_EQ(Text(4, 10, 4), c.middle);
  EXPECT_EQ(Text(5, 10, 4), c.bottom);
  EXPECT_EQ(Attr(3, 10), 0x4F);
  EXPECT_EQ(Attr(4, 11), 0x1E);  // inside untouched
  // The box covers 3 rows of 4 cells, 12 in all, less the 2 inside.
  EXPECT_EQ(CountChangedCells(), 10);
}

// The last style is outside the named four and is itself the character to draw: 219 is the full
// block in code page 437, used for corners and edges alike.
INSTANTIATE_TEST_SUITE_P(Styles, BoxStyleTest,
                         ::testing::Values(BoxCase{BoxStyle::Single, "┌──┐", "│xx│", "└──┘"},
                                           BoxCase{BoxStyle::Double, "╔══╗", "║xx║", "╚══╝"},
                                           BoxCase{BoxStyle::DoubleAcross, "╒══╕", "│xx│", "╘══╛"},
                                           BoxCase{BoxStyle::DoubleDown, "╓──╖", "║xx║", "╙──╜"},
                                           BoxCase{BoxStyle{219}, "████", "█xx█", "████"}));

TEST_F(PrimitivesTest, MainMenuBoxCellsAreExact) {
  DrawBox(2, 16, 22, 61, BoxStyle::Single, AttrCode(71));
  EXPECT_EQ(Text(2, 16, 1), "┌");
  for (int column = 17; column <= 60; ++column) EXPECT_EQ(Text(2, column, 1), "─") << column;
  EXPECT_EQ(Text(2, 61, 1), "┐");
  for (int row = 3; row <= 21; ++row) {
    EXPECT_EQ(Text(row, 16, 1), "│") << row;
    EXPECT_EQ(Text(row, 61, 1), "│") << row;
    EXPECT_EQ(Text(row, 17, 1), " ") << row;
  }
  EXPECT_EQ(Text(22, 16, 1), "└");
  EXPECT_EQ(Text(22, 61, 1), "┘");
  EXPECT_EQ(Text(2, 62, 1), " ");
}

TEST_F(PrimitivesTest, KeepAttrWritesCharactersOnly) {
  PaintBackground();
  DrawBox(3, 10, 5, 13, BoxStyle::Double, KeepAttr);
  EXPECT_EQ(Text(3, 10, 1), "╔");
  EXPECT_EQ(Attr(3, 10), 0x1E);

  FillWindow(10, 5, 11, 6, KeepAttr);
  EXPECT_EQ(Text(10, 5, 3), "  x");
  EXPECT_EQ(Attr(10, 5), 0x1E);

  Locate(12, 1);
  PrintAttr("ab", KeepAttr);
  EXPECT_EQ(Text(12, 1, 3), "abx");
  EXPECT_EQ(Attr(12, 1), 0x1E);
}

TEST_F(PrimitivesTest, SetAttrHasNoKeepCaseAndLeavesCharacters) {
  PaintBackground();
  // Even 255 is stored as a plain attribute, with no meaning of its own.
  SetAttr(4, 4, 4, 4, AttrCode(255));
  EXPECT_EQ(CellAt(4, 4), (ScreenCell{'x', 255}));
  EXPECT_EQ(CountChangedCells(), 1);
}

TEST_F(PrimitivesTest, RunsPastColumn80ContinueOnTheNextRowAndStopAtTheLastCell) {
  PaintBackground();
  // Each row is 87 cells long, so it runs 9 cells into the next one. Row 23 changes 78 cells from
  // column 3. Row 24 changes all 80, as the spill covers its columns 1 to 9, and so does row 25;
  // what would pass cell 25,80 is dropped.
  FillWindow(23, 3, 25, 89, AttrCode(0));
  EXPECT_EQ(Text(22, 80, 1), "x");
  EXPECT_EQ(Text(23, 2, 1), "x");
  EXPECT_EQ(Attr(23, 3), 0);
  EXPECT_EQ(CountChangedCells(), 78 + 160);

  PaintBackground();
  Locate(1, 79);
  PrintAttr("abcd", AttrCode(7));
  EXPECT_EQ(Text(1, 79, 2), "ab");
  EXPECT_EQ(Text(2, 1, 3), "cdx");
  EXPECT_EQ(CursorRow(), 1);
  EXPECT_EQ(CursorColumn(), 79);

  PaintBackground();
  Locate(25, 79);
  PrintAttr("abcd", AttrCode(7));
  EXPECT_EQ(Text(25, 79, 2), "ab");
  EXPECT_EQ(CountChangedCells(), 2);
}

TEST_F(PrimitivesTest, PrintAttrWithEmptyTextChangesNothing) {
  PaintBackground();
  Locate(5, 5);
  PrintAttr("", AttrCode(7));
  EXPECT_EQ(CountChangedCells(), 0);
}

TEST_F(PrimitivesTest, RestoreRegionBringsBackEveryCell) {
  PaintBackground();
  // The page index counts from 0, so 80 * 5 + 10 is row 6, column 11, inside the region. This odd
  // cell must come back too, which is why one cell still differs at the end.
  ScreenPlatform().Page()[80 * 5 + 10] = ScreenCell{'Q', 0xC3};
  const SavedRegion saved = SaveRegion(5, 10, 7, 14);
  ASSERT_EQ(saved.cells.size(), 15u);
  FillWindow(5, 10, 7, 14, AttrCode(71));
  DrawBox(5, 10, 7, 14, BoxStyle::Double, AttrCode(79));
  RestoreRegion(saved);
  EXPECT_EQ(CountChangedCells(), 1);
  EXPECT_EQ(CellAt(6, 11), (ScreenCell{'Q', 0xC3}));
}

TEST_F(PrimitivesTest, SetAttrSaveAndRestoreKeepAHiddenPointerHidden) {
  MouseShow();
  ASSERT_TRUE(Machine().PointerShown());
  const SavedRegion saved = SaveRegion(1, 1, 1, 2);
  SetAttr(1, 1, 1, 2, AttrCode(112));
  RestoreRegion(saved);
  EXPECT_TRUE(Machine().PointerShown());
  EXPECT_EQ(MouseLevel(), 0);

  // Level 0 shows the pointer and -1 hides it. SetAttr must hand the level back as it found it;
  // showing the pointer outright would undo the caller's MouseHide.
  MouseHide();
  SetAttr(1, 1, 1, 2, AttrCode(112));
  EXPECT_FALSE(Machine().PointerShown());
  EXPECT_EQ(MouseLevel(), -1);
}

struct ColorCase {
  int foreground, background, attr;
  friend void PrintTo(const ColorCase& c, std::ostream* os) {
    *os << c.foreground << " on " << c.background;
  }
};

class ConsoleColorTest : public KitTest, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(ConsoleColorTest, PrintUsesTheConsoleColour) {
  const ColorCase& c = GetParam();
  Color(c.foreground, c.background);
  EXPECT_EQ(ConsoleAttr().Code(), c.attr);
  PrintAt(3, 3, "z");
  EXPECT_EQ(CellAt(3, 3), (ScreenCell{'z', static_cast<std::uint8_t>(c.attr)}));
}

// The attribute is the foreground modulo 16, plus 16 times the background, plus 128 when the
// foreground is 16 or more: 31 on 0 gives 15 + 128 = 143, and 14 on 12 gives 14 + 192 = 206.
INSTANTIATE_TEST_SUITE_P(Colours, ConsoleColorTest,
                         ::testing::Values(ColorCase{7, 0, 7}, ColorCase{15, 1, 31},
                                           ColorCase{0, 7, 112}, ColorCase{31, 0, 143},
                                           ColorCase{16, 4, 192}, ColorCase{14, 12, 206},
                                           ColorCase{0, 15, 240}));

TEST_F(PrimitivesTest, PrintAdvancesTheCursorAndWrapsWithoutScrolling) {
  PaintBackground();
  Color(15, 1);
  PrintAt(1, 79, "abc");
  EXPECT_EQ(Text(1, 79, 2), "ab");
  EXPECT_EQ(Text(2, 1, 1), "c");
  EXPECT_EQ(CursorRow(), 2);
  EXPECT_EQ(CursorColumn(), 2);

  // Only w, x and y fit; z is dropped. The x counts as changed although the background is x as
  // well, because 15 on 1 is 31 and not 0x1E. With the three cells above that makes 6.
  PrintAt(25, 78, "wxyz");
  EXPECT_EQ(Text(25, 78, 3), "wxy");
  EXPECT_EQ(Text(1, 1, 1), "x");  // nothing scrolled or wrapped to the top
  EXPECT_EQ(CountChangedCells(), 6);
  EXPECT_EQ(CursorRow(), 25);

  NewLine();
  EXPECT_EQ(CursorRow(), 25);
  EXPECT_EQ(CursorColumn(), 1);
}

TEST_F(PrimitivesTest, ClearScreenBlanksInTheConsoleColourAndHomesTheCursor) {
  PaintBackground();
  Color(0, 3);
  Locate(10, 10);
  ClearScreen();
  EXPECT_EQ(CellAt(25, 80), (ScreenCell{' ', 48}));
  EXPECT_EQ(CursorRow(), 1);
  EXPECT_EQ(CursorColumn(), 1);
}

TEST_F(PrimitivesTest, CursorVisibilityAndShapeReachThePlatform) {
  ShowCursor(false);
  CursorShape(CursorForm::Block);
  EXPECT_FALSE(Machine().Cursor().visible);
  EXPECT_TRUE(Machine().Cursor().block);
}

// Arrow glyphs map to codes below 32, such as ◄ to 0x11. The literal further down is split after
// \xC9 because the hex escape would otherwise take the b as another digit.
TEST(Cp437Text, LookAlikeGlyphsBecomeTheirBytes) {
  EXPECT_EQ(ToCp437("╔═╗◄─┘↑↓ A"), "\xC9\xCD\xBB\x11\xC4\xD9\x18\x19 A");
  EXPECT_EQ(FromCp437("\xC9\xCD\xBB\x11\xC4\xD9\x18\x19 A"), "╔═╗◄─┘↑↓ A");
  // A byte that is not UTF-8 is the code-page byte itself.
  EXPECT_EQ(ToCp437("a\xC9"
                    "b"),
            "a\xC9"
            "b");
  EXPECT_EQ(ToCp437("\r\f"), "\r\f");
}

// Byte 0 shows as a blank, so it comes back as one.
TEST(Cp437Text, EveryOtherByteSurvivesTheRoundTrip) {
  // The length is given because a plain literal would end at the zero byte and hold nothing.
  EXPECT_EQ(ToCp437(FromCp437(std::string(1, '\0'))), " ");
  for (int byte = 1; byte < 256; ++byte) {
    std::string one(1, static_cast<char>(byte));
    EXPECT_EQ(ToCp437(FromCp437(one)), one) << byte;
  }
}

}  // namespace
}  // namespace sss::testing
