#pragma once
// The folder a season is played in, fixed once when the program starts.
//
// Its path is made absolute then, and every season file is opened through it
// (SeasonFile, ScheduleFile and PreviousSeasonFile take it; FindDataFile
// takes its Path()). The program never changes into the folder, so nothing
// later depends on the process's current folder, which may be removed while
// the program runs: a vanished season folder is then a failure to read or
// write a file like any other.
#include <filesystem>
#include <string>

namespace sss {

class SeasonDirectory {
 public:
  // The folder, made absolute against the current folder (and its links
  // resolved when it exists). Called once at start-up; DataFileError when `folder` is relative and
  // the current folder is gone.
  static SeasonDirectory Resolve(const std::filesystem::path& folder);

  const std::filesystem::path& Path() const { return path_; }
  // The path of the file `name` in the folder (no lookup of other cases:
  // FindDataFile does that).
  std::filesystem::path File(const std::string& name) const { return path_ / name; }

 private:
  explicit SeasonDirectory(std::filesystem::path path) : path_(std::move(path)) {}
  std::filesystem::path path_;
};

}  // namespace sss
