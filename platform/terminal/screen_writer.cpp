#include "platform/terminal/screen_writer.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "platform/cp437.h"

namespace sss {
namespace {

// Unchanged cells up to this many may be re-sent rather than jumped over,
// whichever is shorter; a longer run always costs more than a move.
constexpr int kLongestGapResent = 8;
constexpr int kLastColumn = kScreenColumns - 1;
// A change drawn in this many bytes is sent as it is: erasing the screen or
// moving lines first cannot make it much shorter.
constexpr std::size_t kLargestChangeDrawnPlainly = 32;

bool IsBlank(std::uint8_t ch) { return Cp437ToCodePoint(ch) == U' '; }

std::string Csi(int number, char final) { return "\x1b[" + std::to_string(number) + final; }

// A cursor move by n (n >= 1); 1 is the default and needs no number.
std::string Relative(int n, char final) {
  return n == 1 ? std::string("\x1b[") + final : Csi(n, final);
}

std::string Absolute(int row, int column) {
  if (row == 0 && column == 0) return "\x1b[H";
  if (column == 0) return Csi(row + 1, 'H');
  return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
}

void KeepShorter(std::string& best, std::string candidate) {
  if (candidate.size() < best.size()) best = std::move(candidate);
}

// The shortest way along a row; the cursor's row stays.
std::string Horizontal(int from, int to) {
  if (from == to) return "";
  if (to == 0) return "\r";
  std::string best = Csi(to + 1, 'G');
  if (to > from) KeepShorter(best, Relative(to - from, 'C'));
  if (to < from) KeepShorter(best, Relative(from - to, 'D'));
  if (to < from && from - to <= 3) KeepShorter(best, std::string(from - to, '\b'));
  KeepShorter(best, "\r" + Relative(to, 'C'));
  return best;
}

// The shortest way up or down; the cursor's column stays.
std::string Vertical(int from, int to) {
  if (from == to) return "";
  std::string best = Csi(to + 1, 'd');
  KeepShorter(best, to > from ? Relative(to - from, 'B') : Relative(from - to, 'A'));
  return best;
}

std::string MoveBytes(const TerminalHead& head, int row, int column) {
  if (head.row == row && head.column == column) return "";
  std::string best = Absolute(row, column);
  if (head.row < 0 || head.column < 0) return best;
  KeepShorter(best, Vertical(head.row, row) + Horizontal(head.column, column));
  // After a carriage return a line feed only goes down, whatever the
  // terminal's newline translation does.
  if (row > head.row && row - head.row <= 3)
    KeepShorter(best, "\r" + std::string(row - head.row, '\n') + Horizontal(0, column));
  return best;
}

int ForegroundCode(int attr) {
  int foreground = attr & 0x0F;
  return (foreground >= 8 ? 90 : 30) + AnsiColour(foreground & 7);
}

int BackgroundCode(int attr) { return 40 + AnsiColour((attr >> 4) & 7); }

// Only the parts that change: foreground, background, blink.
std::string PenBytes(int from, int to) {
  if (from == to) return "";
  std::string codes = from < 0 ? "0" : "";
  auto add = [&codes](int code) { codes += (codes.empty() ? "" : ";") + std::to_string(code); };
  if (from < 0 || ForegroundCode(from) != ForegroundCode(to)) add(ForegroundCode(to));
  if (from < 0 || BackgroundCode(from) != BackgroundCode(to)) add(BackgroundCode(to));
  bool blink = (to & 0x80) != 0;
  if (from < 0 ? blink : blink != ((from & 0x80) != 0)) add(blink ? 5 : 25);
  return "\x1b[" + codes + "m";
}

// What the terminal shows, as far as the writer knows: stale cells are to be
// sent whatever they hold.
struct Canvas {
  ScreenPage shown{};
  std::array<bool, kScreenCells> erased{};
  std::array<bool, kScreenCells> stale{};
};

// One row of the canvas, kept so that a way of drawing the row can be tried
// and undone.
class RowCopy {
 public:
  RowCopy(const Canvas& canvas, int row) : first_(row * kScreenColumns) {
    std::copy_n(&canvas.shown[first_], kScreenColumns, shown_.begin());
    std::copy_n(&canvas.erased[first_], kScreenColumns, erased_.begin());
    std::copy_n(&canvas.stale[first_], kScreenColumns, stale_.begin());
  }
  void RestoreTo(Canvas& canvas) const {
    std::copy(shown_.begin(), shown_.end(), &canvas.shown[first_]);
    std::copy(erased_.begin(), erased_.end(), &canvas.erased[first_]);
    std::copy(stale_.begin(), stale_.end(), &canvas.stale[first_]);
  }

