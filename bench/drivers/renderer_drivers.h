#pragma once
// The two programs the renderer benchmark compares, each drawing recorded
// frames into a pseudo-terminal of its own: the screen writer, and ncursesw
// used as a careful program uses it (only the cells that changed are added,
// a colour pair made for each colour on first use, the cursor shown and
// shaped as the writer shows it). Each frame is timed, and its instructions
// counted, over the whole of its side's work: ncursesw's adds with its
// refresh, the writer's update with its write.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/frame_file.h"
#include "platform/terminal/screen_writer.h"
#include "platform/terminal/terminal_sequences.h"

namespace sss::bench {

// One of the recorded sessions of tests/platform/sessions (throws
// std::runtime_error when it cannot be read).
std::vector<RecordedFrame> RecordedSession(const std::string& name);

// The instructions the calling thread ran, counted by the processor
// (perf_event_open): in user space alone, and with the kernel's work for it.
class InstructionCounter {
 public:
  InstructionCounter();
  ~InstructionCounter();
  InstructionCounter(const InstructionCounter&) = delete;
  InstructionCounter& operator=(const InstructionCounter&) = delete;

  struct Counts {
    std::int64_t user = -1;  // -1: the counter cannot be read here
    std::int64_t user_and_kernel = -1;
  };
  Counts Read() const;
  // Why a counter cannot be read ("" when both can).
  const std::string& Missing() const { return missing_; }

 private:
  int user_fd_ = -1;
  int all_fd_ = -1;
  std::string missing_;
};

// One frame as a side drew it.
struct DrawnFrame {
  std::string bytes;  // as the pseudo-terminal received them
  double microseconds = 0;
  InstructionCounter::Counts instructions;
};

class PtySink;

class RendererDriver {
 public:
  virtual ~RendererDriver();
  // Draws the frame and takes what reached the terminal.
  virtual DrawnFrame Draw(const RecordedFrame& frame) = 0;
  // The bytes sent on taking the terminal, before the first frame.
  const std::string& Setup() const { return setup_; }
  // Why instructions are not counted ("" when they are).
  const std::string& CountersMissing() const { return counter_.Missing(); }

 protected:
  RendererDriver();
  std::unique_ptr<PtySink> sink_;
  std::string setup_;
  InstructionCounter counter_;
};

class WriterDriver : public RendererDriver {
 public:
  explicit WriterDriver(const char* term);
  DrawnFrame Draw(const RecordedFrame& frame) override;
  const TerminalSequences& Sequences() const { return *sequences_; }

 private:
  std::shared_ptr<const TerminalSequences> sequences_;
  ScreenWriter writer_;
  TerminalFrame frame_;
};

class NcursesDriver : public RendererDriver {
 public:
  explicit NcursesDriver(const char* term);
  ~NcursesDriver() override;
  DrawnFrame Draw(const RecordedFrame& frame) override;

 private:
  short PairOf(std::uint8_t attr);
  void AddChanges(const RecordedFrame& frame);
  void PlaceCursor(const CursorState& cursor);

  struct Screen;
  std::unique_ptr<Screen> screen_;
  bool sixteen_colours_;
  std::string block_shape_, underline_shape_;
  std::map<int, short> pairs_;        // by colour and background
  std::array<short, 128> pair_of_{};  // by attribute without blink; 0: none yet
  std::optional<RecordedFrame> shown_;
};

}  // namespace sss::bench
