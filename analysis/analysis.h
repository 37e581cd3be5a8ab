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
NextScreen SelectGames(SeasonState& season, bool from_playoff_entry);
NextScreen RunStoredWeek(SeasonState& season);

}  // namespace sss
