#pragma once
// The direct-cell primitives and the console output that share the 80 x 25
// screen. Texts are UTF-8 in the program's source; each character is put on
// the screen as its code-page-437 byte (box glyphs, arrows and the like are
// written as their Unicode look-alikes). A byte that is not valid UTF-8 is
// taken as the code-page-437 byte itself, so texts read from the data files
// show as they are.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace sss {

class Platform;

// The platform the kit draws on (StartKit in kit_state.h sets it).
Platform& ScreenPlatform();

// A cell's colours, foreground + 16 x background. The role table of
// screen/colours.h names every attribute the screens draw in; a bare number
// does not convert, so a colour comes from a role, from KeepAttr or from
// what the screen holds (ConsoleAttr, CellAttr).
class TextAttr {
 public:
  constexpr int Code() const { return code_; }
  friend constexpr bool operator==(TextAttr, TextAttr) = default;

  // An attribute as a cell or the console colour holds it, to be put back.
  static constexpr TextAttr Held(std::uint8_t code) { return TextAttr(code); }
  // The roles' own entry: only screen/colours.h calls it.
  static consteval TextAttr Role(int code) {
    if (code < 0 || code > 255) throw "an attribute is one byte";
    return TextAttr(code);
  }

 private:
  explicit constexpr TextAttr(int code) : code_(code) {}
  int code_;
};
// Not a colour: the drawing primitives leave the cells' attributes as they are.
inline constexpr TextAttr KeepAttr = TextAttr::Role(255);

// The frames DrawBox draws; any other byte draws every edge in that glyph.
enum class BoxStyle : std::uint8_t { Single = 1, Double = 2, DoubleAcross = 3, DoubleDown = 4 };

// The cells of a rectangle in row order, and where they were.
struct SavedRegion {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  std::vector<ScreenCell> cells;
};

// --- Direct-cell primitives: never move the cursor, ignore the console colour.
void DrawBox(int top, int left, int bottom, int right, BoxStyle style, TextAttr attr);
void FillWindow(int top, int left, int bottom, int right, TextAttr attr);
void SetAttr(int top, int left, int bottom, int right, TextAttr attr);
void PrintAttr(std::string_view text, TextAttr attr);  // from the cursor's cell
SavedRegion SaveRegion(int top, int left, int bottom, int right);
void RestoreRegion(const SavedRegion& region);  // where it was saved

// Convenience used everywhere: PrintAttr at (row, column), cursor restored.
void PrintAttrAt(int row, int column, std::string_view text, TextAttr attr);

// --- Console output: cursor position, console colour, printing that advances
// the cursor, clearing the screen.
void Locate(int row, int column);
int CursorRow();
int CursorColumn();
void ShowCursor(bool visible);
enum class CursorForm { Underline, Block };
void CursorShape(CursorForm form);
void Color(int foreground, int background);  // console colour fg + 16 * bg
void Color(TextAttr attr);                   // console colour set to an attribute
TextAttr ConsoleAttr();
// Writes the text at the cursor in the console colour and moves the cursor
// past it; a run past column 80 continues on the next row; nothing is written
// past row 25, column 80 (the screen never scrolls).
void Print(std::string_view text);
// Print at (row, column).
void PrintAt(int row, int column, std::string_view text);
// Moves the cursor to column 1 of the next row (the end of a printed line).
void NewLine();
// Every cell a blank in the console colour; cursor to row 1, column 1.
void ClearScreen();

// The cell and its text, for tests and printing.
ScreenCell CellAt(int row, int column);
std::string RowText(int row);  // 80 characters, UTF-8

// Code page 437 <-> UTF-8.
std::string ToCp437(std::string_view utf8);
std::string FromCp437(std::string_view bytes);
std::string Cp437GlyphUtf8(std::uint8_t byte);

}  // namespace sss
