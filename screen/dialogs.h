#pragma once
// The Yes/No selector and number entry on the on-screen keypad.
#include <cstdint>
#include <string>

#include "screen/primitives.h"

namespace sss {

// True for Yes. F10 takes the quit path.
bool AskYesNo();
void DrawKeypad();
// The cells the keypad covers, to be put back once the entry is done.
SavedRegion SaveKeypadArea();

// A number field typed at the cursor, from the keyboard or the on-screen
// keypad: each character in colour 7 on the background, the console colour
// left at foreground on background.
struct KeypadField {
  int row = 0;
  int column = 0;
  int max_characters = 0;  // one more clears the field and starts it again
  int foreground = 7;
  int background = 0;
  bool signed_number = false;  // a leading "-" and one "." allowed
  // Shown in the field at the start: Enter takes it, Backspace edits it, and
  // a character that may start the field replaces it.
  std::string proposed = {};
};
// The text typed when Enter ends the entry. F10 takes the quit path.
std::string KeypadEntry(const KeypadField& field);

}  // namespace sss
