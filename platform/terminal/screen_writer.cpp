#include "platform/terminal/screen_writer.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "platform/cp437.h"
#include "platform/terminal/terminal_sequences.h"

namespace sss {
namespace {

// Unchanged cells up to this many may be re-sent rather than jumped over,
// whichever is shorter; a longer run always costs more than a move.
constexpr int kLongestGapResent = 8;
constexpr int kLastColumn = kScreenColumns - 1;
// A change drawn in this many bytes is sent as it is: erasing the screen or
// moving lines first cannot make it much shorter.
constexpr std::size_t kLargestChangeDrawnPlainly = 32;

// The glyphs that show as a blank, looked up for each cell of each frame.
const std::array<bool, 256>& BlankGlyphs() {
  static const std::array<bool, 256> blanks = [] {
    std::array<bool, 256> each{};
    for (int ch = 0; ch < 256; ++ch)
      each[ch] = Cp437ToCodePoint(static_cast<std::uint8_t>(ch)) == U' ';
    return each;
  }();
  return blanks;
}

// Each glyph's bytes, looked up rather than measured at every cell.
struct GlyphTable {
  std::array<std::string_view, 256> utf8;
  std::array<char, 256> ascii;
  GlyphTable() {
    for (int ch = 0; ch < 256; ++ch) {
      utf8[ch] = Cp437ToUtf8(static_cast<std::uint8_t>(ch));
      ascii[ch] = Cp437ToAscii(static_cast<std::uint8_t>(ch));
    }
  }
};

// Made on first use: a writer may run before this file's statics are made.
const GlyphTable& Glyphs() {
  static const GlyphTable table;
  return table;
}

// A way to move the cursor: a few of the terminal's sequences one after the
// other, or no way at all when the terminal lacks one of them.
struct Route {
  std::array<std::string_view, 4> parts{};
  int count = 0;
  std::size_t size = 0;
  bool possible = true;

  static Route Of(std::string_view part) {
    Route route;
    route.Add(part);
    return route;
  }
  void Add(std::string_view part) {
    if (part.empty()) possible = false;
    parts[count++] = part;
    size += part.size();
  }
  Route& Then(const Route& next) {
    possible = possible && next.possible;
    for (int n = 0; n < next.count; ++n) {
      parts[count++] = next.parts[n];
      size += next.parts[n].size();
    }
    return *this;
  }
  void AppendTo(std::string& out) const {
    for (int n = 0; n < count; ++n) out += parts[n];
  }
};

void KeepShorter(Route& best, const Route& candidate) {
  if (candidate.possible && (!best.possible || candidate.size < best.size)) best = candidate;
}

// The shortest way along a row; the cursor's row stays.
Route Horizontal(const TerminalSequences& terminal, int from, int to) {
  if (from == to) return Route{};
  if (to == 0 && !terminal.Return().empty()) return Route::Of(terminal.Return());
  Route best = Route::Of(terminal.Column(to));
  KeepShorter(best, Route::Of(to > from ? terminal.Right(to - from) : terminal.Left(from - to)));
  if (to > 0) KeepShorter(best, Route::Of(terminal.Return()).Then(Route::Of(terminal.Right(to))));
  return best;
}

// The shortest way up or down; the cursor's column stays.
Route Vertical(const TerminalSequences& terminal, int from, int to) {
  if (from == to) return Route{};
  Route best = Route::Of(terminal.Row(to));
  KeepShorter(best, Route::Of(to > from ? terminal.Down(to - from) : terminal.Up(from - to)));
  return best;
}

Route Move(const TerminalSequences& terminal, const TerminalHead& head, int row, int column) {
  if (head.row == row && head.column == column) return Route{};
  Route best = Route::Of(terminal.Address(row, column));
  if (head.row < 0 || head.column < 0) return best;
  Route straight = Vertical(terminal, head.row, row);
  KeepShorter(best, straight.Then(Horizontal(terminal, head.column, column)));
  if (row > head.row) {
    Route down = Route::Of(terminal.Return());
    down.Then(Route::Of(terminal.Down(row - head.row))).Then(Horizontal(terminal, 0, column));
    KeepShorter(best, down);
  }
  return best;
}

constexpr std::uint8_t kNoWay = 0xFF;

}  // namespace

// The byte counts of the shortest moves along a row and up or down, for
// every pair of places, so that weighing a move only looks them up.
class MoveSizes {
 public:
  explicit MoveSizes(const TerminalSequences& terminal) : terminal_(&terminal) {
    for (int from = 0; from < kScreenColumns; ++from)
      for (int to = 0; to < kScreenColumns; ++to)
        along_[from * kScreenColumns + to] = Fitted(Horizontal(terminal, from, to));
    for (int from = 0; from < kScreenRows; ++from)
      for (int to = 0; to < kScreenRows; ++to)
        upright_[from * kScreenRows + to] = Fitted(Vertical(terminal, from, to));
  }

