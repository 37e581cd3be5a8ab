// What the terminal back end costs: bytes sent for a full-screen change and
// for a one-cell change (idling is measured in idle_bench.cpp).
#include <benchmark/benchmark.h>

#include "platform/terminal/screen_writer.h"
#include "platform/terminal/terminal_sequences.h"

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
  sss::ScreenWriter writer(sss::SequencesFor("xterm-256color"));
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
  sss::ScreenWriter writer(sss::SequencesFor("xterm-256color"));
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

}  // namespace

BENCHMARK_MAIN();
