/*
 * Reads and writes the cells of the platform's page, one run of 80 x 25 cells counted from 0. Rows
 * and columns count from 1, and CellIndex turns them into a place in that run, so text too long
 * for its row flows onto the next. The direct-cell calls take their colour as an argument and
 * leave the cursor alone, while Print and ClearScreen use the console colour and move the cursor.
 * StartKit has to run before the screen is touched, because ScreenPlatform follows the pointer it
 * sets.
 */
#include "screen/primitives.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/cp437.h"
#include "screen/colours.h"
#include "screen/kit_state.h"
#include "screen/services.h"

namespace sss {
namespace {

// Row 1, column 1 is 0 and row 25, column 80 is 1999. Nothing is clamped: row 2, column 81 gives
// 160, which is row 3, column 1.
int CellIndex(int row, int column) { return kScreenColumns * (row - 1) + (column - 1); }

// The cells past the last one of the screen do not exist: a run that reaches
// them is cut there.
void WriteCell(int index, std::uint8_t ch, TextAttr attr) {
  if (index < 0 || index >= kScreenCells) return;
  ScreenCell& cell = ScreenPlatform().Page()[index];
  cell.ch = ch;
  if (attr != KeepAttr) cell.attr = static_cast<std::uint8_t>(attr.Code());
}

void WriteRun(int index, std::string_view cp437, TextAttr attr) {
  for (char ch : cp437) WriteCell(index++, static_cast<std::uint8_t>(ch), attr);
}

struct BoxGlyphs {
  std::uint8_t horizontal, vertical, top_left, top_right, bottom_left, bottom_right;
};

BoxGlyphs GlyphsOfStyle(BoxStyle style) {
  switch (style) {
    case BoxStyle::Single:
      return {196, 179, 218, 191, 192, 217};
    case BoxStyle::Double:
      return {205, 186, 201, 187, 200, 188};
    case BoxStyle::DoubleAcross:
      return {205, 179, 213, 184, 212, 190};
    case BoxStyle::DoubleDown:
      return {196, 186, 214, 183, 211, 189};
    default: {
      const auto glyph = static_cast<std::uint8_t>(style);
      return {glyph, glyph, glyph, glyph, glyph, glyph};
    }
  }
}

void DrawHorizontalEdge(int row, int left, int right, std::uint8_t corner_left, std::uint8_t edge,
                        std::uint8_t corner_right, TextAttr attr) {
  // The index walks along the edge, so right has to be greater than left; with both equal the
  // right corner would land one column further on.
  int index = CellIndex(row, left);
  WriteCell(index++, corner_left, attr);
  for (int column = left + 1; column <= right - 1; ++column) WriteCell(index++, edge, attr);
  WriteCell(index, corner_right, attr);
}

// Rows and columns of a rectangle; each row's run starts at its left cell and
// walks forward through the cell sequence.
template <typename CellWork>
void ForEachCell(int top, int left, int bottom, int right, CellWork work) {
  // With right less than left, or bottom less than top, no cell is visited. The indexes can lie
  // off the screen, so the work passed in has to test them.
  int columns = right - left + 1;
  for (int row = top; row <= bottom; ++row) {
    int index = CellIndex(row, left);
    for (int i = 0; i < columns; ++i) work(index + i);
  }
}

int ClampRow(int row) { return std::clamp(row, 1, kScreenRows); }
int ClampColumn(int column) { return std::clamp(column, 1, kScreenColumns); }

void PlaceCursorAtIndex(int index) {
  // Text that fills the last cell leaves the cursor on it: 2000 becomes 1999, which is row 25,
  // column 80. Index 80 is row 2, column 1.
  index = std::min(index, kScreenCells - 1);
  ScreenPlatform().Cursor().row = index / kScreenColumns + 1;
  ScreenPlatform().Cursor().column = index % kScreenColumns + 1;
}

// One UTF-8 sequence at the start of `text`: its code point and length, or
// nothing when the bytes are not well-formed UTF-8.
struct DecodedCharacter {
  char32_t code_point;
  std::size_t length;
};

std::optional<DecodedCharacter> DecodeUtf8(std::string_view text) {
  auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  // The text must not be empty; ToCp437 tests that before each call.
  unsigned char lead = byte(0);
  if (lead < 0x80) return DecodedCharacter{lead, 1};
  // Bytes 0x80 to 0xC1 cannot start a well-formed sequence and give 0: they are continuation bytes
  // or the leads of needlessly long forms.
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || text.size() < length) return std::nullopt;
  // The mask keeps the lead's own bits: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. The bytes C3 89
  // give 3, then 3 * 64 + 9 = 0xC9.
  char32_t code_point = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
    code_point = (code_point << 6) | (byte(i) & 0x3F);
  }
  // Indexed by length: the smallest value that needs that many bytes. E0 80 80 decodes to 0 and is
  // refused, being below 0x800.
  constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  bool surrogate = code_point >= 0xD800 && code_point <= 0xDFFF;
  if (code_point < kShortest[length] || code_point > 0x10FFFF || surrogate) return std::nullopt;
  return DecodedCharacter{code_point, length};
}

}  // namespace

