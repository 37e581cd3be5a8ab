#pragma once
// One writer per season folder.
//
// A program that may write a season holds its lock from before its first
// write (or its first look at what earlier writers left behind) until it has
// written for the last time; a second writer is refused at once, it never
// waits. Reading needs no lock.
//
// The lock is an advisory flock() on the season folder itself, opened
// read-only: the kernel drops it when the holder dies however it dies (a
// kill -9 never leaves the season locked), it survives the rename that
// replaces FOOTBALL.DAT, and it leaves no file behind. When FOOTBALL.DAT is
// a link, the folder of the file it reaches is locked too, so that two
// season folders linking one file are one season; and FOOTBALL.DAT itself is
// locked, so that two folders holding hard links to one file are one season.
//
//   SeasonLock lock(folder);
//   if (!lock.Held()) { report lock.Failure(); write nothing; }
//
// or, where a failure is a DataFileError anyway:
//
//   const SeasonLock lock = LockSeasonOrThrow(folder);
#include <filesystem>
#include <string>
#include <vector>

#include "season/records.h"

namespace sss {

// Another program holds the season, or its folder cannot be locked.
struct SeasonInUse : DataFileError {
  using DataFileError::DataFileError;
};

class SeasonLock {
 public:
  // Tries at once to lock the season in `folder` (its FOOTBALL.DAT under
  // any case of the name, as FindDataFile finds it, missing or not).
  explicit SeasonLock(const std::filesystem::path& folder);
  ~SeasonLock();
  SeasonLock(SeasonLock&& other) noexcept;
  SeasonLock& operator=(SeasonLock&& other) noexcept;
  SeasonLock(const SeasonLock&) = delete;
  SeasonLock& operator=(const SeasonLock&) = delete;

  bool Held() const { return !descriptors_.empty(); }
  // Not held: one line naming the folder and why, e.g. "/home/ann/season is
  // in use by another copy of sss or sss-data". Empty while held.
  const std::string& Failure() const { return failure_; }
  // Not held because another program holds it (not for a system's reason).
  bool InUse() const { return in_use_; }
  // The folder that could not be locked (absolute); empty while held.
  const std::string& Folder() const { return folder_; }

 private:
  void Release();
  void LockFolder(const std::filesystem::path& folder);
  void LockDataFile(const std::filesystem::path& folder, const std::filesystem::path& data_file);
  void TakeLock(int descriptor, const std::filesystem::path& folder);
  void Fail(const std::filesystem::path& folder, int error);

  std::vector<int> descriptors_;  // one open folder per locked folder
  std::string failure_;
  std::string folder_;
  bool in_use_ = false;
};

// The lock held, or SeasonInUse carrying its Failure().
SeasonLock LockSeasonOrThrow(const std::filesystem::path& folder);

}  // namespace sss
