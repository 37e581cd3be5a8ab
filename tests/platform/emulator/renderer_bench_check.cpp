// The renderer benchmark's two sides draw what they are given: every frame
// of the recorded sessions, played into libvterm from the bytes each side's
// pseudo-terminal received, shows exactly, cursor included, on both
// terminals the benchmark runs.
#include <gtest/gtest.h>

#include "bench/drivers/renderer_drivers.h"
#include "tests/platform/emulator/emulator.h"

namespace sss {
namespace {

void ExpectEveryFrameShown(bench::RendererDriver& driver, Emulator& emulator,
                           const std::vector<RecordedFrame>& frames) {
  emulator.Feed(driver.Setup());
  TerminalFrame frame;
  for (std::size_t n = 0; n < frames.size(); ++n) {
    emulator.Feed(driver.Draw(frames[n]).bytes);
    frame.cells = frames[n].cells;
    frame.cursor = frames[n].cursor;
    ASSERT_EQ(emulator.Differences(frame), "") << "frame " << n;
  }
}

TEST(RendererBenchmarkSides, BothShowEveryFrameOfTheSessions) {
  for (const char* term : {"xterm-256color", "linux"}) {
    const auto terminal = SequencesFor(term);
    for (const char* name : {"analysis", "review", "reports"}) {
      SCOPED_TRACE(std::string(term) + ", " + name);
      const std::vector<RecordedFrame> frames = Session(name);
      bench::WriterDriver writer(term);
      Emulator ours(terminal, false);
      ExpectEveryFrameShown(writer, ours, frames);
      bench::NcursesDriver ncurses(term);
      Emulator theirs(terminal, false);
      ExpectEveryFrameShown(ncurses, theirs, frames);
    }
  }
}

}  // namespace
}  // namespace sss
