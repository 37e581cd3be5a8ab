#include "season/output_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

#include "season/records.h"

namespace sss {
namespace {

bool standard_output_closed = false;

[[noreturn]] void ThrowFileError(const std::filesystem::path& path, const std::string& reason) {
  throw DataFileError(path.string() + ": " + reason);
}

// 0 when every byte was written, else the error number.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    if (written == 0) return EIO;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

bool IsStream(mode_t mode) { return S_ISCHR(mode) || S_ISFIFO(mode); }

constexpr const char* kFifoWithoutReader = "a FIFO that no program reads";

// The file is opened as it is (no creation, no truncation) and written only
// if it is still a device or a FIFO once open. It is opened without
// blocking, so that a FIFO nobody reads is refused rather than waited on for
// ever; the writes then block as usual.
void WriteIntoStream(const std::filesystem::path& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0 && errno == ENXIO) ThrowFileError(path, kFifoWithoutReader);
  if (fd < 0) ThrowFileError(path, std::strerror(errno));
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  struct stat opened {};
  int error = ::fstat(fd, &opened) != 0 ? errno : 0;
  const bool changed = error == 0 && !IsStream(opened.st_mode);
  if (error == 0 && !changed) error = WriteAll(fd, bytes);
  if (::close(fd) != 0 && error == 0) error = errno;
  if (changed) ThrowFileError(path, "changed while it was opened; left as it is");
  if (error != 0) ThrowFileError(path, std::strerror(error));
}

// The commit's messages name the file alone, as the program's screens show
// them; here the path is named as the user gave it.
void ReplaceAtomically(const std::filesystem::path& path, std::string_view bytes) {
  try {
    WriteFileAtomically(path, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  } catch (const DataFileError& error) {
    const std::string message = error.what();
    const std::string named = path.filename().string() + ": ";
    ThrowFileError(path, message.rfind(named, 0) == 0 ? message.substr(named.size()) : message);
  }
}

}  // namespace

void WriteOutputFile(const std::filesystem::path& path, std::string_view bytes) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    if (errno != ENOENT) ThrowFileError(path, std::strerror(errno));
    return ReplaceAtomically(path, bytes);
  }
  if (S_ISREG(status.st_mode)) return ReplaceAtomically(path, bytes);
  if (IsStream(status.st_mode)) return WriteIntoStream(path, bytes);
  if (S_ISDIR(status.st_mode)) ThrowFileError(path, std::strerror(EISDIR));
  ThrowFileError(path, "not a regular file, a character device or a FIFO; left as it is");
}

void HoldClosedStandardOutput() {
  if (::fcntl(STDOUT_FILENO, F_GETFD) >= 0 || errno != EBADF) return;
  standard_output_closed = true;
  const int fd = ::open("/dev/null", O_WRONLY);
  if (fd >= 0 && fd != STDOUT_FILENO) {
    ::dup2(fd, STDOUT_FILENO);
    ::close(fd);
  }
}

std::string WriteStandardOutput(std::string_view text) {
  if (standard_output_closed) return std::strerror(EBADF);
  const int error = WriteAll(STDOUT_FILENO, text);
  if (error == EPIPE) {
    std::signal(SIGPIPE, SIG_DFL);
    std::raise(SIGPIPE);
  }
  return error == 0 ? "" : std::strerror(error);
}

}  // namespace sss
