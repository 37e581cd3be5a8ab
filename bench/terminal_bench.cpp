// What the terminal back end costs: bytes sent for a full-screen change and
// for a one-cell change, and processor time while idling at a prompt.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "platform/launch.h"
#include "platform/terminal/screen_writer.h"

namespace {

using sss::ScreenCell;
using sss::TerminalFrame;

// A busy screen: framed windows in several colours, text and shadows.
TerminalFrame BusyFrame(int variant) {
  TerminalFrame frame;
  for (int i = 0; i < sss::kScreenCells; ++i) {
    int row = i / sss::kScreenColumns;
    int column = i % sss::kScreenColumns;
    auto ch =
        static_cast<std::uint8_t>(column % 7 == 0 ? 0xCD : 'A' + (row + column + variant) % 26);
    auto attr = static_cast<std::uint8_t>(column < 40 ? 0x47 + variant : 0x17 + variant);
    frame.cells[i] = ScreenCell{ch, attr};
  }
  return frame;
}

void FullScreenChange(benchmark::State& state) {
  sss::ScreenWriter writer;
  TerminalFrame frames[2] = {BusyFrame(0), BusyFrame(1)};
  writer.Update(frames[0]);
  std::size_t bytes = 0;
  int next = 1;
  for (auto _ : state) {
    bytes = writer.Update(frames[next]).size();
    next ^= 1;
  }
  state.counters["bytes_sent"] = static_cast<double>(bytes);
}
BENCHMARK(FullScreenChange);

void OneCellChange(benchmark::State& state) {
  sss::ScreenWriter writer;
  TerminalFrame frame = BusyFrame(0);
  writer.Update(frame);
  std::size_t bytes = 0;
  for (auto _ : state) {
    ScreenCell& cell = frame.cells[12 * sss::kScreenColumns + 40];
    cell.ch = cell.ch == 'X' ? 'Y' : 'X';
    bytes = writer.Update(frame).size();
  }
  state.counters["bytes_sent"] = static_cast<double>(bytes);
}
BENCHMARK(OneCellChange);

double ProcessorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// In the child, on the pseudo-terminal: reads the empty keyboard the way a
// prompt does for the given time, then reports its processor time.
[[noreturn]] void IdleAtPrompt(int report_fd, double seconds) {
  setenv("TERM", "xterm-256color", 1);
  std::vector<std::string> words = {"sss", "--sound=off"};
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  sss::LaunchOptions options = sss::ParseLaunchOptions(static_cast<int>(argv.size()), argv.data());
  std::unique_ptr<sss::Platform> platform = sss::CreatePlatform(options);
  platform->Page()[0] = ScreenCell{'>', 0x70};
  double before = ProcessorSeconds();
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) platform->ReadKey();
  double used = ProcessorSeconds() - before;
  sss::FinishPlatform(*platform, options);
  [[maybe_unused]] ssize_t ignored = write(report_fd, &used, sizeof used);
  _exit(0);
}

void IdleAtPromptTenSeconds(benchmark::State& state) {
  constexpr double kSeconds = 10;
  double used = -1;
  for (auto _ : state) {
    int report[2];
    if (pipe(report) != 0) return state.SkipWithError("no pipe");
    winsize size{25, 80, 0, 0};
    int master = -1;
    pid_t child = forkpty(&master, nullptr, nullptr, &size);
    if (child < 0) return state.SkipWithError("no pseudo-terminal");
    if (child == 0) IdleAtPrompt(report[1], kSeconds);
    close(report[1]);
    // Take what the child draws so that it never blocks on output.
    char sink[4096];
    pollfd fd{master, POLLIN, 0};
    while (waitpid(child, nullptr, WNOHANG) == 0) {
      if (poll(&fd, 1, 100) > 0 && read(master, sink, sizeof sink) <= 0) break;
    }
    waitpid(child, nullptr, 0);
    if (read(report[0], &used, sizeof used) != sizeof used) used = -1;
    close(report[0]);
    close(master);
  }
  state.counters["cpu_seconds"] = used;
  state.counters["cpu_percent"] = used / kSeconds * 100;
}
BENCHMARK(IdleAtPromptTenSeconds)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