Platform& ScreenPlatform() { return *Kit().platform; }

// Only the edges are written; what stands inside stays, so a text can be drawn before its box.
void DrawBox(int top, int left, int bottom, int right, BoxStyle style, TextAttr attr) {
  BoxGlyphs glyphs = GlyphsOfStyle(style);
  DrawHorizontalEdge(top, left, right, glyphs.top_left, glyphs.horizontal, glyphs.top_right, attr);
  for (int row = top + 1; row <= bottom - 1; ++row) {
    WriteCell(CellIndex(row, left), glyphs.vertical, attr);
    WriteCell(CellIndex(row, right), glyphs.vertical, attr);
  }
  DrawHorizontalEdge(bottom, left, right, glyphs.bottom_left, glyphs.horizontal,
                     glyphs.bottom_right, attr);
}

// With KeepAttr this erases the characters and leaves the colours. Unlike SetAttr, it does not
// hide the pointer itself.
void FillWindow(int top, int left, int bottom, int right, TextAttr attr) {
  ForEachCell(top, left, bottom, right, [attr](int index) { WriteCell(index, ' ', attr); });
}

void SetAttr(int top, int left, int bottom, int right, TextAttr attr) {
  MouseHide();
  ForEachCell(top, left, bottom, right, [attr](int index) {
    if (index >= 0 && index < kScreenCells)
      ScreenPlatform().Page()[index].attr = static_cast<std::uint8_t>(attr.Code());
  });
  MouseShow();
}

void PrintAttr(std::string_view text, TextAttr attr) {
  WriteRun(CellIndex(CursorRow(), CursorColumn()), ToCp437(text), attr);
}

SavedRegion SaveRegion(int top, int left, int bottom, int right) {
  MouseHide();
  SavedRegion region{top, left, bottom, right, {}};
  ForEachCell(top, left, bottom, right, [&region](int index) {
    // Cells off the screen are stored as default cells, so the list keeps one entry per cell and
    // RestoreRegion can match them by position alone.
    region.cells.push_back(index >= 0 && index < kScreenCells ? ScreenPlatform().Page()[index]
                                                              : ScreenCell{});
  });
  MouseShow();
  return region;
}

void RestoreRegion(const SavedRegion& region) {
  MouseHide();
  std::size_t next = 0;
  ForEachCell(region.top, region.left, region.bottom, region.right, [&](int index) {
    // A region with no cells, such as a default one, restores nothing. The count also moves on for
    // a cell off the screen, to stay in step with SaveRegion.
    if (next >= region.cells.size()) return;
    const ScreenCell& saved = region.cells[next++];
    if (index >= 0 && index < kScreenCells) ScreenPlatform().Page()[index] = saved;
  });
  MouseShow();
}