  // The bytes Move sends for the same move.
  std::size_t Size(const TerminalHead& head, int row, int column) const {
    if (head.row == row && head.column == column) return 0;
    std::size_t best = terminal_->Address(row, column).size();
    if (head.row < 0 || head.column < 0) return best;
    best = std::min(best, Sum(Upright(head.row, row), Along(head.column, column)));
    if (row > head.row) {
      std::size_t down = terminal_->Down(row - head.row).size();
      if (!terminal_->Return().empty() && down > 0)
        best = std::min(best, Sum(terminal_->Return().size() + down, Along(0, column)));
    }
    return best;
  }

 private:
  static std::uint8_t Fitted(const Route& route) {
    return route.possible && route.size < kNoWay ? static_cast<std::uint8_t>(route.size) : kNoWay;
  }
  static std::size_t Sum(std::size_t first, std::uint8_t second) {
    return first == kNoWay || second == kNoWay ? std::size_t{1} << 20 : first + second;
  }
  std::uint8_t Along(int from, int to) const { return along_[from * kScreenColumns + to]; }
  std::uint8_t Upright(int from, int to) const { return upright_[from * kScreenRows + to]; }

  const TerminalSequences* terminal_;
  std::array<std::uint8_t, kScreenColumns * kScreenColumns> along_{};
  std::array<std::uint8_t, kScreenRows * kScreenRows> upright_{};
};

namespace {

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

// The bytes of the glyphs the page's non-blank cells are to show, summed
// from the page's start, so that the least a way of drawing must send is
// found without a walk over the cells. The last cell counts for nothing, as
// some terminals are never sent it.
class GlyphBytesSums {
 public:
  GlyphBytesSums(const ScreenPage& want, bool utf8) {
    const GlyphTable& glyphs = Glyphs();
    for (int index = 0; index < kScreenCells - 1; ++index) {
      const std::uint8_t ch = want[index].ch;
      sums_[index + 1] = sums_[index] + (ch == ' ' ? 0
                                         : utf8    ? glyphs.utf8[ch].size()
                                                   : std::size_t{1});
    }
    sums_[kScreenCells] = sums_[kScreenCells - 1];
  }
  // The glyph bytes of the non-blank cells from `from` up to `to`.
  std::size_t Between(int from, int to) const { return sums_[to] - sums_[from]; }

 private:
  std::array<std::uint32_t, kScreenCells + 1> sums_{};
};

// Bytes for one terminal, with the cursor and colour they leave behind.
class Painter {
 public:
  Painter(const TerminalSequences& terminal, const MoveSizes& sizes, const TerminalFrame& frame,
          const ScreenPage& want, const GlyphBytesSums& glyph_sums, TerminalHead head)
      : terminal_(&terminal),
        sizes_(&sizes),
        frame_(&frame),
        want_(&want),
        glyph_sums_(&glyph_sums),
        glyphs_(&Glyphs()),
        head_(head) {}
  // A painter for trying a way from where this one is, with nothing sent.
  Painter Fresh() const {
    return Painter(*terminal_, *sizes_, *frame_, *want_, *glyph_sums_, head_);
  }

