#include "analysis/section_kit.h"

#include <cmath>

#include "screen/kit.h"
#include "screen/picker.h"

namespace sss {

float Negated(float x) { return x == 0 ? 0.0f : -x; }

long RoundHalfEven(double value) { return std::lrint(value); }

KeyString ReadChoiceKey(int button_count) {
  KeyString key = ReadKeyString();
  if (MousePresent == 0) return key;
  int row = 0, column = 0, button = 0, hit = 0;
  MouseHit(MainTable, button_count, row, column, button, hit);
  if (hit != 0) key = HitKeyString(hit);
  return key;
}

bool IsLetterKey(const KeyString& key, char upper) {
  return key.size() == 1 && (key[0] == upper || key[0] == upper - 'A' + 'a');
}

void FlashCap(const Button& cap, int ticks, bool restore) {
  if (restore) {
    FlashButton(cap, 31, 112, ticks);
    return;
  }
  SetAttr(cap.top, cap.left, cap.bottom, cap.right, 31);
  WaitTicks(ticks);
}

void ShowMatchupNames(const std::string& visitor_name, const std::string& home_name) {
  const int visitor_length = static_cast<int>(visitor_name.size());
  const int home_length = static_cast<int>(home_name.size());
  Locate(22, 22 - visitor_length / 2);
  PrintAttr(visitor_name, 112);
  Locate(22, 57 - home_length / 2);
  PrintAttr(home_name, 112);
}

void QuitIfRequested() {
  if (MousePresent == 1) QuitPath();
}

void DrawGameFrames(const AnalysisSession& session) {
  MouseHide();
  Color(7, 0);
  ClearScreen();
  Picker.CurrentGame = session.slate.CurrentGame;
  DrawGameTitle();
  DrawMatchupBoxes();
  ShowMatchupNames(session.game.VisitorName, session.game.HomeName);
  MouseShow();
}

}  // namespace sss