void PrintAttrAt(int row, int column, std::string_view text, TextAttr attr) {
  WriteRun(CellIndex(row, column), ToCp437(text), attr);
}

// Positions off the screen are pulled to the nearest edge, which PrintAttrAt does not do. NewLine
// on row 25 therefore returns to column 1 of the same row.
void Locate(int row, int column) {
  ScreenPlatform().Cursor().row = ClampRow(row);
  ScreenPlatform().Cursor().column = ClampColumn(column);
}

int CursorRow() { return ScreenPlatform().Cursor().row; }
int CursorColumn() { return ScreenPlatform().Cursor().column; }

void ShowCursor(bool visible) { ScreenPlatform().Cursor().visible = visible; }
void CursorShape(CursorForm form) { ScreenPlatform().Cursor().block = form == CursorForm::Block; }

// Console colours 16-31 are the blinking forms of 0-15.
void Color(int foreground, int background) {
  // Foregrounds 16-31 blink, and so does a background of 8-15 (shown as the
  // background less 8): both land in bit 7 of foreground + 16 * background.
  bool blinking = (foreground & 16) != 0 || (background & 8) != 0;
  // Color(30, 1) gives 14 + 16 + 128 = 158.
  Kit().console_attr = TextAttr::Held(
      static_cast<std::uint8_t>((foreground & 15) + 16 * (background & 7) + (blinking ? 128 : 0)));
}

void Color(TextAttr attr) { Kit().console_attr = attr; }

TextAttr ConsoleAttr() { return Kit().console_attr; }

void Print(std::string_view text) {
  int index = CellIndex(CursorRow(), CursorColumn());
  for (char ch : ToCp437(text)) {
    // Five characters printed at row 25, column 78 show three, and the cursor stops at column 80.
    if (index >= kScreenCells) break;
    WriteCell(index++, static_cast<std::uint8_t>(ch), Kit().console_attr);
  }
  PlaceCursorAtIndex(index);
}

void PrintAt(int row, int column, std::string_view text) {
  Locate(row, column);
  Print(text);
}

void NewLine() { Locate(CursorRow() + 1, 1); }

// Set the console colour first, since every cell takes it.
void ClearScreen() {
  for (ScreenCell& cell : ScreenPlatform().Page())
    cell = ScreenCell{' ', static_cast<std::uint8_t>(Kit().console_attr.Code())};
  Locate(1, 1);
}

// The caller keeps row within 1 to 25 and column within 1 to 80; nothing is clamped here.
ScreenCell CellAt(int row, int column) { return ScreenPlatform().Page()[CellIndex(row, column)]; }

std::string RowText(int row) {
  std::string text;
  for (int column = 1; column <= kScreenColumns; ++column)
    text += Cp437GlyphUtf8(CellAt(row, column).ch);
  return text;
}

// A character the code page has no look-alike for shows as "?".
std::string ToCp437(std::string_view utf8) {
  std::string bytes;
  while (!utf8.empty()) {
    std::optional<DecodedCharacter> decoded = DecodeUtf8(utf8);
    if (!decoded) {
      // One byte is taken as it is and decoding starts again at the next: C4 followed by 'A' gives
      // byte 196 and then 'A'.
      bytes += utf8.front();
      utf8.remove_prefix(1);
      continue;
    }
    int byte = Utf8ToCp437(decoded->code_point);
    bytes += byte < 0 ? '?' : static_cast<char>(byte);
    utf8.remove_prefix(decoded->length);
  }
  return bytes;
}

std::string FromCp437(std::string_view bytes) {
  std::string text;
  for (char byte : bytes) text += Cp437ToUtf8(static_cast<std::uint8_t>(byte));
  return text;
}

std::string Cp437GlyphUtf8(std::uint8_t byte) { return Cp437ToUtf8(byte); }

}  // namespace sss
