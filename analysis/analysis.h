#pragma once
// Game selection and the stored-week rerun. Each shows its own introduction
// first; Esc there returns to the main menu. Once a game is chosen they never
// return: the week ends on its end-of-week screen and the program quits.
#include "screen/next_screen.h"

namespace sss {

struct SeasonState;

// `from_playoff_entry`: entered straight from play-off statistics entry, which
// leaves its own availability marks in Picker.Offered (only the teams just
// entered are offered).
// Both give NextScreen::SettledWeek, before anything is typed, when the week
// may not be stored (below).
NextScreen SelectGames(SeasonState& season, bool from_playoff_entry);
NextScreen RunStoredWeek(SeasonState& season);

// Once a game of this week's stored games has been settled, storing the week
// again (selected anew, after statistics entry, or run again) would bring
// that game back unsettled, and its bet, pick and points would be counted a
// second time.
bool StoredWeekHasSettledGames(const SeasonState& season);

}  // namespace sss
