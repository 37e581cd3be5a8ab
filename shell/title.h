#pragma once
// The opening screen: product title, notice line, tune and last season's final.
#include <string_view>

namespace sss {

// True when the command tail ends in "/S" (any case): start without the tune.
bool SilentStart(std::string_view command_tail);

// Draws the title screen, plays the tune unless silenced, waits, and leaves
// the keyboard empty so that keys pressed meanwhile answer nothing later.
void ShowTitleScreen(std::string_view command_tail);

}  // namespace sss
