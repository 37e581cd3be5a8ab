#include "platform/terminal/terminal.h"

namespace sss {

std::unique_ptr<Platform> CreateTerminalPlatform(const LaunchOptions&) {
  throw LaunchError("the terminal back end is not ready yet; use --headless");
}

void FinishTerminalPlatform(Platform&) {}

}  // namespace sss
