/*
 * Draws recorded frames with two renderers and measures the bytes, time and instructions of each.
 * A driver owns a PtySink, whose thread collects what arrives at the master side while the driver
 * writes to the slave. The constructors take the setup bytes first; each Draw then runs its work
 * inside Measured and calls Take afterwards, so waiting for the reader is not timed. NcursesDriver
 * compares each frame with the one before, so frames must be drawn in sequence. The counters
 * follow the thread that created the driver, which must therefore also do the drawing.
 */
#include "bench/drivers/renderer_drivers.h"

#include <curses.h>
#include <linux/perf_event.h>
#include <pty.h>
#include <sys/syscall.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/cp437.h"
#include "platform/terminal/terminal_session.h"

namespace sss::bench {

std::vector<RecordedFrame> RecordedSession(const std::string& name) {
  std::ifstream in(std::filesystem::path(SSS_SESSIONS_DIR) / (name + ".frames"));
  if (!in) throw std::runtime_error("no recorded session " + name);
  return ParseFrames(std::string(std::istreambuf_iterator<char>(in), {}));
}

// Collects what is written to a pseudo-terminal; a marker written after each
// frame tells where the frame's bytes end.
class PtySink {
 public:
  PtySink() {
    winsize size{kScreenRows, kScreenColumns, 0, 0};
    // A failure throws before the reader thread exists, so there is nothing to join.
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0)
      throw std::runtime_error("no pseudo-terminal");
    termios modes{};
    tcgetattr(slave_, &modes);
    modes = ProgramModes(modes);  // as the program runs its terminal
    tcsetattr(slave_, TCSANOW, &modes);
    reader_ = std::thread([this] { Read(); });
  }
  ~PtySink() {
    // Closing the slave makes the reader's blocked read fail, which ends the thread; the master
    // must stay open until the join. Any duplicate of the slave must be closed before this, or the
    // join would wait forever.
    close(slave_);
    reader_.join();
    close(master_);
  }
  int Slave() const { return slave_; }

  // Everything written since the last call, once it has all arrived.
  std::string Take() {
    // The marker goes through the same slave as the frame, so it arrives after the frame's bytes.
    // The - 1 leaves out the terminating null.
    [[maybe_unused]] ssize_t ignored = write(slave_, kMarker, sizeof kMarker - 1);
    std::unique_lock<std::mutex> lock(mutex_);
    std::size_t at = std::string::npos;
    // The wait also ends when the reader has stopped, as no marker could then arrive.
    arrived_.wait(lock, [&] { return (at = bytes_.find(kMarker)) != std::string::npos || done_; });
    // With "abc" before the marker, at is 3: "abc" is returned and the marker erased with it.
    // Without a marker, at is npos and everything is taken.
    std::string taken = bytes_.substr(0, at);
    bytes_.erase(0, at == std::string::npos ? at : at + sizeof kMarker - 1);
    return taken;
  }

 private:
  static constexpr char kMarker[] = "\x01\x02sss-frame-end\x02\x01";

  void Read() {
    char chunk[65536];
    for (;;) {
      ssize_t got = read(master_, chunk, sizeof chunk);
      // Locked only after the blocking read, so that Take can get at the bytes while the reader
      // waits for more.
      std::lock_guard<std::mutex> lock(mutex_);
      if (got <= 0) {
        done_ = true;
        arrived_.notify_all();
        return;
      }
      bytes_.append(chunk, static_cast<std::size_t>(got));
      arrived_.notify_all();
    }
  }

  int master_ = -1;
  int slave_ = -1;
  std::thread reader_;
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::string bytes_;
  bool done_ = false;
};

