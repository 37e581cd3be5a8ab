#include <vector>

#include "review/review_screen.h"
#include "screen/kit.h"

namespace sss {
namespace {

// The key of the button pressed, flashed in its own colours; 0 when none.
int PressedChoice(const Button* first, std::span<const ButtonFlash> flashes) {
  const int count = static_cast<int>(flashes.size());
  const int hit = MouseHit(first, count).hit;
  if (hit == 0) return 0;
  for (int i = 0; i < count; ++i) {
    if (first[i].key != hit) continue;
    const ButtonFlash& flash = flashes[static_cast<std::size_t>(i)];
    FlashButton(first[i], flash.highlight, flash.normal, 4);
    break;
  }
  return hit;
}

}  // namespace

KeyString ReadChoiceKey(const Button* first, std::span<const ButtonFlash> flashes) {
  while (true) {
    KeyString key = ReadKeyString();
    if (MouseAvailable() && first != nullptr) {
      const int hit = PressedChoice(first, flashes);
      if (hit != 0) key = HitKeyString(hit);
    }
    if (!key.empty()) return key;
  }
}

KeyString ReadChoiceKey(const Button* first, int count, TextAttr highlight, TextAttr normal) {
  const std::vector<ButtonFlash> flashes(static_cast<std::size_t>(count), {highlight, normal});
  return ReadChoiceKey(first, flashes);
}

}  // namespace sss
