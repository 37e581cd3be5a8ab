#pragma once
// The printer on the first port: the ready dialog and the printed screen.
#include <cstdint>
#include <string_view>

namespace sss {

bool PrinterReady();
// The screen's 25 rows as text lines, up to the first byte the printer refuses.
void PrintScreen();
// Ordinary printer output: the text, then carriage return and line feed.
void PrinterLine(std::string_view text);
// True once the printer is ready; false when the user cancels the dialog that
// waits for it (`row_offset` rows lower).
bool WaitForPrinter(int row_offset);
void PrintCurrentScreen(int row_offset);
// The Print choice of a screen: waits for the printer (its dialog
// `dialog_offset` rows lower) and prints the screen unless the user cancels.
// True when the screen was printed.
bool PrintWhenReady(int dialog_offset, int print_offset);

}  // namespace sss
