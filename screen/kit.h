#pragma once
// The whole text screen kit.
#include "screen/buttons.h"
#include "screen/clock.h"
#include "screen/colours.h"
#include "screen/dialogs.h"
#include "screen/kit_state.h"
#include "screen/primitives.h"
#include "screen/printing.h"
#include "screen/quit.h"
#include "screen/save_failure.h"
#include "screen/services.h"
#include "screen/unsaved_work.h"
