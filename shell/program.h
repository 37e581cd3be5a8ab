#pragma once
// The program from its start-up to its end.
#include <vector>

#include "season/real_season.h"
#include "season/season_directory.h"

namespace sss {

class Platform;

struct ProgramOptions {
  bool replay = false;                     // --replay
  std::vector<RealSeasonGame> real_games;  // what --replay plays
};

// Runs start-up, the menus and the sections on the platform with the season
// of `folder`; returns the exit status (0 after the quit path or a
// switched-off machine, 1 after a start-up error or a data-file failure).
int RunProgram(Platform& platform, const SeasonDirectory& folder,
               const ProgramOptions& options = {});

}  // namespace sss
