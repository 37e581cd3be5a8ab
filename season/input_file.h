#pragma once
// A file the user names as a command's input: "-" is standard input.
#include <cstddef>
#include <string>

namespace sss {

// The whole file, when it holds at most `largest` bytes. DataFileError names
// the file as given and the system's reason (a folder, a missing file, a
// read error), or refuses a file larger than any real one (or endless, as
// /dev/zero) without reading it all.
std::string ReadInputFile(const std::string& name, std::size_t largest);

}  // namespace sss
