#pragma once
// The Yes/No selector, number entry on the on-screen keypad, and the frame
// of the boxes that stand over a screen for a question.
#include <cstdint>
#include <string>

#include "screen/colours.h"
#include "screen/primitives.h"

namespace sss {

// A box filled and framed double in `attr`, with a see-through shadow two
// columns wide at its right and a row deep below it: the cells from (top,
// left) to (bottom + 1, right + 2) are what it covers.
void DrawShadowedBox(int top, int left, int bottom, int right, TextAttr attr);

// True for Yes. F10 takes the quit path.
bool AskYesNo();
void DrawKeypad();
// The cells the keypad covers, to be put back once the entry is done.
SavedRegion SaveKeypadArea();

// A number field typed at the cursor, from the keyboard or the on-screen
// keypad: each character in `typed`, the console colour left at `left`.
struct KeypadField {
  int row = 0;
  int column = 0;
  int max_characters = 0;  // one more clears the field and starts it again
  TextAttr typed = colours::kPlain;
  TextAttr left = colours::kPlain;
  bool signed_number = false;  // a leading "-" and one "." allowed
  // Shown in the field at the start: Enter takes it, Backspace edits it, and
  // a character that may start the field replaces it.
  std::string proposed = {};
  // The proposal stands as typed already: keys go on after it.
  bool proposal_typed = false;
};
// The text typed when Enter ends the entry. F10 takes the quit path.
std::string KeypadEntry(const KeypadField& field);

}  // namespace sss
