#pragma once
// Where season folders come from: the shipped season files a new folder is
// made of, the user's own season folder, and the folder a run plays in.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sss {

// The folder holding the shipped season files: the installed share folder
// beside the program's own bin folder, or the build's season/ beside a
// program run from the build tree. DataFileError names both places when
// neither holds the three files.
std::filesystem::path ShippedSeasonFolder();

// $XDG_DATA_HOME/sunday-spread-sage, or ~/.local/share/sunday-spread-sage
// when XDG_DATA_HOME is unset, empty or not an absolute path. DataFileError
// when neither that nor HOME is set.
std::filesystem::path UserSeasonFolder();

// Makes `folder` (and its parents) a new season folder from the shipped
// files, and answers the names it made: a season file already there (in any
// case of its name) is kept. Refuses (DataFileError) a folder that already
// holds a FOOTBALL.DAT under any case: a season is never overwritten nor
// hidden.
std::vector<std::string> MakeSeasonFolder(const std::filesystem::path& folder);

// Whether the folder holds the data file `name` under any case of it (a link
// to nothing counts: a new file must not take its place).
bool HoldsDataFile(const std::filesystem::path& folder, const std::string& name);

// Whether the folder holds any of the three season files under any case of
// their names (a copy from a FAT medium may read football.dat).
bool HoldsAnySeasonFile(const std::filesystem::path& folder);

struct ChosenSeasonFolder {
  std::filesystem::path folder;
  std::string notice;  // what to tell the user before the screen starts; empty: nothing
};

// The folder a run of sss plays in: the one named by --dir, else the current
// folder when it holds any season file (a folder missing some of them is
// reported by start-up), else the user's season folder, made from the
// shipped files the first time.
ChosenSeasonFolder ChooseSeasonFolder(const std::optional<std::filesystem::path>& named);

}  // namespace sss
