#include "platform/headless/frame_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/cp437.h"
#include "tests/support/headless_run.h"

namespace sss {
namespace {

ScreenPage BlankPage() { return ScreenPage{}; }

TEST(FrameFile, RecordedFramesReadBackExactly) {
  ScreenPage first = BlankPage();
  first[0] = {0xC9, 0x4F};
  for (int i = 1; i < 79; ++i) first[i] = {0xCD, 0x4F};  // one long repeat
  first[79] = {0xBB, 0x4F};
  first[kScreenCells - 1] = {0x00, 0xF0};  // a blinking cell in the last place
  ScreenPage second = first;
  second[5] = {'A', 0x4F};  // a lone change inside a repeat
  second[6] = {'B', 0x1E};
  CursorState hidden{1, 1, false, false};
  CursorState block{25, 80, true, true};

  FrameRecorder recorder;
  recorder.Present(first, hidden);
  recorder.Present(first, hidden);  // nothing new: not kept
  recorder.Present(second, hidden);
  recorder.Present(second, block);  // only the cursor changed
  std::vector<RecordedFrame> frames = ParseFrames(recorder.Text());
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0].cells, first);
  EXPECT_EQ(frames[1].cells, second);
  EXPECT_EQ(frames[2].cells, second);
  EXPECT_FALSE(frames[1].cursor.visible);
  EXPECT_TRUE(frames[2].cursor.visible && frames[2].cursor.block);
  EXPECT_EQ(frames[2].cursor.row, 25);
  EXPECT_EQ(frames[2].cursor.column, 80);
  EXPECT_NE(recorder.Text().find("CD*78"), std::string::npos) << recorder.Text();
}

TEST(FrameFile, FaultsNameTheirLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"frames 1\n", "line 1"},
      {"sss-frames 1\n1 1 2007\n", "line 2: cells before the first frame"},
      {"sss-frames 1\nframe 26 1 hidden\n", "line 2: a frame line"},
      {"sss-frames 1\nframe 1 1 bar\n", "line 2: the cursor is hidden"},
      {"sss-frames 1\nframe 1 1 block\n1 80 2007 41\n", "line 3: a run goes past"},
      {"sss-frames 1\nframe 1 1 block\n1 1 41\n", "line 3: a cell is"},  // no attribute yet
      {"sss-frames 1\nframe 1 1 block\n1 1 2007*0\n", "line 3: a cell is"},
      {"sss-frames 1\nframe 1 1 block\n1 1 2G07\n", "line 3: a cell is"},
  };
  for (const Case& c : cases) {
    try {
      ParseFrames(c.text);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
          << c.text << " -> " << error.what();
    }
  }
}

// The option records what a run showed: its last frame is the final screen,
// whether the script ran out at a read or the program ended by itself.
TEST(FrameFile, HeadlessRunRecordsEveryFrameItShows) {
  struct Case {
    const char* keys;
    std::size_t fewest_frames;
    int cursor_row;  // where the run leaves the cursor, 0 when it does not matter
  };
  const Case cases[] = {
      {"<Enter><Enter><Enter><Enter><Enter>", 5, 0},  // title, date, week, vigorish, menu
      // The way out puts the cursor below the page after the last read.
      {"<Enter><F10>", 2, 24},
  };
  for (const Case& c : cases) {
    testing::SeasonFolder folder;
    testing::HeadlessSetup setup;
    setup.keys = c.keys;
    std::string frames_path = (folder.Path() / "run.frames").string();
    setup.extra_options = {"--frames", frames_path};
    testing::HeadlessResult result = testing::RunHeadless(folder, setup);
    ASSERT_EQ(result.exit_code, 0) << result.standard_error;
    std::ifstream in(frames_path);
    std::vector<RecordedFrame> frames =
        ParseFrames(std::string(std::istreambuf_iterator<char>(in), {}));
    ASSERT_GT(frames.size(), c.fewest_frames) << c.keys;
    const ScreenPage& last = frames.back().cells;
    if (c.cursor_row > 0) {
      EXPECT_EQ(frames.back().cursor.row, c.cursor_row) << c.keys;
    }
    for (int row = 1; row <= kScreenRows; ++row) {
      std::string text;
      for (int column = 1; column <= kScreenColumns; ++column)
        text += Cp437ToUtf8(last[(row - 1) * kScreenColumns + column - 1].ch);
      EXPECT_EQ(text, result.Text(row, 1, 80)) << c.keys << " row " << row;
      EXPECT_EQ(last[(row - 1) * kScreenColumns].attr, result.Attr(row, 1)) << "row " << row;
    }
  }
}

}  // namespace
}  // namespace sss
