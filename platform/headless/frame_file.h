#pragma once
// The frames a run presented, kept as text so that a recorded session can be
// replayed through a terminal renderer (benchmarks, emulator tests).
//
// Format: the line "sss-frames 1", then for each frame the line
// "frame ROW COLUMN CURSOR" (the cursor's place, CURSOR one of hidden,
// underline, block) followed by one line per run of cells that differ from
// the frame before (the first frame from a page of blanks in attribute 7):
// "ROW COLUMN" and then the cells of the run, left to right. A cell is its
// character and attribute as four hex digits ("C94F"), or its character
// alone as two when its attribute is that of the cell before in the run
// ("CD"); "*N" after either stands for N such cells ("204F*30"). Rows and
// columns count from 1; a run stays within its row.
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace sss {

struct RecordedFrame {
  ScreenPage cells{};
  CursorState cursor;
};

class FrameRecorder {
 public:
  FrameRecorder();
  // Adds the frame unless it is the one added last.
  void Present(const ScreenPage& cells, const CursorState& cursor);
  const std::string& Text() const { return text_; }

 private:
  RecordedFrame last_;
  bool any_ = false;
  std::string text_;
};

// Throws std::runtime_error naming the line of the first fault.
std::vector<RecordedFrame> ParseFrames(std::string_view text);

}  // namespace sss
