#pragma once
// A press that came and went between two readings of the mouse: a reading
// soon after still sees the button down, at the cell where it was pressed, as
// a polling loop on the old machine would have. A press made while the
// program was busy elsewhere (a wait, a sound) is over by the next reading
// and is not reported, as it was not for a sampled button.
#include <cstdint>

#include "platform/platform.h"

namespace sss {

class MouseLatch {
 public:
  // How long a press stays readable: two ticks, more than any input loop
  // takes between two readings.
  static constexpr std::int64_t kLifetimeUs = static_cast<std::int64_t>(2 * kMicrosecondsPerTick);

  void Press(int x, int y, std::int64_t now_us) {
    pending_ = true;
    x_ = x;
    y_ = y;
    at_us_ = now_us;
  }

  // Marks `down` (and the position) when a recent press is waiting and the
  // button is not held any more; every reading uses the press up.
  void Apply(bool& down, MouseSample& sample, std::int64_t now_us) {
    if (pending_ && !down && now_us - at_us_ <= kLifetimeUs) {
      down = true;
      sample.x = x_;
      sample.y = y_;
    }
    pending_ = false;
  }

 private:
  bool pending_ = false;
  int x_ = 0;
  int y_ = 0;
  std::int64_t at_us_ = 0;
};

}  // namespace sss
