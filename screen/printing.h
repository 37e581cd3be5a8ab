#pragma once
// The printer on the first port: the ready dialog and the printed screen.
#include <cstdint>
#include <string_view>

namespace sss {

std::int16_t PrinterReady(int port);  // -1 ready, 0 not
void PrintScreen(int& port, int page);
// Ordinary printer output: the text, then carriage return and line feed.
void PrinterLine(std::string_view text);
void WaitForPrinter(std::int16_t& print_flag, int row_offset);
void PrintCurrentScreen(int row_offset);
// The Print choice of a screen: waits for the printer (its dialog
// `dialog_offset` rows lower) and prints the screen unless the user cancels.
// True when the screen was printed.
bool PrintWhenReady(int dialog_offset, int print_offset);

}  // namespace sss
