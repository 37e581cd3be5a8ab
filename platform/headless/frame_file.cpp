/*
 * Turns screen pages into the text of a recording and back again. The recorder compares each page
 * with the last one it kept and writes the cells that changed. The parser undoes this by starting
 * each frame as a copy of the one before and laying its runs over it, so a frame means nothing
 * without those ahead of it. Both begin from the page of a default RecordedFrame, which is why the
 * first frame can be written as differences too. A fault in the text throws and no frames are
 * returned.
 */
#include "platform/headless/frame_file.h"

#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace sss {
namespace {

constexpr const char* kHeader = "sss-frames 1";

bool SameCursor(const CursorState& a, const CursorState& b) {
  return a.row == b.row && a.column == b.column && a.visible == b.visible && a.block == b.block;
}

// The shape of a hidden cursor is not written, so reading it back gives block as false whatever it
// was.
const char* CursorWord(const CursorState& cursor) {
  if (!cursor.visible) return "hidden";
  return cursor.block ? "block" : "underline";
}

// The run's cells, equal neighbours counted and attributes named only where
// they change.
void AppendRun(const ScreenCell* cells, int count, std::string& out) {
  // No attribute byte equals -1, so the first cell of each run names its attribute and a run can
  // be read without the one before it. Cells C9, CD, CD, all in attribute 4F, come out as " C94F
  // CD*2".
  int attr = -1;
  for (int i = 0; i < count;) {
    int same = 1;
    while (i + same < count && cells[i + same] == cells[i]) ++same;
    char hex[8];
    if (cells[i].attr == attr)
      std::snprintf(hex, sizeof hex, " %02X", cells[i].ch);
    else
      std::snprintf(hex, sizeof hex, " %02X%02X", cells[i].ch, cells[i].attr);
    out += hex;
    if (same > 1) out += "*" + std::to_string(same);
    attr = cells[i].attr;
    i += same;
  }
}

std::runtime_error FaultAt(int line, const std::string& what) {
  return std::runtime_error("frames line " + std::to_string(line) + ": " + what);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The word must have at least two characters from `at` on; ParseCell checks the length before it
// calls.
int HexByte(const std::string& word, std::size_t at) {
  int high = HexDigit(word[at]);
  int low = HexDigit(word[at + 1]);
  return high < 0 || low < 0 ? -1 : high * 16 + low;
}

// One cell word ("C94F", "CD", "204F*30"): the cell and how many of it.
std::pair<ScreenCell, int> ParseCell(const std::string& word, int attr, int line) {
  std::size_t star = word.find('*');
  std::string cell = word.substr(0, star);
  int count = 1;
  // Two digits are enough for a row of 80 cells and keep std::stoi from overflowing. A malformed
  // count becomes 0 and is refused below together with a written "*0".
  if (star != std::string::npos) {
    std::string digits = word.substr(star + 1);
    count = digits.empty() || digits.size() > 2 ||
                    digits.find_first_not_of("0123456789") != std::string::npos
                ? 0
                : std::stoi(digits);
  }
  int ch = cell.size() == 2 || cell.size() == 4 ? HexByte(cell, 0) : -1;
  // A two-digit cell keeps the attribute passed in. At the start of a run that is -1, so a run
  // whose first cell names no attribute is refused.
  if (cell.size() == 4) attr = HexByte(cell, 2);
  if (ch < 0 || attr < 0 || count < 1)
    throw FaultAt(line, "a cell is CCAA or CC (hex) with an optional *N, not \"" + word + "\"");
  return {ScreenCell{static_cast<std::uint8_t>(ch), static_cast<std::uint8_t>(attr)}, count};
}

CursorState ParseCursor(std::istringstream& words, int line) {
  CursorState cursor;
  std::string shape;
  if (!(words >> cursor.row >> cursor.column >> shape) || cursor.row < 1 ||
      cursor.row > kScreenRows || cursor.column < 1 || cursor.column > kScreenColumns)
    throw FaultAt(line, "a frame line is \"frame ROW COLUMN CURSOR\"");
  if (shape != "hidden" && shape != "underline" && shape != "block")
    throw FaultAt(line, "the cursor is hidden, underline or block, not \"" + shape + "\"");
  cursor.visible = shape != "hidden";
  cursor.block = shape == "block";
  return cursor;
}

void ParseRun(std::istringstream& words, int line, ScreenPage& cells) {
  int row = 0;
  int column = 0;
  if (!(words >> row >> column) || row < 1 || row > kScreenRows || column < 1 ||
      column > kScreenColumns)
    throw FaultAt(line, "a run starts with its row and column");
  // Row 2, column 5 gives index 84 and row end 160, leaving room for 76 cells.
  int index = (row - 1) * kScreenColumns + column - 1;
  int row_end = row * kScreenColumns;
  int attr = -1;
  for (std::string word; words >> word;) {
    auto [cell, count] = ParseCell(word, attr, line);
    // Checked before the cells are stored, so a count too large cannot spill into the next row or
    // past the page.
    if (index + count > row_end) throw FaultAt(line, "a run goes past the end of its row");
    for (int i = 0; i < count; ++i) cells[index++] = cell;
    attr = cell.attr;
  }
}

}  // namespace

FrameRecorder::FrameRecorder() : text_(std::string(kHeader) + "\n") {}

void FrameRecorder::Present(const ScreenPage& cells, const CursorState& cursor) {
  // Without any_, a first frame equal to the default page and cursor would be dropped.
  if (any_ && cells == last_.cells && SameCursor(cursor, last_.cursor)) return;
  text_ += "frame " + std::to_string(cursor.row) + " " + std::to_string(cursor.column) + " " +
           CursorWord(cursor) + "\n";
  for (int row = 0; row < kScreenRows; ++row) {
    const int first = row * kScreenColumns;
    // One unchanged cell ends a run, so changes on both sides of it make two lines.
    for (int column = 0; column < kScreenColumns;) {
      int end = column;
      while (end < kScreenColumns && cells[first + end] != last_.cells[first + end]) ++end;
      if (end == column) {
        ++column;
        continue;
      }
      text_ += std::to_string(row + 1) + " " + std::to_string(column + 1);
      AppendRun(&cells[first + column], end - column, text_);
      text_ += "\n";
      column = end;
    }
  }
  last_.cells = cells;
  last_.cursor = cursor;
  any_ = true;
}

std::vector<RecordedFrame> ParseFrames(std::string_view text) {
  std::istringstream lines{std::string(text)};
  std::string line;
  int number = 1;
  if (!std::getline(lines, line) || line != kHeader)
    throw FaultAt(number, std::string("the first line is \"") + kHeader + "\"");
  std::vector<RecordedFrame> frames;
  while (std::getline(lines, line)) {
    ++number;
    std::istringstream words(line);
    std::string first;
    // Blank lines are skipped but still counted, so the line numbers in faults stay true.
    if (!(words >> first)) continue;
    if (first == "frame") {
      RecordedFrame next;
      if (!frames.empty()) next.cells = frames.back().cells;
      next.cursor = ParseCursor(words, number);
      frames.push_back(next);
      continue;
    }
    if (frames.empty()) throw FaultAt(number, "cells before the first frame line");
    // The first word, already taken from `words`, is the run's row, so the line is read again from
    // its start.
    std::istringstream run(line);
    ParseRun(run, number, frames.back().cells);
  }
  return frames;
}

}  // namespace sss
