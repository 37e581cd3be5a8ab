/*
 * Shared input and drawing helpers for the analysis screens. Keys and mouse clicks are merged into
 * one key value, and team names and frames are drawn at fixed places from the session.
 */
#include "analysis/section_kit.h"

#include <cmath>
#include <cstdint>

#include "screen/kit.h"
#include "screen/picker.h"
#include "season/number_form.h"

namespace sss {

long RoundHalfEven(double value) { return WholeWithin(value, INT32_MIN, INT32_MAX).value_or(0); }

KeyString ReadChoiceKey(int button_count, const CapFlash& quit_cap) {
  KeyString key = ReadKeyOrQuitKey();
  if (MouseAvailable()) {
    const auto [row, column, button, hit] = MouseHit(MainTable, button_count);
    // A button hit replaces any key typed in the same pass; both then go through the quit check
    // below.
    if (hit.OnEntry()) key = HitKeyOrQuitKey(hit.Key());
  }
  return QuitPathOnQuitKey(key, quit_cap);
}

bool IsLetterKey(const KeyString& key, char upper) {
  return key.size() == 1 && (key[0] == upper || key[0] == upper - 'A' + 'a');
}

CapFlash PressedCap(const Button& cap, int ticks, AfterFlash after) {
  // With no colour to restore, the cap stays highlighted.
  return {cap, colours::kPressedCap, ticks,
          after == AfterFlash::RestoreCap ? std::optional(colours::kKeyCap) : std::nullopt};
}

void FlashCap(const Button& cap, int ticks, AfterFlash after) {
  FlashCap(PressedCap(cap, ticks, after));
}

namespace {
void ShowNameCentredOn(int column, const std::string& name) {
  // A seven-letter name centred on 22 fills columns 19 to 25; six letters also start at 19 and end
  // at 24.
  Locate(22, column - static_cast<int>(name.size()) / 2);
  PrintAttr(name, colours::kKeyCap);
}
}  // namespace

void ShowVisitorName(const std::string& name) { ShowNameCentredOn(22, name); }
void ShowHomeName(const std::string& name) { ShowNameCentredOn(57, name); }

void DrawGameFrames(const AnalysisSession& session) {
  MouseHide();
  ClearScreen();
  Picker.CurrentGame = session.slate.CurrentGame;
  DrawGameTitle();
  DrawMatchupBoxes();
  ShowVisitorName(session.game.VisitorName);
  ShowHomeName(session.game.HomeName);
  MouseShow();
}

}  // namespace sss
