#include "review/review_screen.h"
#include "screen/kit.h"

namespace sss {
namespace {

const Button* ButtonWithKey(const Button* first, int count, int key) {
  for (int i = 0; i < count; ++i) {
    if (first[i].key == key) return &first[i];
  }
  return nullptr;
}

}  // namespace

KeyString ReadChoiceKey(const Button* first, int count, TextAttr highlight, TextAttr normal) {
  while (true) {
    KeyString key = ReadKeyString();
    if (MouseAvailable() && first != nullptr) {
      const ButtonHit hit = MouseHit(first, count).hit;
      if (hit.OnEntry()) {
        if (const Button* pressed = ButtonWithKey(first, count, hit.Key())) {
          FlashButton(*pressed, highlight, normal, 4);
        }
        key = HitKeyString(hit.Key());
      }
    }
    if (!key.empty()) return key;
  }
}

}  // namespace sss
