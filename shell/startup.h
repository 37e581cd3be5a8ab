#pragma once
// From the title screen to the main menu: the checks, the season state, the
// date and week, the vigorish and the previous-year question.
#include <optional>

#include "season/season_lock.h"
#include "season/season_state.h"

namespace sss {

class Platform;

enum class StartUpOutcome { MainMenu, MissingFile };

// Fills the season state and takes the season's lock, which the caller keeps
// until the program ends. A missing data file is reported on screen and
// answered with MissingFile (the program then ends at once); the other
// start-up errors (a season another copy holds among them) and the user's
// quit leave through ProgramEnd.
StartUpOutcome StartUp(Platform& platform, SeasonState& season,
                       std::optional<SeasonLock>& season_lock);

// The vigorish for this week's bets (ChosenVigorish; in week 1 of a new
// season a choice of 0% also clears StoredVigorish, the old season's).
void EnterVigorish(SeasonState& season);
// Whether last season's totals count (IncludePreviousYear, PreviousYearGames).
void AskPreviousYear(SeasonState& season);

}  // namespace sss
