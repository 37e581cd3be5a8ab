#include "screen/quit.h"

#include "screen/services.h"

namespace sss {

void QuitPath() { throw ProgramEnd{0, true}; }

void ErrorShutdown() { throw ProgramEnd{1, false}; }

void QuitIfRequested() {
  if (MousePresent == 1) QuitPath();
}

}  // namespace sss