  const std::string& Bytes() const { return out_; }
  const TerminalSequences& Terminal() const { return *terminal_; }
  const TerminalHead& Head() const { return head_; }
  const ScreenPage& Want() const { return *want_; }
  void Take(const Painter& other) {
    out_ += other.out_;
    head_ = other.head_;
  }
  void Send(std::string_view bytes) { out_ += bytes; }

  bool ErasesChars() const { return frame_->colour_erase && !terminal_->EraseChars(1).empty(); }
  bool ErasesLineEnds() const {
    return frame_->colour_erase && frame_->columns == kScreenColumns &&
           !terminal_->EraseLineEnd().empty();
  }
  bool ErasesLineStarts() const {
    return frame_->colour_erase && !terminal_->EraseLineStart().empty();
  }
  bool ErasesScreenEnd() const {
    return ErasesLineEnds() && frame_->rows == kScreenRows && !terminal_->EraseScreenEnd().empty();
  }

  std::size_t GlyphBytes(std::uint8_t ch) const {
    return frame_->utf8 ? glyphs_->utf8[ch].size() : 1;
  }
  // What drawing every non-blank cell from `from` up to `to` sends at least.
  std::size_t GlyphBytesBetween(int from, int to) const { return glyph_sums_->Between(from, to); }
  std::size_t MoveCost(int row, int column) const { return sizes_->Size(head_, row, column); }
  std::size_t MoveCostFrom(const TerminalHead& head, int row, int column) const {
    return sizes_->Size(head, row, column);
  }
  // The bytes of changing the pen from one attribute's to another's.
  std::size_t PenCost(int from_pen, int attr) const {
    return terminal_->PenSize(from_pen, terminal_->PenOf(attr));
  }

  void MoveTo(int row, int column) {
    Move(*terminal_, head_, row, column).AppendTo(out_);
    head_.row = row;
    head_.column = column;
  }
  void Pen(int attr) {
    int pen = terminal_->PenOf(attr);
    terminal_->AppendPen(out_, head_.pen, pen);
    head_.pen = pen;
  }
  // The cell at the cursor, which then moves right unless at the edge (or
  // to a place unknown, where the terminal wraps).
  void Draw(const ScreenCell& cell) {
    Pen(cell.attr);
    if (frame_->utf8)
      out_ += glyphs_->utf8[cell.ch];
    else
      out_ += glyphs_->ascii[cell.ch];
    if (head_.column == frame_->columns - 1 && terminal_->WrapsAtLastColumn()) {
      head_.row = head_.column = -1;
      return;
    }
    head_.column = std::min(head_.column + 1, frame_->columns - 1);
  }
  // Whether the cell may be written at all: the last cell of a terminal that
  // scrolls there is left alone.
  bool Writable(int index) const {
    return !(terminal_->LastCellScrolls() && index == kScreenCells - 1 &&
             frame_->rows == kScreenRows && frame_->columns == kScreenColumns);
  }
  // After a clear in the default colours: at home, drawing in none of ours.
  void Cleared() { head_ = TerminalHead{0, 0, -1}; }
  void Homed() {
    head_.row = 0;
    head_.column = 0;
  }
  void Lost() { head_.row = head_.column = -1; }

