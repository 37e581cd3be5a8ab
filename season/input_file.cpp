/*
 * Reads a named file or standard input whole into memory, up to a limit the caller sets, and turns
 * each system failure into a DataFileError that starts with the name as given. ReadInputFile picks
 * the source, and ReadAtMost does the reading for both.
 */
#include "season/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "season/records.h"

namespace sss {
namespace {

[[noreturn]] void ThrowInputError(const std::string& name, const std::string& reason) {
  throw DataFileError(name + ": " + reason);
}

std::string SizeText(std::size_t bytes) {
  constexpr std::size_t kKilobyte = 1024;
  if (bytes >= kKilobyte * kKilobyte) return std::to_string(bytes / kKilobyte / kKilobyte) + " MB";
  return std::to_string(bytes / kKilobyte) + " KB";
}

std::string ReadAtMost(int fd, const std::string& name, std::size_t largest) {
  std::string bytes;
  char chunk[65536];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got == 0) return bytes;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ThrowInputError(name, std::strerror(errno));
    bytes.append(chunk, static_cast<std::size_t>(got));
    // Tested after each chunk, so an endless input is given up at most one chunk past the limit;
    // exactly `largest` bytes are still accepted.
    if (bytes.size() > largest)
      ThrowInputError(
          name, "larger than " + SizeText(largest) + ", more than such a file ever holds; refused");
  }
}

// Closes the descriptor on every way out, also when ReadAtMost throws. If open fails the
// constructor throws, and the destructor never sees the negative descriptor.
class OpenFile {
 public:
  explicit OpenFile(const std::string& name) : fd_(::open(name.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (fd_ < 0) ThrowInputError(name, std::strerror(errno));
  }
  ~OpenFile() { ::close(fd_); }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::string ReadInputFile(const std::string& name, std::size_t largest) {
  // Standard input is not wrapped in OpenFile, so it stays open afterwards.
  if (name == "-") return ReadAtMost(STDIN_FILENO, name, largest);
  const OpenFile file(name);
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) ThrowInputError(name, std::strerror(errno));
  // Opening a folder for reading succeeds, so it has to be told apart here.
  if (S_ISDIR(status.st_mode)) ThrowInputError(name, std::strerror(EISDIR));
  return ReadAtMost(file.get(), name, largest);
}

}  // namespace sss
