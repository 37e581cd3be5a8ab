#include "screen/quit.h"

namespace sss {

void QuitPath() { throw ProgramEnd{0, true}; }

void ErrorShutdown() { throw ProgramEnd{1, false}; }

}  // namespace sss
