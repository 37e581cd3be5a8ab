#pragma once
// Small screen helpers the game analysis screens share.
#include <string>

#include "forecast/week_slate.h"
#include "screen/buttons.h"

namespace sss {

// Nearest whole number, ties to even (how a real becomes an integer); 0 for
// one beyond 32 bits, which only a damaged file holds.
long RoundHalfEven(double value);

// The key just typed or, with a mouse, the key of the button of the main
// table pressed now ("" when neither). F10 and the Quit cap flash the Quit
// cap and take the quit path.
KeyString ReadChoiceKey(int button_count, const CapFlash& quit_cap);

// The letter in either case.
bool IsLetterKey(const KeyString& key, char upper);

// Whether a flashed key cap gets its colour back after the wait (not done
// when the screen changes next).
enum class AfterFlash { RestoreCap, LeaveCapPressed };

// A bottom-row key cap highlighted for `ticks`.
CapFlash PressedCap(const Button& cap, int ticks, AfterFlash after);
void FlashCap(const Button& cap, int ticks, AfterFlash after);

// A name in its team box on row 22, black on light grey: the visitor's
// centred on column 22, the home team's on column 57.
void ShowVisitorName(const std::string& name);
void ShowHomeName(const std::string& name);

// The game's title box and team boxes on a cleared screen, the names in them.
// The screen is cleared in the console colour as it stands.
void DrawGameFrames(const AnalysisSession& session);

}  // namespace sss
