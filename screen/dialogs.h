#pragma once
// The Yes/No selector and number entry on the on-screen keypad.
#include <cstdint>
#include <string>

namespace sss {

// True for Yes. F10 takes the quit path.
bool AskYesNo();
void DrawKeypad();
// F10 takes the quit path. signed_mode 1 allows a leading "-" and one ".".
void KeypadEntry(std::string& text, int& length, float& width, int row, int start_column,
                 float foreground, int background, int signed_mode);

}  // namespace sss
