#pragma once
// A save that fails keeps what was typed: the reason is shown over the
// screen, and the user may make room and try again, or quit.
namespace sss {

class SeasonFile;

// Commits the file. When the write fails (a full disk, an I/O error) a box
// over the middle of the screen names the reason and waits: R, Enter or its
// box tries again with the same changes; F10 or its box gives up, and the
// failure goes on to end the run as before (DataFileError). Until then
// nothing is dropped, and FOOTBALL.DAT stays its old image. On return the
// screen, the cursor and the console colour are as they were.
void CommitOrTryAgain(SeasonFile& file);

}  // namespace sss