 private:
  int first_;
  std::array<ScreenCell, kScreenColumns> shown_;
  std::array<bool, kScreenColumns> erased_;
  std::array<bool, kScreenColumns> stale_;
};

// Bytes for one terminal, with the cursor and colour they leave behind.
class Painter {
 public:
  Painter(const TerminalFrame& frame, const ScreenPage& want, TerminalHead head)
      : frame_(&frame), want_(&want), head_(head) {}

  const std::string& Bytes() const { return out_; }
  const TerminalHead& Head() const { return head_; }
  const ScreenPage& Want() const { return *want_; }
  void Take(const Painter& other) {
    out_ += other.out_;
    head_ = other.head_;
  }
  void Send(const std::string& bytes) { out_ += bytes; }

  bool ErasesChars() const { return frame_->colour_erase; }
  bool ErasesLineEnds() const { return frame_->colour_erase && frame_->columns == kScreenColumns; }
  bool ErasesScreenEnd() const { return ErasesLineEnds() && frame_->rows == kScreenRows; }

  std::size_t GlyphBytes(std::uint8_t ch) const {
    return frame_->utf8 ? std::strlen(Cp437ToUtf8(ch)) : 1;
  }
  std::size_t MoveCost(int row, int column) const { return MoveBytes(head_, row, column).size(); }

  void MoveTo(int row, int column) {
    out_ += MoveBytes(head_, row, column);
    head_.row = row;
    head_.column = column;
  }
  void Pen(int attr) {
    out_ += PenBytes(head_.pen, attr);
    head_.pen = attr;
  }
  // The cell at the cursor, which then moves right unless at the edge.
  void Draw(const ScreenCell& cell) {
    Pen(cell.attr);
    if (frame_->utf8)
      out_ += Cp437ToUtf8(cell.ch);
    else
      out_ += Cp437ToAscii(cell.ch);
    head_.column = std::min(head_.column + 1, frame_->columns - 1);
  }
  // After a clear in the default colours: at home, drawing in none of ours.
  void Cleared() { head_ = TerminalHead{0, 0, -1}; }
  void Homed() {
    head_.row = 0;
    head_.column = 0;
  }