namespace {

int OpenInstructionCounter(bool with_kernel) {
  // The event is not created disabled, so it counts from the moment it opens; callers use
  // differences between two readings. A failed open gives -1.
  perf_event_attr attr{};
  attr.type = PERF_TYPE_HARDWARE;
  attr.size = sizeof attr;
  attr.config = PERF_COUNT_HW_INSTRUCTIONS;
  attr.exclude_kernel = with_kernel ? 0 : 1;
  attr.exclude_hv = 1;
  // This thread only: the sink's reader counts for neither side.
  return static_cast<int>(syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
}

std::int64_t ReadCounter(int fd) {
  std::uint64_t value = 0;
  if (fd < 0 || read(fd, &value, sizeof value) != static_cast<ssize_t>(sizeof value)) return -1;
  return static_cast<std::int64_t>(value);
}

std::int64_t Difference(std::int64_t after, std::int64_t before) {
  // A missing reading must stay -1: subtracting -1 from -1 would look like a true count of 0.
  return after < 0 || before < 0 ? -1 : after - before;
}

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // A write may take only part of the bytes, so the rest is offered again.
    ssize_t wrote = write(fd, bytes.data(), bytes.size());
    if (wrote <= 0) throw std::runtime_error("the pseudo-terminal took no bytes");
    bytes.remove_prefix(static_cast<std::size_t>(wrote));
  }
}

using Clock = std::chrono::steady_clock;

// Times and counts one frame's work.
template <typename Work>
DrawnFrame Measured(const InstructionCounter& counter, Work&& work) {
  DrawnFrame drawn;
  // The counters are read outside the timed span, so their system calls add nothing to the
  // microseconds. The clock readings do fall within the counted instructions.
  const InstructionCounter::Counts before = counter.Read();
  const Clock::time_point start = Clock::now();
  work();
  drawn.microseconds = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
  const InstructionCounter::Counts after = counter.Read();
  drawn.instructions = {Difference(after.user, before.user),
                        Difference(after.user_and_kernel, before.user_and_kernel)};
  return drawn;
}

}  // namespace

InstructionCounter::InstructionCounter()
    : user_fd_(OpenInstructionCounter(false)), all_fd_(OpenInstructionCounter(true)) {
  if (user_fd_ < 0)
    missing_ = std::string("instructions cannot be counted here (perf_event_open: ") +
               std::strerror(errno) + ")";
  else if (all_fd_ < 0)
    missing_ = std::string("the kernel's instructions cannot be counted here (perf_event_open: ") +
               std::strerror(errno) + "; kernel.perf_event_paranoid must be 1 or less)";
}

InstructionCounter::~InstructionCounter() {
  if (user_fd_ >= 0) close(user_fd_);
  if (all_fd_ >= 0) close(all_fd_);
}

InstructionCounter::Counts InstructionCounter::Read() const {
  return {ReadCounter(user_fd_), ReadCounter(all_fd_)};
}

RendererDriver::RendererDriver() : sink_(std::make_unique<PtySink>()) {}
// Defined here because destroying the unique_ptr needs the complete PtySink, which the header only
// declares.
RendererDriver::~RendererDriver() = default;

// The writer is built from sequences_, so that member must stay declared before it.
WriterDriver::WriterDriver(const char* term)
    : sequences_(std::make_shared<const TerminalSequences>(ReadTerminfo(term))),
      writer_(sequences_) {
  frame_.colour_erase = ErasesInBackgroundColour(ReadTerminfo(term));
  // The program's own take-over, as its terminal session sends it.
  WriteAll(sink_->Slave(), sequences_->TakeOver());
  // Taken now, so that the first frame's bytes do not include the take-over.
  setup_ = sink_->Take();
}

DrawnFrame WriterDriver::Draw(const RecordedFrame& frame) {
  frame_.cells = frame.cells;
  frame_.cursor = frame.cursor;
  DrawnFrame drawn = Measured(counter_, [&] { WriteAll(sink_->Slave(), writer_.Update(frame_)); });
  drawn.bytes = sink_->Take();
  return drawn;
}

struct NcursesDriver::Screen {
  FILE* out = nullptr;
  FILE* in = nullptr;
  SCREEN* screen = nullptr;
};

NcursesDriver::NcursesDriver(const char* term) : screen_(std::make_unique<Screen>()) {
  {
    // The writer's own cursor shapes, written by the program itself as
    // ncursesw has no call for them (its output is all out after each
    // refresh); read before ncursesw takes the terminfo.
    const TerminalSequences sequences(ReadTerminfo(term));
    block_shape_ = sequences.CursorShape(true);
    underline_shape_ = sequences.CursorShape(false);
  }
  // The locale must be set before ncursesw starts, or it could not put out the wide characters.
  std::setlocale(LC_ALL, "C.UTF-8");
  // Each stream gets its own duplicate, so fclose leaves the sink's slave open.
  screen_->out = fdopen(dup(sink_->Slave()), "w");
  screen_->in = fdopen(dup(sink_->Slave()), "r");
  screen_->screen = newterm(term, screen_->out, screen_->in);
  if (screen_->screen == nullptr)
    throw std::runtime_error(std::string("ncursesw knows no ") + term);
  set_term(screen_->screen);
  cbreak();
  noecho();
  nonl();
  start_color();
  use_default_colors();
  // COLORS has its value only after start_color.
  sixteen_colours_ = COLORS >= 16;
  setup_ = sink_->Take();
}

