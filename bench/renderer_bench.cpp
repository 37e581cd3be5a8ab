// Bytes and processor time the renderer spends on the program's own screens,
// against ncursesw drawing the same frames in a pseudo-terminal
// (TERM=xterm-256color, use_default_colors, mvadd_wch with a colour pair per
// cell, wnoutrefresh + doupdate per frame, its first frame with its own
// clear). The frames are the recorded sessions; each is replayed through
// both, side by side in the same run, and every frame's bytes and time are
// compared, per session and per size of change. Both sides are timed with
// their write to the terminal.
#include <benchmark/benchmark.h>
#include <curses.h>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/cp437.h"
#include "platform/headless/frame_file.h"
#include "platform/terminal/screen_writer.h"
#include "platform/terminal/terminal_sequences.h"
#include "platform/terminal/terminal_session.h"

namespace {

using sss::RecordedFrame;

constexpr const char* kSessions[] = {"analysis", "review", "reports"};

std::vector<RecordedFrame> LoadSession(const std::string& name) {
  std::ifstream in(std::filesystem::path(SSS_SESSIONS_DIR) / (name + ".frames"));
  if (!in) throw std::runtime_error("no recorded session " + name);
  return sss::ParseFrames(std::string(std::istreambuf_iterator<char>(in), {}));
}

// Collects what is written to a pseudo-terminal; a marker written after each
// frame tells where the frame's bytes end.
class PtySink {
 public:
  PtySink() {
    winsize size{sss::kScreenRows, sss::kScreenColumns, 0, 0};
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0)
      throw std::runtime_error("no pseudo-terminal");
    termios modes{};
    tcgetattr(slave_, &modes);
    modes = sss::ProgramModes(modes);  // as the program runs its terminal
    tcsetattr(slave_, TCSANOW, &modes);
    reader_ = std::thread([this] { Read(); });
  }
  ~PtySink() {
    close(slave_);
    reader_.join();
    close(master_);
  }
  int Slave() const { return slave_; }

  // Everything written since the last call, once it has all arrived.
  std::string Take() {
    [[maybe_unused]] ssize_t ignored = write(slave_, kMarker, sizeof kMarker - 1);
    std::unique_lock<std::mutex> lock(mutex_);
    std::size_t at = std::string::npos;
    arrived_.wait(lock, [&] { return (at = bytes_.find(kMarker)) != std::string::npos || done_; });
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

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t wrote = write(fd, bytes.data(), bytes.size());
    if (wrote <= 0) throw std::runtime_error("the pseudo-terminal took no bytes");
    bytes.remove_prefix(static_cast<std::size_t>(wrote));
  }
}

short PairOf(std::uint8_t attr) { return static_cast<short>(1 + (attr & 0x7F)); }

using Clock = std::chrono::steady_clock;

double MicrosecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// One frame as sent: its bytes and the time the renderer took for them.
struct FrameCost {
  std::size_t bytes = 0;
  double microseconds = 0;
};

// ncursesw's bytes and time (wnoutrefresh + doupdate) for each frame.
std::vector<FrameCost> NcursesCosts(const std::vector<RecordedFrame>& frames) {
  std::setlocale(LC_ALL, "C.UTF-8");
  PtySink sink;
  FILE* out = fdopen(dup(sink.Slave()), "w");
  FILE* in = fdopen(dup(sink.Slave()), "r");
  SCREEN* screen = newterm("xterm-256color", out, in);
  if (screen == nullptr) throw std::runtime_error("ncursesw knows no xterm-256color");
  set_term(screen);
  cbreak();
  noecho();
  nonl();
  start_color();
  use_default_colors();
  for (int attr = 0; attr < 128; ++attr) {
    int foreground = attr & 0x0F;
    init_pair(PairOf(static_cast<std::uint8_t>(attr)),
              static_cast<short>((foreground & 8) + sss::AnsiColour(foreground & 7)),
              static_cast<short>(sss::AnsiColour((attr >> 4) & 7)));
  }
  sink.Take();  // setting up is not a frame; the first frame clears
  std::vector<FrameCost> costs;
  for (const RecordedFrame& frame : frames) {
    for (int i = 0; i < sss::kScreenCells; ++i) {
      const sss::ScreenCell& cell = frame.cells[i];
      wchar_t glyph[2] = {static_cast<wchar_t>(sss::Cp437ToCodePoint(cell.ch)), 0};
      cchar_t wide{};
      setcchar(&wide, glyph, (cell.attr & 0x80) ? A_BLINK : A_NORMAL, PairOf(cell.attr), nullptr);
      mvadd_wch(i / sss::kScreenColumns, i % sss::kScreenColumns, &wide);
    }
    const sss::CursorState& cursor = frame.cursor;
    curs_set(cursor.visible ? (cursor.block ? 2 : 1) : 0);
    leaveok(stdscr, !cursor.visible);
    move(cursor.row - 1, cursor.column - 1);
    Clock::time_point start = Clock::now();
    wnoutrefresh(stdscr);
    doupdate();
    double took = MicrosecondsSince(start);
    costs.push_back({sink.Take().size(), took});
  }
  endwin();
  delscreen(screen);
  fclose(out);
  fclose(in);
  return costs;
}

// The writer's bytes and time for each frame, its write to the terminal
// included, as ncursesw's doupdate includes its own.
std::vector<FrameCost> RendererCosts(const std::vector<RecordedFrame>& frames) {
  PtySink sink;
  sss::ScreenWriter writer(sss::SequencesFor("xterm-256color"));
  sss::TerminalFrame frame;
  std::vector<FrameCost> costs;
  for (const RecordedFrame& recorded : frames) {
    frame.cells = recorded.cells;
    frame.cursor = recorded.cursor;
    Clock::time_point start = Clock::now();
    std::string bytes = writer.Update(frame);
    WriteAll(sink.Slave(), bytes);
    double took = MicrosecondsSince(start);
    costs.push_back({sink.Take().size(), took});
  }
  return costs;
}

