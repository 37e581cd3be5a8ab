/*
 * Waits for one choice, made on the keyboard or on a row of buttons, and returns it as a key
 * string, so that callers only test keys. A pressed button flashes and replaces any key read in
 * the same round. The simpler overload gives all buttons the same two colours.
 */
#include <vector>

#include "review/review_screen.h"
#include "screen/kit.h"

namespace sss {
namespace {

// The button pressed, flashed in its own colours.
ButtonHit PressedChoice(const Button* first, std::span<const ButtonFlash> flashes) {
  const int count = static_cast<int>(flashes.size());
  const ButtonHit hit = MouseHit(first, count).hit;
  if (!hit.OnEntry()) return hit;
  for (int i = 0; i < count; ++i) {
    // The hit carries a key, not a position, so the button is looked up to find its flash.
    if (first[i].key != hit.Key()) continue;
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
    // A null table means keyboard only.
    if (MouseAvailable() && first != nullptr) {
      const ButtonHit hit = PressedChoice(first, flashes);
      if (hit.OnEntry()) key = HitKeyString(hit.Key());
    }
    if (!key.empty()) return key;
  }
}

KeyString ReadChoiceKey(const Button* first, int count, TextAttr highlight, TextAttr normal) {
  const std::vector<ButtonFlash> flashes(static_cast<std::size_t>(count), {highlight, normal});
  return ReadChoiceKey(first, flashes);
}

}  // namespace sss
