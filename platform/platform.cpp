#include "platform/platform.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace sss {
namespace {

constexpr std::size_t kLongestFileName = 64;

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool HasWildcards(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

// The folder part ("." when there is none) and the last component.
std::pair<std::string, std::string> SplitFolder(const std::string& name) {
  auto slash = name.rfind('/');
  if (slash == std::string::npos) return {".", name};
  return {slash == 0 ? "/" : name.substr(0, slash), name.substr(slash + 1)};
}

bool AnyRegularFileMatches(const std::string& name) {
  auto [folder, pattern] = SplitFolder(name);
  if (pattern.empty()) return false;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return false;
  bool found = false;
  while (!found) {
    const dirent* entry = readdir(dir);
    if (entry == nullptr) break;
    found = fnmatch(pattern.c_str(), entry->d_name, 0) == 0 &&
            IsRegularFile(folder + "/" + entry->d_name);
  }
  closedir(dir);
  return found;
}

}  // namespace

void Platform::ReplaceKeys(const std::vector<std::string>& keys) {
  keys_.clear();
  for (const std::string& key : keys) QueueKey(key);
}

void Platform::PutKeysBack(const std::vector<std::string>& keys) {
  std::vector<std::string> queued(keys);
  queued.insert(queued.end(), keys_.begin(), keys_.end());
  ReplaceKeys(queued);
}

int Platform::TicksToTimedChange() const {
  if (timed_wait_) return 1;
  if (!tick_handler_) return 0;
  return ticks_to_change_ ? std::max(1, ticks_to_change_()) : 1;
}

void Platform::QueueKey(std::string key) {
  if (keys_.size() < kKeyQueueCapacity) keys_.push_back(std::move(key));
}

std::string Platform::PopKey() {
  if (keys_.empty()) return "";
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

bool FileExistsInFolder(const std::string& name) {
  if (name.empty() || name.size() > kLongestFileName) return false;
  if (HasWildcards(name)) return AnyRegularFileMatches(name);
  return IsRegularFile(name);
}

namespace {

// Where the file system has them, the probe is an unnamed file, which nothing
// can leave behind; elsewhere a new file of a name of the program's own,
// which start-up clears as it clears a commit's temporaries.
int CreateOwnProbe(const std::string& probe_path, const std::string& fallback_pattern,
                   std::string& name) {
  const std::string folder = SplitFolder(probe_path).first;
  const int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return fd;
  name = folder + "/" + fallback_pattern;
  return mkstemp(name.data());  // exclusive, mode 0600: never a file that was there
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

bool FolderWritable(const std::string& probe_path, const std::string& fallback_pattern) {
  if (probe_path.empty()) return false;
  std::string name;
  const int fd = CreateOwnProbe(probe_path, fallback_pattern, name);
  if (fd < 0) return false;
  struct stat created {};
  const bool known = fstat(fd, &created) == 0;
  const bool closed = close(fd) == 0;
  if (name.empty()) return closed;
  // Only the file made here is deleted, even if the name changed hands.
  struct stat now {};
  const bool ours = known && lstat(name.c_str(), &now) == 0 && SameFile(created, now);
  const bool removed = ours && unlink(name.c_str()) == 0;
  return closed && removed;
}

}  // namespace sss
