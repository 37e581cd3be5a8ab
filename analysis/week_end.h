#pragma once
// The end of the week: the games are stored and the plays listed.
#include "forecast/week_slate.h"

namespace sss {

// Game records to store: half the teams still playing (14 in the regular
// season, whatever the week's games).
int StoredGameSlots(const SeasonState& season);

// True after the game that ends the week.
bool LastGameOfWeek(const AnalysisSession& session);

// Stores the week in one commit and shows the end-of-week screen, from which
// the program can only end.
[[noreturn]] void FinishWeek(AnalysisSession& session);

}  // namespace sss
