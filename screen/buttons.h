#pragma once
// Button tables, the hit test and the flash feedback. No list of click areas
// is kept apart from what is drawn: every screen makes its buttons from the
// description it draws (key caps, choice words, boxes, letter grids).
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "screen/primitives.h"
#include "screen/services.h"

namespace sss {

// A key as a button names it: the character code, or the scan code of an
// extended key (F1 59 ... F10 68, up arrow 72, down arrow 80).
using KeyCode = std::int16_t;

// Key 11 stands for F10 (" Exit SSS"); a button of key kPlaceKey reports
// its place in the list instead; one of key kDisabledButton answers no click
// (and hides the entries below it).
constexpr int kQuitButtonKey = 11;
constexpr KeyCode kPlaceKey = -1;
constexpr KeyCode kDisabledButton = 0;

struct Button {
  std::int16_t top = 0;
  std::int16_t left = 0;
  std::int16_t bottom = 0;
  std::int16_t right = 0;
  KeyCode key = 0;
  bool operator==(const Button&) const = default;
};

struct ButtonTable {
  std::vector<Button> entries;  // entry 1 is entries[0]
  int Count() const { return static_cast<int>(entries.size()); }
};

// The three current tables, kept in the kit's state (kit_state.h).
extern ButtonTable& MainTable;
extern ButtonTable& GridTable;
extern ButtonTable& DialogTable;

// Replaces the table with the list (or its first `count` buttons), then shows
// the pointer. Does nothing without a mouse.
void ReadButtonTable(ButtonTable& table, std::span<const Button> list);
void ReadButtonTable(ButtonTable& table, std::span<const Button> list, int count);

// What a press landed on: the key of an entry, or no entry. A class of its
// own, not a number, so that no caller can take a key for "none".
class ButtonHit {
 public:
  constexpr ButtonHit() = default;  // no entry
  static constexpr ButtonHit On(int key) {
    ButtonHit hit;
    hit.key_ = key;
    return hit;
  }
  constexpr bool OnEntry() const { return key_.has_value(); }
  // Only for a hit on an entry.
  constexpr int Key() const { return key_.value(); }
  constexpr bool Is(int key) const { return key_ == key; }
  constexpr bool Within(int low, int high) const { return key_ && low <= *key_ && *key_ <= high; }
  bool operator==(const ButtonHit&) const = default;

 private:
  std::optional<int> key_;
};

// One reading of the mouse against `count` entries starting at `first`.
struct MouseReading {
  int row = 0;  // the pointer's cell; 0 without a mouse
  int column = 0;
  int button = 0;  // 0 none down, 1 left (also both), 2 right
  // While a button is down: the key of the entry under the pointer (its place
  // in the list for a negative key), later entries winning; no entry outside
  // every entry, on a disabled one and while no button is down.
  ButtonHit hit;
};
MouseReading MouseHit(const Button* first, int count);
MouseReading MouseHit(const ButtonTable& table, int count);

// For a loop's own conversion of a hit: kQuitKey takes the quit path
// (quit.h) and, when the user stays, stands for no key; any other key
// comes back.
KeyString QuitPathOnQuitKey(const KeyString& key);
// The key string an ordinary table's hit stands for (11 -> F10).
KeyString HitKeyOrQuitKey(int hit);
// The same, but a hit on the F10 cap takes the quit path (quit.h) and, when
// the user stays, stands for no key.
KeyString HitKeyString(int hit);
// The key string of a function-key table's hit (59..62 -> F1..F4); a hit
// that stands for F10 takes the quit path as HitKeyString does.
KeyString FunctionHitKeyString(int hit);

// Waits until no mouse button is down: a box answered by a press goes only
// once the button is let go, so that the press lands on nothing under it.
void WaitForMouseRelease();

// SetAttr the button's rectangle to `highlight`, wait, set it to `normal`.
void FlashButton(const Button& button, TextAttr highlight, TextAttr normal, int ticks);

// How a screen shows its Quit cap pressed: the cap in `pressed` for `ticks`,
// then back in `normal`, or left pressed when `normal` is none (the screen
// goes next).
struct CapFlash {
  Button cap;
  TextAttr pressed;
  int ticks;
  std::optional<TextAttr> normal;
};
void FlashCap(const CapFlash& flash);
// A screen's key reader with a Quit cap ends here: kQuitKey flashes the cap,
// then takes the quit path as QuitPathOnQuitKey does, so no key loop of such
// a screen tests F10 itself.
KeyString QuitPathOnQuitKey(const KeyString& key, const CapFlash& quit_cap);

// A key cap of a screen's bottom bar: the cap's cells answer a click as
// `key`. A bar is drawn from a list of these and its buttons come from the
// same list, so a cap and its click area cannot part.
struct KeyCap {
  int column;
  std::string_view cap;    // " B ", "F10": the cells a click on stands for the key
  std::string_view label;  // drawn after the cap
  KeyCode key;
};
constexpr int kKeyCapRow = 25;

// The words of a choice line such as "(Yes/No/Skip)" written from `column`
// of `row`: each word a button whose key is its initial.
std::vector<Button> ChoiceWordButtons(int row, int column, std::string_view line);
Button CapButton(const KeyCap& cap);
std::vector<Button> CapButtons(std::span<const KeyCap> caps);
// Each cap in the console colour cap_attr, and its label after it in label_attr.
void DrawKeyCaps(std::span<const KeyCap> caps, TextAttr cap_attr, TextAttr label_attr);

}  // namespace sss
