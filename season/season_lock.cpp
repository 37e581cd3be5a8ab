#include "season/season_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace sss {
namespace {

namespace fs = std::filesystem;

// The folder of the regular file a linked FOOTBALL.DAT finally reaches;
// empty when it is not a link or reaches nothing (a commit then fails and
// says why).
fs::path LinkTargetFolder(const fs::path& data_file) {
  struct stat status {};
  if (::lstat(data_file.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return {};
  char* resolved = ::realpath(data_file.c_str(), nullptr);
  if (resolved == nullptr) return {};
  const fs::path target(resolved);
  std::free(resolved);
  return target.parent_path();
}

// The folder as the user will recognise it: absolute, without "." parts.
std::string FolderName(const fs::path& folder) {
  std::error_code error;
  const fs::path absolute = fs::absolute(folder, error);
  fs::path name = (error ? folder : absolute).lexically_normal();
  if (name.filename().empty() && name.has_parent_path()) name = name.parent_path();
  return name.string();
}

bool SameFolder(int descriptor, const struct stat& folder) {
  struct stat held {};
  return ::fstat(descriptor, &held) == 0 && held.st_dev == folder.st_dev &&
         held.st_ino == folder.st_ino;
}

}  // namespace

SeasonLock::SeasonLock(const fs::path& folder) {
  LockFolder(folder);
  if (!Held()) return;
  const fs::path data_file = FindDataFile(folder, kSeasonFileName).path;
  const fs::path target_folder = LinkTargetFolder(data_file);
  if (!target_folder.empty()) LockFolder(target_folder);
  if (failure_.empty()) LockDataFile(folder, data_file);
  if (!failure_.empty()) Release();
}

void SeasonLock::LockFolder(const fs::path& folder) {
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return Fail(folder, errno);
  struct stat status {};
  ::fstat(descriptor, &status);
  // A link into the season's own folder: that folder is already held.
  for (int held : descriptors_) {
    if (SameFolder(held, status)) {
      ::close(descriptor);
      return;
    }
  }
  TakeLock(descriptor, folder);
}

// The file's own lock reaches every hard link to it. A folder without the
// file (one being made) has none to take.
void SeasonLock::LockDataFile(const fs::path& folder, const fs::path& data_file) {
  const int descriptor = ::open(data_file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (descriptor >= 0) TakeLock(descriptor, folder);
}

void SeasonLock::TakeLock(int descriptor, const fs::path& folder) {
  while (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const int error = errno;
    ::close(descriptor);
    return Fail(folder, error);
  }
  descriptors_.push_back(descriptor);
}

void SeasonLock::Fail(const fs::path& folder, int error) {
  folder_ = FolderName(folder);
  in_use_ = error == EWOULDBLOCK;
  failure_ = folder_ + (in_use_ ? " is in use by another copy of sss or sss-data"
                                : ": cannot be locked: " + std::string(std::strerror(error)));
}

void SeasonLock::Release() {
  // Closing the last descriptor of the open folder drops its lock.
  for (int descriptor : descriptors_) ::close(descriptor);
  descriptors_.clear();
}

SeasonLock::~SeasonLock() { Release(); }

SeasonLock::SeasonLock(SeasonLock&& other) noexcept
    : descriptors_(std::exchange(other.descriptors_, {})),
      failure_(std::move(other.failure_)),
      folder_(std::move(other.folder_)),
      in_use_(other.in_use_) {}

SeasonLock& SeasonLock::operator=(SeasonLock&& other) noexcept {
  if (this != &other) {
    Release();
    descriptors_ = std::exchange(other.descriptors_, {});
    failure_ = std::move(other.failure_);
    folder_ = std::move(other.folder_);
    in_use_ = other.in_use_;
  }
  return *this;
}

SeasonLock LockSeasonOrThrow(const fs::path& folder) {
  SeasonLock lock(folder);
  if (!lock.Held()) throw SeasonInUse(lock.Failure());
  return lock;
}

}  // namespace sss
