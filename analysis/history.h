#pragma once
// The previous season's meetings of two teams, in a window over the
// analysis screen.
#include "season/season_directory.h"
#include "season/teams.h"

namespace sss {

// Shows the window until a key or its close box, then restores the screen.
void ShowHeadToHead(const SeasonDirectory& folder, TeamIndex visitor, TeamIndex home);

}  // namespace sss
