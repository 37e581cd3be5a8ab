#pragma once
// A save that fails keeps what was typed: the reason is shown over the
// screen, and the user may make room and try again, or quit. A season file
// that cannot be read (the folder removed, a disk fault) is met the same way.
#include <functional>
#include <optional>
#include <utility>

#include "season/season_directory.h"

namespace sss {

class SeasonFile;

// Runs the read or write; while it fails with DataFileError, the box below
// names the reason and R runs it again. F10 gives up: the failure goes on.
void TryAgainOnFailure(const std::function<void()>& action);

// One of the season files (SeasonFile, ScheduleFile, PreviousSeasonFile)
// read from the folder, through the try-again box when it cannot be.
template <class File>
File OpenOrTryAgain(const SeasonDirectory& folder) {
  std::optional<File> file;
  TryAgainOnFailure([&] { file.emplace(folder); });
  return std::move(*file);
}

// Commits the file. When the write fails (a full disk, an I/O error) a box
// over the middle of the screen names the reason and waits: R, Enter or its
// box tries again with the same changes; F10 or its box gives up, and the
// failure goes on to end the run as before (DataFileError). Until then
// nothing is dropped, and FOOTBALL.DAT stays its old image. On return the
// screen, the cursor and the console colour are as they were.
void CommitOrTryAgain(SeasonFile& file);

}  // namespace sss
