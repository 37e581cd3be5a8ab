/*
 * Checks when a latched press is reported at the place it was made. Each case presses at (80, 16),
 * then applies the latch to a sample taken at (400, 120), and again to a second sample at the same
 * moment, which must find nothing left.
 */
#include "platform/terminal/mouse_latch.h"

#include <gtest/gtest.h>

namespace sss {
namespace {

constexpr std::int64_t kTickUs = static_cast<std::int64_t>(kMicrosecondsPerTick);

struct LatchCase {
  const char* name;
  std::int64_t read_after_us;
  bool still_held;
  bool seen_at_press;
};

class MouseLatchTest : public ::testing::TestWithParam<LatchCase> {};

TEST_P(MouseLatchTest, APressIsReadOnceWhereItWasMadeWhileItIsRecent) {
  const LatchCase& c = GetParam();
  MouseLatch latch;
  latch.Press(80, 16, 1'000'000);
  MouseSample sample{400, 120, c.still_held, false};  // the pointer has moved on since
  // Both reads use the press time plus the case's delay, so the age of the press is read_after_us
  // each time.
  latch.Apply(sample.left, sample, 1'000'000 + c.read_after_us);
  if (c.seen_at_press) {
    EXPECT_TRUE(sample.left);
    EXPECT_EQ(sample.x, 80);
    EXPECT_EQ(sample.y, 16);
  } else {
    EXPECT_EQ(sample.left, c.still_held);
    EXPECT_EQ(sample.x, 400) << "a held button is where the pointer is now";
  }
  MouseSample again{400, 120, false, false};
  latch.Apply(again.left, again, 1'000'000 + c.read_after_us);
  EXPECT_FALSE(again.left) << "a press is read only once";
}

// A press two ticks old still counts and one 37 ticks old does not; where the limit lies between
// them is left open here.
INSTANTIATE_TEST_SUITE_P(Presses, MouseLatchTest,
                         ::testing::Values(LatchCase{"ReadWithinTheTick", kTickUs / 2, false, true},
                                           LatchCase{"ReadTwoTicksLater", 2 * kTickUs, false, true},
                                           LatchCase{"MadeDuringALongWait", 37 * kTickUs, false,
                                                     false},
                                           LatchCase{"StillHeld", kTickUs / 2, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sss
