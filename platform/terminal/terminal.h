#pragma once
// The machine on a real terminal: raw keyboard input, ANSI output, the sound
// card or the bell, and a printer file or spooler command.
#include <memory>

#include "platform/launch.h"

namespace sss {

// Refuses (LaunchError) to run without a terminal on standard input and
// output, or on one that cannot place the cursor (TERM=dumb). Checked before
// anything is made for the run.
void RequireUsableTerminal();

// Takes the terminal over (throws LaunchError as RequireUsableTerminal does).
std::unique_ptr<Platform> CreateTerminalPlatform(const LaunchOptions& options);
// Gives the terminal back with the last picture left readable.
void FinishTerminalPlatform(Platform& platform);

}  // namespace sss
