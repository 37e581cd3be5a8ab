#pragma once
// The Yes/No selector and number entry on the on-screen keypad.
#include <cstdint>
#include <string>

namespace sss {

// -1 Yes, 0 No. F10 sets MousePresent to 1 and returns.
void AskYesNo(std::int16_t& answer);
void DrawKeypad();
// width is set to -1 when the user pressed F10. signed_mode 1 allows a
// leading "-" and one ".".
void KeypadEntry(std::string& text, int& length, float& width, int row, int start_column,
                 float foreground, int background, int signed_mode);

}  // namespace sss
