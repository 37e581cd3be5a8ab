#pragma once
// Where a command's output goes: standard output, or a file the user named.
//
// A named file that is a regular file (or a new name) is replaced as a whole,
// atomically, as the data files are; a character device or a FIFO (a
// terminal, /dev/null, a pipe made with mkfifo) is written straight into, so
// that it stays what it is, and a FIFO that no program reads is refused
// rather than waited on; anything else is refused. Every failure throws
// DataFileError naming the whole path and the system's reason.
#include <filesystem>
#include <string>
#include <string_view>

namespace sss {

void WriteOutputFile(const std::filesystem::path& path, std::string_view bytes);

// To be called first in main: a standard output that was closed (`>&-`) is
// held on /dev/null, so that no file opened later takes its number, and is
// still reported as closed when written.
void HoldClosedStandardOutput();

// Writes the text to standard output and answers "" once it got there, else
// the system's reason ("No space left on device"). A reader that went away
// (a closed pipe) ends the process quietly, as SIGPIPE does.
std::string WriteStandardOutput(std::string_view text);

}  // namespace sss
