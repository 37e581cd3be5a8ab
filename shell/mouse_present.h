#pragma once
// The shell's screens load buttons and test them only with a mouse.
#include "screen/services.h"

namespace sss {

// MousePresent is -1 with a mouse; 1 means the user quit and is never a mouse.
inline bool MouseOn() { return MousePresent == -1; }

}  // namespace sss