// The size of a change: how many cells differ from the frame before.
const char* ChangeKind(const RecordedFrame* before, const RecordedFrame& frame) {
  if (before == nullptr) return "first_screen";
  int changed = 0;
  for (int i = 0; i < sss::kScreenCells; ++i) changed += frame.cells[i] != before->cells[i];
  if (changed == 0) return "cursor_only";
  if (changed == 1) return "one_cell";
  if (changed <= 80) return "up_to_a_row";
  if (changed <= 1000) return "part_of_screen";
  return "most_of_screen";
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

struct Tally {
  double frames = 0, ours = 0, theirs = 0, over = 0, worst_excess = 0, largest = 0;
  std::vector<double> our_us, their_us;
  void Add(const FrameCost& our, const FrameCost& their) {
    frames += 1;
    ours += static_cast<double>(our.bytes);
    theirs += static_cast<double>(their.bytes);
    double excess = static_cast<double>(our.bytes) - static_cast<double>(their.bytes);
    over += excess > 0;
    largest = std::max(largest, static_cast<double>(our.bytes));
    worst_excess = std::max(worst_excess, excess);
    our_us.push_back(our.microseconds);
    their_us.push_back(their.microseconds);
  }
  void Report(benchmark::State& state) const {
    state.counters["frames"] = frames;
    state.counters["bytes_per_frame"] = ours / frames;
    state.counters["ncurses_bytes_per_frame"] = theirs / frames;
    state.counters["ratio"] = ours / theirs;
    state.counters["frames_over_ncurses"] = over;
    state.counters["worst_excess_bytes"] = worst_excess;
    state.counters["largest_frame_bytes"] = largest;
    auto total = [](const std::vector<double>& us) {
      double sum = 0;
      for (double value : us) sum += value;
      return sum;
    };
    auto worst = [](const std::vector<double>& us) {
      return us.empty() ? 0 : *std::max_element(us.begin(), us.end());
    };
    state.counters["update_us_total"] = total(our_us);
    state.counters["ncurses_us_total"] = total(their_us);
    state.counters["time_ratio"] = total(our_us) / total(their_us);
    state.counters["update_us_median"] = Median(our_us);
    state.counters["ncurses_us_median"] = Median(their_us);
    state.counters["update_us_worst"] = worst(our_us);
    state.counters["ncurses_us_worst"] = worst(their_us);
  }
};

struct Measured {
  std::map<std::string, Tally> sessions;
  std::map<std::string, Tally> changes;
};

// A single pass is at the mercy of the machine's other work: each session is
// replayed this many times through both, and each frame counts with its
// median time.
constexpr int kPasses = 15;

std::vector<FrameCost> MedianCosts(const std::vector<std::vector<FrameCost>>& passes) {
  std::vector<FrameCost> costs = passes.front();
  for (std::size_t n = 0; n < costs.size(); ++n) {
    std::vector<double> times;
    for (const std::vector<FrameCost>& pass : passes) times.push_back(pass[n].microseconds);
    costs[n].microseconds = Median(times);
  }
  return costs;
}

const Measured& Measure() {
  static const Measured measured = [] {
    Measured m;
    for (const char* name : kSessions) {
      std::vector<RecordedFrame> frames = LoadSession(name);
      std::vector<std::vector<FrameCost>> our_passes, their_passes;
      for (int pass = 0; pass < kPasses; ++pass) {
        our_passes.push_back(RendererCosts(frames));
        their_passes.push_back(NcursesCosts(frames));
      }
      std::vector<FrameCost> ours = MedianCosts(our_passes);
      std::vector<FrameCost> theirs = MedianCosts(their_passes);
      for (std::size_t n = 0; n < frames.size(); ++n) {
        m.sessions[name].Add(ours[n], theirs[n]);
        m.sessions["all"].Add(ours[n], theirs[n]);
        m.changes[ChangeKind(n ? &frames[n - 1] : nullptr, frames[n])].Add(ours[n], theirs[n]);
      }
    }
    return m;
  }();
  return measured;
}

void SessionReplay(benchmark::State& state, const std::string& name) {
  std::vector<RecordedFrame> frames;
  if (name == "all") {
    for (const char* session : kSessions)
      for (const RecordedFrame& frame : LoadSession(session)) frames.push_back(frame);
  } else {
    frames = LoadSession(name);
  }
  for (auto _ : state) benchmark::DoNotOptimize(RendererCosts(frames));
  Measure().sessions.at(name).Report(state);
}

void ChangeBytes(benchmark::State& state, const std::string& kind) {
  for (auto _ : state) benchmark::DoNotOptimize(Measure().changes.size());
  auto found = Measure().changes.find(kind);
  if (found == Measure().changes.end()) return state.SkipWithError("no such change recorded");
  found->second.Report(state);
}

[[maybe_unused]] const bool kRegistered = [] {
  for (const char* name : {"analysis", "review", "reports", "all"})
    benchmark::RegisterBenchmark((std::string("SessionReplay/") + name).c_str(), SessionReplay,
                                 std::string(name))
        ->Unit(benchmark::kMillisecond);
  for (const char* kind : {"first_screen", "cursor_only", "one_cell", "up_to_a_row",
                           "part_of_screen", "most_of_screen"})
    benchmark::RegisterBenchmark((std::string("ChangeBytes/") + kind).c_str(), ChangeBytes,
                                 std::string(kind))
        ->Iterations(1);
  return true;
}();

}  // namespace