 private:
  const TerminalSequences* terminal_;
  const MoveSizes* sizes_;
  const TerminalFrame* frame_;
  const ScreenPage* want_;
  const GlyphBytesSums* glyph_sums_;
  const GlyphTable* glyphs_;
  TerminalHead head_;
  std::string out_;
};

// A blank shows only its background (and its blink, which the Linux console
// shows as a bright background), except under the cursor: one whose
// foreground alone is to change already looks as it should.
bool LooksAlike(ScreenCell shown, ScreenCell want) {
  return shown == want ||
         (shown.ch == ' ' && want.ch == ' ' && (shown.attr & 0xF0) == (want.attr & 0xF0));
}

bool Changed(const Canvas& canvas, const ScreenPage& want, int index) {
  return canvas.stale[index] || !LooksAlike(canvas.shown[index], want[index]);
}

int NextChanged(const Canvas& canvas, const ScreenPage& want, int row, int column) {
  while (column < kScreenColumns && !Changed(canvas, want, row * kScreenColumns + column)) ++column;
  return column;
}

static_assert(sizeof(ScreenCell) == 2, "a row of cells compares as its bytes");

bool RowChanged(const Canvas& canvas, const ScreenPage& want, int row) {
  // Most rows are as shown: compared whole, they are settled at once.
  const int first = row * kScreenColumns;
  if (std::memcmp(&canvas.shown[first], &want[first], kScreenColumns * sizeof(ScreenCell)) == 0 &&
      std::memchr(&canvas.stale[first], true, kScreenColumns) == nullptr)
    return false;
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

// The blank attribute most cells from `from` to `to` are to show (the
// lowest of equals), or -1.
int CommonBlankAttr(const ScreenPage& want, int from, int to) {
  std::array<std::uint16_t, 256> counts{};
  int best = -1;
  int best_count = 0;
  for (int index = from; index < to; ++index) {
    if (want[index].ch != ' ') continue;
    int attr = want[index].attr;
    int count = ++counts[attr];
    if (count > best_count || (count == best_count && attr < best)) {
      best = attr;
      best_count = count;
    }
  }
  return best;
}

// The glyph bytes of the non-blank cells from `from` up to `to` that
// changed: what drawing them sends at least.
std::size_t ChangedGlyphBytes(const Painter& painter, const Canvas& canvas, int from, int to) {
  const ScreenPage& want = painter.Want();
  std::size_t bytes = 0;
  for (int index = from; index < to; ++index)
    if (want[index].ch != ' ' && Changed(canvas, want, index))
      bytes += painter.GlyphBytesBetween(index, index + 1);
  return bytes;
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
    const TerminalSequences& terminal = painter.Terminal();
    int pen = head.pen;
    for (int k = head.column; k < column; ++k) {
      resend += painter.PenCost(pen, want[first + k].attr) + painter.GlyphBytes(want[first + k].ch);
      pen = terminal.PenOf(want[first + k].attr);
    }
    resend += painter.PenCost(pen, want[first + column].attr);
    std::size_t move =
        painter.MoveCost(row, column) + painter.PenCost(head.pen, want[first + column].attr);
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

// The least Reach sends: nothing where it may re-send the cells between,
// else the move.
std::size_t LeastToReach(const Painter& painter, int row, int column) {
  const TerminalHead& head = painter.Head();
  int gap = column - head.column;
  if (head.row == row && gap > 0 && gap <= kLongestGapResent) return 0;
  return painter.MoveCost(row, column);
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
  const TerminalSequences& terminal = painter.Terminal();
  std::string_view erase = to_line_end ? terminal.EraseLineEnd() : terminal.EraseChars(count);

  TerminalHead after_writing{row, std::min(last_changed + 1, kLastColumn), -1};
  TerminalHead after_erasing{row, column, -1};
  bool more = next < kScreenColumns;
  std::size_t writing = count + (more ? painter.MoveCostFrom(after_writing, row, next) : 0);
  std::size_t erasing = erase.size() + (more ? painter.MoveCostFrom(after_erasing, row, next) : 0);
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
    const int index = row * kScreenColumns + column;
    if (painter.Writable(index)) {
      Reach(painter, canvas, row, column);
      painter.Draw(want[index]);
    }
    MarkDrawn(canvas, want, index);
    column = NextChanged(canvas, want, row, column + 1);
  }
}

// The row's changes drawn over its end erased first in its commonest blank;
// false when the row has no blank to erase with.
bool DrawRowOverErasedEnd(Painter& painter, Canvas& canvas, int row, std::size_t to_beat) {
  const ScreenPage& want = painter.Want();
  if (!painter.ErasesLineEnds()) return false;
  int column = NextChanged(canvas, want, row, 0);
  int first = row * kScreenColumns;
  // Every glyph from there on is to be drawn again.
  std::size_t least = LeastToReach(painter, row, column) +
                      painter.Terminal().EraseLineEnd().size() +
                      painter.GlyphBytesBetween(first + column, first + kScreenColumns);
  if (least >= to_beat) return false;
  int attr = CommonBlankAttr(want, first + column, first + kScreenColumns);
  if (attr < 0) return false;
  Reach(painter, canvas, row, column);
  painter.Pen(attr);
  painter.Send(painter.Terminal().EraseLineEnd());
  MarkErased(canvas, first + column, first + kScreenColumns, attr);
  DrawRowChanges(painter, canvas, row);
  return true;
}

// The row's changes drawn over its start erased first, when it starts with
// a run of like blanks of which some changed.
bool DrawRowOverErasedStart(Painter& painter, Canvas& canvas, int row, std::size_t to_beat) {
  const ScreenPage& want = painter.Want();
  const int first = row * kScreenColumns;
  const ScreenCell blank = want[first];
  if (!painter.ErasesLineStarts() || blank.ch != ' ') return false;
  int run_end = 1;
  while (run_end < kScreenColumns && want[first + run_end] == blank) ++run_end;
  if (NextChanged(canvas, want, row, 0) >= run_end) return false;
  std::size_t least = LeastToReach(painter, row, run_end - 1) +
                      painter.Terminal().EraseLineStart().size() +
                      ChangedGlyphBytes(painter, canvas, first + run_end, first + kScreenColumns);
  if (least >= to_beat) return false;
  Reach(painter, canvas, row, run_end - 1);
  painter.Pen(blank.attr);
  painter.Send(painter.Terminal().EraseLineStart());
  MarkErased(canvas, first, first + run_end, blank.attr);
  DrawRowChanges(painter, canvas, row);
  return true;
}

// Each changed row from `from_row` on, the shortest of its ways.
void DrawRows(Painter& painter, Canvas& canvas, int from_row) {
  using RowWay = bool (*)(Painter&, Canvas&, int, std::size_t);
  for (int row = from_row; row < kScreenRows; ++row) {
    if (!RowChanged(canvas, painter.Want(), row)) continue;
    const RowCopy before(canvas, row);
    Painter best = painter.Fresh();
    DrawRowChanges(best, canvas, row);
    RowCopy best_row(canvas, row);
    for (RowWay way : {RowWay{DrawRowOverErasedEnd}, RowWay{DrawRowOverErasedStart}}) {
      before.RestoreTo(canvas);
      Painter trial = painter.Fresh();
      if (way(trial, canvas, row, best.Bytes().size()) &&
          trial.Bytes().size() < best.Bytes().size()) {
        best = std::move(trial);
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
bool DrawOverErasedScreenEnd(Painter& painter, Canvas& canvas, const TerminalFrame&,
                             std::size_t to_beat) {
  const ScreenPage& want = painter.Want();
  if (!painter.ErasesScreenEnd()) return false;
  int row = FirstChangedRow(canvas, want);
  if (row == kScreenRows) return false;
  std::size_t least = painter.MoveCost(row, 0) + painter.Terminal().EraseScreenEnd().size() +
                      painter.GlyphBytesBetween(row * kScreenColumns, kScreenCells);
  if (least >= to_beat) return false;
  int attr = CommonBlankAttr(want, row * kScreenColumns, kScreenCells);
  if (attr < 0) return false;
  painter.MoveTo(row, 0);
  painter.Pen(attr);
  painter.Send(painter.Terminal().EraseScreenEnd());
  MarkErased(canvas, row * kScreenColumns, kScreenCells, attr);
  DrawRows(painter, canvas, row);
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

// Each row of a page of cell codes as the first row equal to it.
std::array<int, kScreenRows> FirstLikeRows(const std::uint32_t* codes) {
  std::array<int, kScreenRows> first{};
  for (int row = 0; row < kScreenRows; ++row) {
    const std::uint32_t* cells = codes + row * kScreenColumns;
    first[row] = row;
    for (int earlier = 0; earlier < row; ++earlier) {
      if (std::equal(cells, cells + kScreenColumns, codes + earlier * kScreenColumns)) {
        first[row] = earlier;
        break;
      }
    }
  }
  return first;
}

// Cells as whole numbers, so that rows compare quickly; a stale cell matches
// nothing.
struct CellCodes {
  std::array<std::uint32_t, kScreenCells> shown;
  std::array<std::uint32_t, kScreenCells> want;
  std::array<int, kScreenRows> want_like, shown_like;
  std::array<std::array<int, kScreenRows>, kScreenRows> counts;  // -1: not yet counted
  CellCodes(const Canvas& canvas, const ScreenPage& wanted) {
    for (int index = 0; index < kScreenCells; ++index) {
      shown[index] = canvas.stale[index] ? 0x10000u : Code(canvas.shown[index]);
      want[index] = Code(wanted[index]);
    }
    want_like = FirstLikeRows(want.data());
    shown_like = FirstLikeRows(shown.data());
    for (auto& row : counts) row.fill(-1);
  }
  static std::uint32_t Code(ScreenCell cell) {
    return static_cast<std::uint32_t>(cell.ch) | static_cast<std::uint32_t>(cell.attr) << 8;
  }
  // How many cells of row `row` are to show what row `from_row` shows now:
  // counted once for each pair of distinct rows, as screens repeat rows
  // (blank ones above all).
  int RowsMatch(int row, int from_row) {
    int& count = counts[want_like[row]][shown_like[from_row]];
    if (count < 0) count = CountMatches(row, from_row);
    return count;
  }

 private:
  int CountMatches(int row, int from_row) const {
    const std::uint32_t* to = &want[row * kScreenColumns];
    const std::uint32_t* from = &shown[from_row * kScreenColumns];
    int same = 0;
    for (int column = 0; column < kScreenColumns; ++column) same += to[column] == from[column];
    return same;
  }
};

// The band of rows and the distance that bring the most cells into place.
RowShift BestShift(const Canvas& canvas, const ScreenPage& want) {
  CellCodes codes(canvas, want);
  std::array<int, kScreenRows> in_place{};
  for (int row = 0; row < kScreenRows; ++row) in_place[row] = codes.RowsMatch(row, row);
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
      sum += codes.RowsMatch(row, row + by) - in_place[row];
      if (sum > best.cells_gained) best = RowShift{start, row, by, sum};
    }
  }
  return best;
}

// Moves the band's lines inside a scroll region (delete or insert lines),
// then draws the rest; false when no shift is worth it. The lines the move
// brings in are drawn afresh.
bool DrawAfterShift(Painter& painter, Canvas& canvas, const TerminalFrame& frame,
                    std::size_t to_beat) {
  const TerminalSequences& terminal = painter.Terminal();
  if (frame.rows != kScreenRows || frame.columns != kScreenColumns || !terminal.MovesLines())
    return false;
  RowShift shift = BestShift(canvas, painter.Want());
  if (shift.cells_gained < kLeastCellsGained) return false;
  int distance = std::abs(shift.by);
  int region_top = shift.by > 0 ? shift.top : shift.top - distance;
  int region_bottom = shift.by > 0 ? shift.bottom + distance : shift.bottom;
  auto region_set = [&painter, &terminal](std::string_view region) {
    painter.Send(region);
    if (terminal.RegionHomesCursor())
      painter.Homed();
    else
      painter.Lost();
  };
  region_set(terminal.ScrollRegion(region_top, region_bottom));
  painter.MoveTo(region_top, 0);
  painter.Send(shift.by > 0 ? terminal.DeleteLines(distance) : terminal.InsertLines(distance));
  region_set(terminal.WholeScrollRegion());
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
  // The glyphs still to draw after the shift may already cost too much.
  if (painter.Bytes().size() + ChangedGlyphBytes(painter, canvas, 0, kScreenCells) >= to_beat)
    return false;
  DrawRows(painter, canvas, 0);
  return true;
}

// The page as the terminal is to show it: blinking only where the terminal
// blinks, every blank glyph the same blank.
ScreenPage WantedCells(const TerminalFrame& frame) {
  ScreenPage want = frame.cells;
  const std::uint8_t mask = frame.terminal_blink ? 0xFF : 0x7F;
  const std::array<bool, 256>& blanks = BlankGlyphs();
  for (ScreenCell& cell : want) {
    cell.attr &= mask;
    if (blanks[cell.ch]) cell.ch = ' ';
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
    painter.Send(painter.Terminal().EraseScreenEnd());
    MarkErased(canvas, 0, kScreenCells, attr);
    return;
  }
  painter.Send(painter.Terminal().PlainPen());
  painter.Send(painter.Terminal().Clear());
  painter.Cleared();
  if (painter.Terminal().Clear().empty()) painter.Lost();
  canvas.stale.fill(true);
}

// Shows the cursor as the frame has it. A blank under the cursor that came
// from an erase, or whose foreground was left as it was, is sent again, so
// that its own foreground (which a block cursor may take) is there.
void SendCursor(const CursorState& cursor, const CursorState& before, bool first, bool drew,
                Painter& painter, Canvas& canvas) {
  const TerminalSequences& terminal = painter.Terminal();
  if (first || cursor.visible != before.visible)
    painter.Send(cursor.visible ? terminal.ShowCursor() : terminal.HideCursor());
  if (first || cursor.block != before.block) painter.Send(terminal.CursorShape(cursor.block));
  if (!cursor.visible) return;
  bool placed = cursor.row == before.row && cursor.column == before.column && before.visible;
  int row = std::clamp(cursor.row, 1, kScreenRows) - 1;
  int column = std::clamp(cursor.column, 1, kScreenColumns) - 1;
  int index = row * kScreenColumns + column;
  bool resend = canvas.erased[index] || canvas.shown[index] != painter.Want()[index];
  if (!drew && placed && !resend) return;
  if (resend) {
    painter.MoveTo(row, column);
    painter.Draw(painter.Want()[index]);
    MarkDrawn(canvas, painter.Want(), index);
  }
  painter.MoveTo(row, column);
}

}  // namespace

std::uint8_t PointerAttr(std::uint8_t attr, PointerRule rule) {
  int foreground = attr & 0x0F;
  int background = attr & 0xF0;
  if (rule.foreground == kInvertColour)
    foreground = ~attr & 0x07;
  else if (rule.foreground >= 0)
    foreground = rule.foreground & 0x0F;
  if (rule.background == kInvertColour)
    background = ~attr & 0x70;
  else if (rule.background >= 0)
    background = (rule.background & 0x07) << 4;
  return static_cast<std::uint8_t>(foreground | background);
}

ScreenWriter::ScreenWriter(std::shared_ptr<const TerminalSequences> terminal)
    : terminal_(std::move(terminal)), move_sizes_(std::make_shared<const MoveSizes>(*terminal_)) {}

std::string ScreenWriter::Update(const TerminalFrame& frame) {
  const ScreenPage want = WantedCells(frame);
  const bool first = !known_;
  Canvas canvas{sent_, erased_, {}};
  const GlyphBytesSums glyph_sums(want, frame.utf8);
  Painter painter(*terminal_, *move_sizes_, frame, want, glyph_sums,
                  first ? TerminalHead{} : head_);
  if (first) {
    StartAfresh(painter, canvas);
    DrawRows(painter, canvas, 0);
  } else {
    const Painter start = painter;
    const Canvas start_canvas = canvas;
    DrawRows(painter, canvas, 0);
    using FrameWay = bool (*)(Painter&, Canvas&, const TerminalFrame&, std::size_t);
    bool small = painter.Bytes().size() <= kLargestChangeDrawnPlainly;
    for (FrameWay way : {FrameWay{DrawOverErasedScreenEnd}, FrameWay{DrawAfterShift}}) {
      if (small) break;
      Painter trial = start;
      Canvas trial_canvas = start_canvas;
      if (way(trial, trial_canvas, frame, painter.Bytes().size()) &&
          trial.Bytes().size() < painter.Bytes().size()) {
        painter = std::move(trial);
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
