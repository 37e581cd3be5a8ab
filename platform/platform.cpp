#include "platform/platform.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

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

bool CurrentFolderWritable(const std::string& probe_name) {
  if (probe_name.empty()) return false;
  int fd = open(probe_name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool closed = close(fd) == 0;
  bool removed = unlink(probe_name.c_str()) == 0;
  return closed && removed;
}

}  // namespace sss
