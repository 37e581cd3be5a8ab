#pragma once
// The machine on a real terminal: raw keyboard input, ANSI output, the sound
// card or the bell, and a printer file or spooler command.
#include <memory>

#include "platform/launch.h"

namespace sss {

// Takes the terminal over (throws LaunchError when standard input or output
// is not a terminal).
std::unique_ptr<Platform> CreateTerminalPlatform(const LaunchOptions& options);
// Gives the terminal back with the last picture left readable.
void FinishTerminalPlatform(Platform& platform);

}  // namespace sss
