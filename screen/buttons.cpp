/*
 * Turns drawn key caps and choice words into clickable rectangles, and mouse presses into the key
 * strings the keyboard would give. Screens build buttons with CapButtons or ChoiceWordButtons and
 * load them into a table through ReadButtonTable; MouseHit then tests the pointer against it. The
 * HitKeyString functions convert the key found, sending F10 through QuitPath. All cells are
 * counted from 1, and a button includes its edge cells.
 */
#include "screen/buttons.h"

#include <algorithm>

#include "platform/platform.h"
#include "screen/primitives.h"
#include "screen/quit.h"

namespace sss {

namespace {

// The button is one row high: top and bottom are the same row, while left to right may span
// several cells.
constexpr Button OneCell(int row, int left, int right, int key) {
  return Button{static_cast<std::int16_t>(row), static_cast<std::int16_t>(left),
                static_cast<std::int16_t>(row), static_cast<std::int16_t>(right),
                static_cast<std::int16_t>(key)};
}

bool Contains(const Button& button, int row, int column) {
  return button.top <= row && row <= button.bottom && button.left <= column &&
         column <= button.right;
}

// A disabled entry stops the search as any other does, but reports no entry.
ButtonHit HitOn(const Button& button, int entry) {
  if (button.key == kDisabledButton) return {};
  // A negative key reports the place counted from 1, so the third entry with kPlaceKey gives 3.
  return ButtonHit::On(button.key > 0 ? button.key : entry);
}

}  // namespace

void ReadButtonTable(ButtonTable& table, std::span<const Button> list) {
  ReadButtonTable(table, list, static_cast<int>(list.size()));
}

void ReadButtonTable(ButtonTable& table, std::span<const Button> list, int count) {
  // Without a mouse the table keeps whatever entries it had.
  if (!MouseAvailable()) return;
  // A count of -3 takes nothing, and 10 for a list of three takes three.
  auto taken = static_cast<std::size_t>(std::clamp(count, 0, static_cast<int>(list.size())));
  table.entries.assign(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(taken));
  MouseShow();
}

// The caller must keep count within the array at first; first may be null when count is 0, as in
// WaitForMouseRelease.
MouseReading MouseHit(const Button* first, int count) {
  MouseReading reading;
  if (!MouseAvailable()) return reading;
  MouseSample sample = ScreenPlatform().ReadMouse();
  // The mouse reports 8 units to a cell: x from 0 to 7 is column 1, and 639 is column 80.
  reading.row = sample.y / 8 + 1;
  reading.column = sample.x / 8 + 1;
  if (!sample.left && !sample.right) return reading;
  reading.button = sample.left ? 1 : 2;
  // Searches from the last entry back, which is what lets a later button win where two overlap.
  for (int entry = count; entry >= 1; --entry) {
    const Button& candidate = first[entry - 1];
    if (Contains(candidate, reading.row, reading.column)) {
      reading.hit = HitOn(candidate, entry);
      break;
    }
  }
  return reading;
}

MouseReading MouseHit(const ButtonTable& table, int count) {
  int usable = std::clamp(count, 0, table.Count());
  return MouseHit(table.entries.data(), usable);
}

void WaitForMouseRelease() {
  while (MouseHit(nullptr, 0).button != 0) WaitTicks(1);
}

// Takes character codes only. A scan code such as 59 for F1 would come out as a semicolon; those
// hits belong to FunctionHitKeyString.
KeyString HitKeyOrQuitKey(int hit) {
  if (hit == kQuitButtonKey) return kQuitKey;
  return KeyString(1, static_cast<char>(hit));
}

KeyString QuitPathOnQuitKey(const KeyString& key) {
  if (key != kQuitKey) return key;
  QuitPath();
  return kNoKey;
}

KeyString HitKeyString(int hit) { return QuitPathOnQuitKey(HitKeyOrQuitKey(hit)); }

KeyString FunctionHitKeyString(int hit) { return QuitPathOnQuitKey(ExtendedKey(hit)); }

// For "(Yes/No/Skip)" at column 43, Yes covers 44 to 46, No 48 to 49 and Skip 51 to 54, with keys
// Y, N and S. Anything but an ASCII letter separates words, and the key keeps the case of the
// initial.
std::vector<Button> ChoiceWordButtons(int row, int column, std::string_view line) {
  std::vector<Button> words;
  auto is_letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (!is_letter(line[i]) || (i > 0 && is_letter(line[i - 1]))) continue;
    std::size_t end = i;
    while (end + 1 < line.size() && is_letter(line[end + 1])) ++end;
    words.push_back(
        OneCell(row, column + static_cast<int>(i), column + static_cast<int>(end), line[i]));
  }
  return words;
}

Button CapButton(const KeyCap& cap) {
  // Counts screen cells after conversion to code page 437, since a character may take several
  // bytes in the source text. " C " at column 32 covers 32 to 34; the label is not part of the
  // button.
  const auto cells = static_cast<int>(ToCp437(cap.cap).size());
  return OneCell(kKeyCapRow, cap.column, cap.column + cells - 1, cap.key);
}

std::vector<Button> CapButtons(std::span<const KeyCap> caps) {
  std::vector<Button> buttons;
  for (const KeyCap& cap : caps) buttons.push_back(CapButton(cap));
  return buttons;
}

void DrawKeyCaps(std::span<const KeyCap> caps, TextAttr cap_attr, TextAttr label_attr) {
  for (const KeyCap& cap : caps) {
    Color(cap_attr);
    PrintAt(kKeyCapRow, cap.column, cap.cap);
    Color(label_attr);
    // The label goes at the cursor, so nothing may move it after the cap is printed.
    Print(cap.label);
  }
}

void FlashCap(const CapFlash& flash) {
  const Button& cap = flash.cap;
  if (flash.normal) {
    FlashButton(cap, flash.pressed, *flash.normal, flash.ticks);
    return;
  }
  SetAttr(cap.top, cap.left, cap.bottom, cap.right, flash.pressed);
  WaitTicks(flash.ticks);
}

KeyString QuitPathOnQuitKey(const KeyString& key, const CapFlash& quit_cap) {
  if (key == kQuitKey) FlashCap(quit_cap);
  return QuitPathOnQuitKey(key);
}

// Holds up the caller for the given ticks. The old colours are not saved, so normal has to be the
// attribute the button was drawn in.
void FlashButton(const Button& button, TextAttr highlight, TextAttr normal, int ticks) {
  SetAttr(button.top, button.left, button.bottom, button.right, highlight);
  WaitTicks(ticks);
  SetAttr(button.top, button.left, button.bottom, button.right, normal);
}

}  // namespace sss