NcursesDriver::~NcursesDriver() {
  // endwin still writes to the terminal, so the streams are closed last. The sink is a base class
  // member and outlives this body; with the duplicates closed, its reader can end.
  endwin();
  delscreen(screen_->screen);
  fclose(screen_->out);
  fclose(screen_->in);
}

// A pair for each foreground and background met, made on first use (before
// the frame's work is timed): the Linux console has 64 pairs, one short of
// its 8 x 8 colours.
short NcursesDriver::PairOf(std::uint8_t attr) {
  const int foreground = attr & 0x0F;
  // For attribute 0x1E the foreground is 14: with sixteen colours the bright bit 8 is kept,
  // otherwise it is dropped here and AddChanges uses bold instead. Attributes 0x07 and 0x0F then
  // share one pair.
  const int colour =
      sixteen_colours_ ? (foreground & 8) + AnsiColour(foreground & 7) : AnsiColour(foreground & 7);
  const int background = AnsiColour((attr >> 4) & 7);
  auto [found, made] = pairs_.try_emplace(colour * 8 + background, 0);
  if (made) {
    // The size already includes the new entry, so numbering starts at 1. Pair 0 is reserved by
    // curses, which lets pair_of_ use 0 for "none yet".
    const auto number = static_cast<short>(pairs_.size());
    if (number >= COLOR_PAIRS) throw std::runtime_error("more colours than ncursesw has pairs");
    init_pair(number, static_cast<short>(colour), static_cast<short>(background));
    found->second = number;
  }
  return found->second;
}

void NcursesDriver::AddChanges(const RecordedFrame& frame) {
  for (int i = 0; i < kScreenCells; ++i) {
    const ScreenCell& cell = frame.cells[i];
    if (shown_ && shown_->cells[i] == cell) continue;
    wchar_t glyph[2] = {static_cast<wchar_t>(Cp437ToCodePoint(cell.ch)), 0};
    attr_t attrs = (cell.attr & 0x80) ? A_BLINK : A_NORMAL;
    if (!sixteen_colours_ && (cell.attr & 0x08)) attrs |= A_BOLD;
    cchar_t wide{};
    setcchar(&wide, glyph, attrs, pair_of_[cell.attr & 0x7F], nullptr);
    // With 80 columns, cell 85 goes to row 1, column 5, counted from 0 as curses does.
    mvadd_wch(i / kScreenColumns, i % kScreenColumns, &wide);
  }
}

void NcursesDriver::PlaceCursor(const CursorState& cursor) {
  const bool first = !shown_;
  if (first || cursor.visible != shown_->cursor.visible) curs_set(cursor.visible ? 1 : 0);
  if (first || cursor.block != shown_->cursor.block)
    WriteAll(sink_->Slave(), cursor.block ? block_shape_ : underline_shape_);
  // With the cursor hidden, ncursesw may leave it wherever the update ends and save the move.
  leaveok(stdscr, !cursor.visible);
  move(cursor.row - 1, cursor.column - 1);
}

DrawnFrame NcursesDriver::Draw(const RecordedFrame& frame) {
  for (const ScreenCell& cell : frame.cells)
    if (pair_of_[cell.attr & 0x7F] == 0) pair_of_[cell.attr & 0x7F] = PairOf(cell.attr);
  DrawnFrame drawn = Measured(counter_, [&] {
    AddChanges(frame);
    PlaceCursor(frame.cursor);
    wnoutrefresh(stdscr);
    doupdate();
  });
  // Replaced only after the work, since AddChanges and PlaceCursor compare with the previous
  // frame.
  shown_ = frame;
  drawn.bytes = sink_->Take();
  return drawn;
}

}  // namespace sss::bench
