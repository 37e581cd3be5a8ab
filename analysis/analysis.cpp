/*
 * Both entry points return the main menu at once and touch no season data.
 */
#include "analysis/analysis.h"

namespace sss {

NextScreen SelectGames(SeasonState&, bool) { return NextScreen::MainMenu; }
NextScreen RunStoredWeek(SeasonState&) { return NextScreen::MainMenu; }

}  // namespace sss
