/*
 * Settles which folder a run plays in and builds one from the shipped files when the user has
 * none. ChooseSeasonFolder tries the named folder, then the current one, then the user's own, and
 * creates files only in that last case. MakeSeasonFolder does its refusing and its reading of
 * shipped bytes before it touches the disk, then creates the folder, locks it, looks again and
 * writes. Failures to find, make or lock a folder reach the caller as exceptions, while the plain
 * "does it hold" questions use error codes and answer false.
 */
#include "season/season_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include "season/records.h"
#include "season/season_lock.h"

#ifndef SSS_SHARED_FROM_BIN
#define SSS_SHARED_FROM_BIN "../share/games/sunday-spread-sage"
#endif

namespace sss {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSeasonFolderName = "sunday-spread-sage";

// FOOTBALL.DAT last: a folder without it is not yet a season folder.
constexpr std::array<const char*, 3> kShippedNames = {kScheduleFileName, kPreviousSeasonFileName,
                                                      kSeasonFileName};

// Asks the kernel for the running program's path, so the answer depends neither on the current
// folder nor on how the program was started.
fs::path ProgramFolder() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) throw DataFileError("cannot find the program's own folder: " + error.message());
  return program.parent_path();
}

// Tests the exact names as shipped, unlike HoldsDataFile, which accepts other cases. With an error
// code, a missing or unreadable folder counts as not holding them.
bool HoldsAllSeasonFiles(const fs::path& folder) {
  std::error_code error;
  return std::all_of(kShippedNames.begin(), kShippedNames.end(),
                     [&](const char* name) { return fs::is_regular_file(folder / name, error); });
}

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
  // The sizes are compared first because this form of std::equal would read past the end of a
  // shorter b.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // toupper is undefined for negative values, which a plain char above 127 can be.
           return std::toupper(static_cast<unsigned char>(x)) ==
                  std::toupper(static_cast<unsigned char>(y));
         });
}

bool IsSeasonFileName(const std::string& name) {
  return std::any_of(kShippedNames.begin(), kShippedNames.end(), [&](const char* season_name) {
    return SameNameIgnoringCase(name, season_name);
  });
}

std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? "" : value;
}

// Makes the folder and its missing parents readable by the user alone, as
// the XDG base-directory rules ask of the folders under XDG_DATA_HOME.
void MakePrivateFolders(const fs::path& folder) {
  std::error_code error;
  // The recursion stops at the first ancestor that exists, or at the empty parent of a relative
  // path; folders are then made from the outside in.
  if (folder.empty() || fs::exists(folder, error)) return;
  MakePrivateFolders(folder.parent_path());
  // EEXIST is accepted because another process may make the same folder between the check above
  // and this call.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    throw DataFileError(folder.string() + ": " + std::strerror(errno));
}

}  // namespace

fs::path ShippedSeasonFolder() {
  const fs::path program_folder = ProgramFolder();
  // Collapses the ".." by text alone: /usr/bin with the default setting becomes
  // /usr/share/games/sunday-spread-sage.
  const fs::path installed = (program_folder / SSS_SHARED_FROM_BIN).lexically_normal();
  if (HoldsAllSeasonFiles(installed)) return installed;
  const fs::path build_tree = program_folder / "season";
  if (HoldsAllSeasonFiles(build_tree)) return build_tree;
  throw DataFileError("the shipped season files are in neither " + installed.string() + " nor " +
                      build_tree.string());
}

// HOME, else the home folder the password database gives the user (as a
// login shell would set HOME); empty when neither names one.
std::string HomeFolder() {
  std::string home = EnvironmentValue("HOME");
  if (!home.empty()) return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // getpwuid_r also returns 0 when the user has no entry, so found must be tested as well. The
  // strings of the entry lie in buffer, hence the copy into home before it goes away.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir)
    home = found->pw_dir;
  return home;
}

fs::path UserSeasonFolder() {
  const fs::path data_home = EnvironmentValue("XDG_DATA_HOME");
  // An unset or empty variable gives an empty path, which is not absolute, so it falls through to
  // HOME just as a relative one does.
  if (data_home.is_absolute()) return data_home / kSeasonFolderName;
  const std::string home = HomeFolder();
  if (home.empty())
    throw DataFileError(
        "neither XDG_DATA_HOME nor HOME is set, and the password database gives no home folder, "
        "to find the user's season folder");
  return fs::path(home) / ".local" / "share" / kSeasonFolderName;
}

bool HoldsDataFile(const fs::path& folder, const std::string& name) {
  const DataFileLookup lookup = FindDataFile(folder, name);
  std::error_code error;
  // symlink_status looks at the link itself, so a dangling link is seen. An ambiguous lookup
  // counts as held too.
  return lookup.Ambiguous() || fs::exists(fs::symlink_status(lookup.path, error));
}

std::vector<std::string> MakeSeasonFolder(const fs::path& folder) {
  // This early look refuses before any folder is made; the one under the lock below is the one
  // that decides.
  if (HoldsDataFile(folder, kSeasonFileName))
    throw DataFileError(folder.string() + " already holds a FOOTBALL.DAT; it is left as it is");
  const fs::path shipped = ShippedSeasonFolder();
  std::vector<std::string> missing;
  std::vector<std::vector<std::uint8_t>> files;
  // Everything is read into memory before the folder is created, so an unreadable shipped file
  // leaves nothing half made. Entry i of files belongs to entry i of missing.
  for (const char* name : kShippedNames) {
    if (HoldsDataFile(folder, name)) continue;
    try {
      files.push_back(ReadFileBytes(shipped / name));
    } catch (const DataFileError& failure) {
      throw DataFileError(std::string("the shipped ") + failure.what() + " (" + shipped.string() +
                          ")");
    }
    missing.emplace_back(name);
  }
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) throw DataFileError(folder.string() + ": " + error.message());
  // Under the lock, so that a season another program is making or playing
  // is never overwritten.
  const SeasonLock lock = LockSeasonOrThrow(folder);
  RemoveLeftTemporaries(folder, lock);
  // Another program may have finished a season here between the first look and the taking of the
  // lock.
  if (HoldsDataFile(folder, kSeasonFileName))
    throw DataFileError(folder.string() + " already holds a FOOTBALL.DAT; it is left as it is");
  // Writes follow the order of kShippedNames. If one fails, FOOTBALL.DAT is not there yet, and a
  // later call can still fill the gaps.
  for (std::size_t i = 0; i < files.size(); ++i) WriteFileAtomically(folder / missing[i], files[i]);
  return missing;
}

bool HoldsAnySeasonFile(const fs::path& folder) {
  std::error_code error;
  // increment(error) is used because ++ could throw; a folder that cannot be opened simply yields
  // no entries.
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error))
    if (IsSeasonFileName(entry->path().filename().string())) return true;
  return false;
}

ChosenSeasonFolder ChooseSeasonFolder(const std::optional<fs::path>& named) {
  if (named) return {*named, ""};
  if (HoldsAnySeasonFile(".")) return {".", ""};
  const fs::path user = UserSeasonFolder();
  if (HoldsAnySeasonFile(user))
    return {user, "no season files here; using the season folder " + user.string()};
  // Must come before MakeSeasonFolder, whose create_directories would give new folders the default
  // permissions instead of 0700.
  MakePrivateFolders(user);
  MakeSeasonFolder(user);
  return {user, "no season files here; made the season folder " + user.string() +
                    " from the shipped files"};
}

}  // namespace sss