 private:
  const TerminalFrame* frame_;
  const ScreenPage* want_;
  TerminalHead head_;
  std::string out_;
};

bool Changed(const Canvas& canvas, const ScreenPage& want, int index) {
  return canvas.stale[index] || canvas.shown[index] != want[index];
}

int NextChanged(const Canvas& canvas, const ScreenPage& want, int row, int column) {
  while (column < kScreenColumns && !Changed(canvas, want, row * kScreenColumns + column)) ++column;
  return column;
}

bool RowChanged(const Canvas& canvas, const ScreenPage& want, int row) {
  return NextChanged(canvas, want, row, 0) < kScreenColumns;
}

void MarkDrawn(Canvas& canvas, const ScreenPage& want, int index) {
  canvas.shown[index] = want[index];
  canvas.erased[index] = false;
  canvas.stale[index] = false;
}

void MarkErased(Canvas& canvas, int from, int to, int attr) {
  for (int index = from; index < to; ++index) {
    canvas.shown[index] = ScreenCell{' ', static_cast<std::uint8_t>(attr)};
    canvas.erased[index] = true;
    canvas.stale[index] = false;
  }
}

// The blank attribute most cells from `from` to `to` are to show, or -1.
int CommonBlankAttr(const ScreenPage& want, int from, int to) {
  std::array<int, 256> counts{};
  for (int index = from; index < to; ++index)
    if (want[index].ch == ' ') ++counts[want[index].attr];
  auto most = std::max_element(counts.begin(), counts.end());
  return *most == 0 ? -1 : static_cast<int>(most - counts.begin());
}

// Brings the cursor to a cell of its own row by re-sending the unchanged
// cells in between when that is shorter than a move.
void Reach(Painter& painter, Canvas& canvas, int row, int column) {
  const TerminalHead& head = painter.Head();
  const ScreenPage& want = painter.Want();
  int first = row * kScreenColumns;
  int gap = column - head.column;
  if (head.row == row && gap > 0 && gap <= kLongestGapResent) {
    std::size_t resend = 0;
    int pen = head.pen;
    for (int k = head.column; k < column; ++k) {
      resend += PenBytes(pen, want[first + k].attr).size() + painter.GlyphBytes(want[first + k].ch);
      pen = want[first + k].attr;
    }
    resend += PenBytes(pen, want[first + column].attr).size();
    std::size_t move =
        painter.MoveCost(row, column) + PenBytes(head.pen, want[first + column].attr).size();
    if (resend <= move) {
      for (int k = head.column; k < column; ++k) {
        painter.Draw(want[first + k]);
        MarkDrawn(canvas, want, first + k);
      }
      return;
    }
  }
  painter.MoveTo(row, column);
}

// A changed blank starting a run of like blanks: erased when erasing is
// shorter than writing. Returns the next column to look at, or -1 when the
// blanks are left to be written.
int EraseBlankRun(Painter& painter, Canvas& canvas, int row, int column) {
  const ScreenPage& want = painter.Want();
  const int first = row * kScreenColumns;
  const ScreenCell blank = want[first + column];
  if (!painter.ErasesChars() || blank.ch != ' ') return -1;
  int run_end = column;
  int last_changed = column;
  for (; run_end < kScreenColumns && want[first + run_end] == blank; ++run_end)
    if (Changed(canvas, want, first + run_end)) last_changed = run_end;
  int next = NextChanged(canvas, want, row, run_end);
  bool to_line_end = run_end == kScreenColumns && painter.ErasesLineEnds();
  int count = last_changed - column + 1;
  std::string erase = to_line_end ? "\x1b[K" : Relative(count, 'X');

  TerminalHead after_writing{row, std::min(last_changed + 1, kLastColumn), blank.attr};
  TerminalHead after_erasing{row, column, blank.attr};
  bool more = next < kScreenColumns;
  std::size_t writing = count + (more ? MoveBytes(after_writing, row, next).size() : 0);
  std::size_t erasing = erase.size() + (more ? MoveBytes(after_erasing, row, next).size() : 0);
  if (erasing >= writing) return -1;

  Reach(painter, canvas, row, column);
  painter.Pen(blank.attr);
  painter.Send(erase);
  MarkErased(canvas, first + column, first + (to_line_end ? kScreenColumns : last_changed + 1),
             blank.attr);
  return next;
}

void DrawRowChanges(Painter& painter, Canvas& canvas, int row) {
  const ScreenPage& want = painter.Want();
  int column = NextChanged(canvas, want, row, 0);
  while (column < kScreenColumns) {
    int after_erase = EraseBlankRun(painter, canvas, row, column);
    if (after_erase >= 0) {
      column = after_erase;
      continue;
    }
    Reach(painter, canvas, row, column);
    painter.Draw(want[row * kScreenColumns + column]);
    MarkDrawn(canvas, want, row * kScreenColumns + column);
    column = NextChanged(canvas, want, row, column + 1);
  }
}

// The row's changes drawn over its end erased first in its commonest blank;
// false when the row has no blank to erase with.
bool DrawRowOverErasedEnd(Painter& painter, Canvas& canvas, int row) {
  const ScreenPage& want = painter.Want();
  if (!painter.ErasesLineEnds()) return false;
  int column = NextChanged(canvas, want, row, 0);
  int first = row * kScreenColumns;
  int attr = CommonBlankAttr(want, first + column, first + kScreenColumns);
  if (attr < 0) return false;
  Reach(painter, canvas, row, column);
  painter.Pen(attr);
  painter.Send("\x1b[K");
  MarkErased(canvas, first + column, first + kScreenColumns, attr);
  DrawRowChanges(painter, canvas, row);
  return true;
}

// The row's changes drawn over its start erased first, when it starts with
// a run of like blanks of which some changed.
bool DrawRowOverErasedStart(Painter& painter, Canvas& canvas, int row) {
  const ScreenPage& want = painter.Want();
  const int first = row * kScreenColumns;
  const ScreenCell blank = want[first];
  if (!painter.ErasesChars() || blank.ch != ' ') return false;
  int run_end = 1;
  while (run_end < kScreenColumns && want[first + run_end] == blank) ++run_end;
  if (NextChanged(canvas, want, row, 0) >= run_end) return false;
  Reach(painter, canvas, row, run_end - 1);
  painter.Pen(blank.attr);
  painter.Send("\x1b[1K");
  MarkErased(canvas, first, first + run_end, blank.attr);
  DrawRowChanges(painter, canvas, row);
  return true;
}

// Each changed row from `from_row` on, the shortest of its ways.
void DrawRows(Painter& painter, Canvas& canvas, int from_row, const TerminalFrame& frame) {
  using RowWay = bool (*)(Painter&, Canvas&, int);
  for (int row = from_row; row < kScreenRows; ++row) {
    if (!RowChanged(canvas, painter.Want(), row)) continue;
    const RowCopy before(canvas, row);
    Painter best(frame, painter.Want(), painter.Head());
    DrawRowChanges(best, canvas, row);
    RowCopy best_row(canvas, row);
    for (RowWay way : {RowWay{DrawRowOverErasedEnd}, RowWay{DrawRowOverErasedStart}}) {
      before.RestoreTo(canvas);
      Painter trial(frame, painter.Want(), painter.Head());
      if (way(trial, canvas, row) && trial.Bytes().size() < best.Bytes().size()) {
        best = trial;
        best_row = RowCopy(canvas, row);
      }
    }
    best_row.RestoreTo(canvas);
    painter.Take(best);
  }
}

int FirstChangedRow(const Canvas& canvas, const ScreenPage& want) {
  int row = 0;
  while (row < kScreenRows && !RowChanged(canvas, want, row)) ++row;
  return row;
}

// The screen from the first changed row on erased in its commonest blank,
// then the changes drawn over it; false when there is nothing to erase with.
bool DrawOverErasedScreenEnd(Painter& painter, Canvas& canvas, const TerminalFrame& frame) {
  const ScreenPage& want = painter.Want();
  if (!painter.ErasesScreenEnd()) return false;
  int row = FirstChangedRow(canvas, want);
  if (row == kScreenRows) return false;
  int attr = CommonBlankAttr(want, row * kScreenColumns, kScreenCells);
  if (attr < 0) return false;
  painter.MoveTo(row, 0);
  painter.Pen(attr);
  painter.Send("\x1b[J");
  MarkErased(canvas, row * kScreenColumns, kScreenCells, attr);
  DrawRows(painter, canvas, row, frame);
  return true;
}

// Rows whose picture is already on the screen a few rows away: rows top to
// bottom are to show what rows top + by to bottom + by show now.
struct RowShift {
  int top = 0;
  int bottom = -1;
  int by = 0;
  int cells_gained = 0;
};

constexpr int kFarthestShift = 12;
// A shift costs some 20 bytes and leaves rows to draw: only worth trying
// when it brings this many cells.
constexpr int kLeastCellsGained = 40;

int RowsMatch(const Canvas& canvas, const ScreenPage& want, int row, int from_row) {
  int same = 0;
  for (int column = 0; column < kScreenColumns; ++column) {
    int to = row * kScreenColumns + column;
    int from = from_row * kScreenColumns + column;
    same += !canvas.stale[from] && canvas.shown[from] == want[to];
  }
  return same;
}

// The band of rows and the distance that bring the most cells into place.
RowShift BestShift(const Canvas& canvas, const ScreenPage& want) {
  std::array<int, kScreenRows> in_place{};
  for (int row = 0; row < kScreenRows; ++row) in_place[row] = RowsMatch(canvas, want, row, row);
  RowShift best;
  for (int by = -kFarthestShift; by <= kFarthestShift; ++by) {
    if (by == 0) continue;
    // The band with the largest gain, as a running sum that restarts when
    // it turns negative.
    int sum = 0;
    int start = std::max(0, -by);
    for (int row = start; row < kScreenRows && row + by < kScreenRows; ++row) {
      if (sum <= 0) {
        sum = 0;
        start = row;
      }
      sum += RowsMatch(canvas, want, row, row + by) - in_place[row];
      if (sum > best.cells_gained) best = RowShift{start, row, by, sum};
    }
  }
  return best;
}

// Moves the band's lines inside a scroll region (delete or insert lines),
// then draws the rest; false when no shift is worth it. The lines the move
// brings in are drawn afresh.
bool DrawAfterShift(Painter& painter, Canvas& canvas, const TerminalFrame& frame) {
  if (frame.rows != kScreenRows || frame.columns != kScreenColumns) return false;
  RowShift shift = BestShift(canvas, painter.Want());
  if (shift.cells_gained < kLeastCellsGained) return false;
  int distance = std::abs(shift.by);
  int region_top = shift.by > 0 ? shift.top : shift.top - distance;
  int region_bottom = shift.by > 0 ? shift.bottom + distance : shift.bottom;
  painter.Send("\x1b[" + std::to_string(region_top + 1) + ";" + std::to_string(region_bottom + 1) +
               "r");
  painter.Homed();  // setting the region puts the cursor home
  painter.MoveTo(region_top, 0);
  painter.Send(Relative(distance, shift.by > 0 ? 'M' : 'L'));
  painter.Send("\x1b[r");
  painter.Homed();
  Canvas before = canvas;
  for (int row = region_top; row <= region_bottom; ++row) {
    int from_row = row + shift.by;
    for (int column = 0; column < kScreenColumns; ++column) {
      int to = row * kScreenColumns + column;
      int from = from_row * kScreenColumns + column;
      bool brought_in = from_row < region_top || from_row > region_bottom;
      canvas.stale[to] = brought_in || before.stale[from];
      if (brought_in) continue;
      canvas.shown[to] = before.shown[from];
      canvas.erased[to] = before.erased[from];
    }
  }
  DrawRows(painter, canvas, 0, frame);
  return true;
}

// The page as the terminal is to show it: blinking only where the terminal
// blinks, every blank glyph the same blank.
ScreenPage WantedCells(const TerminalFrame& frame) {
  ScreenPage want = frame.cells;
  const std::uint8_t mask = frame.terminal_blink ? 0xFF : 0x7F;
  for (ScreenCell& cell : want) {
    cell.attr &= mask;
    if (IsBlank(cell.ch)) cell.ch = ' ';
  }
  return want;
}

// A terminal whose picture is unknown: cleared, in the commonest blank when
// it erases in colour (then every blank of that colour is already there).
void StartAfresh(Painter& painter, Canvas& canvas) {
  const ScreenPage& want = painter.Want();
  int attr = CommonBlankAttr(want, 0, kScreenCells);
  if (painter.ErasesScreenEnd() && attr >= 0) {
    painter.MoveTo(0, 0);
    painter.Pen(attr);
    painter.Send("\x1b[J");
    MarkErased(canvas, 0, kScreenCells, attr);
    return;
  }
  painter.Send("\x1b[0m\x1b[H\x1b[2J");
  painter.Cleared();
  canvas.stale.fill(true);
}

// Shows the cursor as the frame has it. A blank under the cursor that came
// from an erase is sent again, so that its own foreground (which a block
// cursor may take) is there.
void SendCursor(const CursorState& cursor, const CursorState& before, bool first, bool drew,
                Painter& painter, Canvas& canvas) {
  if (first || cursor.visible != before.visible)
    painter.Send(cursor.visible ? "\x1b[?25h" : "\x1b[?25l");
  if (first || cursor.block != before.block)
    painter.Send(cursor.block ? "\x1b[1 q" : "\x1b[3 q");  // blinking block or underline
  if (!cursor.visible) return;
  bool placed = cursor.row == before.row && cursor.column == before.column && before.visible;
  if (!drew && placed) return;
  int row = std::clamp(cursor.row, 1, kScreenRows) - 1;
  int column = std::clamp(cursor.column, 1, kScreenColumns) - 1;
  int index = row * kScreenColumns + column;
  if (canvas.erased[index]) {
    painter.MoveTo(row, column);
    painter.Draw(painter.Want()[index]);
    MarkDrawn(canvas, painter.Want(), index);
  }
  painter.MoveTo(row, column);
}

const char* const kColourErasingTerminals[] = {
    // Their terminfo entries list bce.
    "xterm", "linux", "rxvt-unicode", "vte", "gnome", "konsole", "alacritty",
    // Erases in colour though its entry does not say so (checked: EL, ECH
    // and ED take the current background).
    "tmux"};

}  // namespace

bool ErasesInBackgroundColour(std::string_view term) {
  for (std::string_view name : kColourErasingTerminals)
    if (term == name || (term.size() > name.size() && term.substr(0, name.size()) == name &&
                         term[name.size()] == '-'))
      return true;
  return false;
}

std::uint8_t PointerAttr(std::uint8_t attr, PointerRule rule) {
  int foreground = attr & 0x0F;
  int background = attr & 0xF0;
  if (rule.foreground == -2)
    foreground = ~attr & 0x07;
  else if (rule.foreground >= 0)
    foreground = rule.foreground & 0x0F;
  if (rule.background == -2)
    background = ~attr & 0x70;
  else if (rule.background >= 0)
    background = (rule.background & 0x07) << 4;
  return static_cast<std::uint8_t>(foreground | background);
}

int AnsiColour(int bios_colour) {
  return ((bios_colour & 1) << 2) | (bios_colour & 2) | ((bios_colour & 4) >> 2);
}

std::string ScreenWriter::Update(const TerminalFrame& frame) {
  const ScreenPage want = WantedCells(frame);
  const bool first = !known_;
  Canvas canvas{sent_, erased_, {}};
  Painter painter(frame, want, first ? TerminalHead{} : head_);
  if (first) {
    StartAfresh(painter, canvas);
    DrawRows(painter, canvas, 0, frame);
  } else {
    const Painter start = painter;
    const Canvas start_canvas = canvas;
    DrawRows(painter, canvas, 0, frame);
    using FrameWay = bool (*)(Painter&, Canvas&, const TerminalFrame&);
    bool small = painter.Bytes().size() <= kLargestChangeDrawnPlainly;
    for (FrameWay way : {FrameWay{DrawOverErasedScreenEnd}, FrameWay{DrawAfterShift}}) {
      if (small) break;
      Painter trial = start;
      Canvas trial_canvas = start_canvas;
      if (way(trial, trial_canvas, frame) && trial.Bytes().size() < painter.Bytes().size()) {
        painter = trial;
        canvas = trial_canvas;
      }
    }
  }
  bool drew = first || !painter.Bytes().empty();
  SendCursor(frame.cursor, sent_cursor_, first, drew, painter, canvas);
  sent_ = canvas.shown;
  erased_ = canvas.erased;
  head_ = painter.Head();
  sent_cursor_ = frame.cursor;
  known_ = true;
  return painter.Bytes();
}

}  // namespace sss
