// The season folder as users keep it: FOOTBALL.DAT linked in from elsewhere,
// names in lower case from FAT media, and what killed commits leave behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "season/records.h"
#include "season/season_build.h"
#include "season/season_lock.h"
#include "tests/season/temp_folder.h"

namespace sss {
namespace {

namespace fs = std::filesystem;
using sss::testing::TempFolder;
using Bytes = std::vector<std::uint8_t>;

// Marks game 1, commits, and returns the image held in memory, so that a caller can compare it
// with the bytes that reached the disk.
Bytes CommittedWithMark(const fs::path& folder, char mark) {
  SeasonFile file(folder);
  file.WriteResultMark(1, mark);
  file.Commit();
  return file.Bytes();
}

TEST(LinkedSeasonFile, CommitReplacesTheLinkedFileAndKeepsTheLink) {
  TempFolder season, elsewhere;
  elsewhere.WriteBytes("season-92.dat", BuildFreshSeasonImage());
  fs::create_symlink(elsewhere.File("season-92.dat"), season.File(kSeasonFileName));
  const Bytes committed = CommittedWithMark(season.Path(), 'W');
  EXPECT_TRUE(fs::is_symlink(season.File(kSeasonFileName)));
  EXPECT_EQ(elsewhere.Bytes("season-92.dat"), committed);
  // Without this the comparison above would also pass for a commit that wrote nothing, since the
  // target started out as the fresh image.
  EXPECT_NE(committed, BuildFreshSeasonImage());
  // Names is compared as a whole, so these two lines also show that no temporary file stays behind
  // on either side of the link.
  EXPECT_EQ(season.Names(), std::vector<std::string>{kSeasonFileName});
  EXPECT_EQ(elsewhere.Names(), std::vector<std::string>{"season-92.dat"});
}

TEST(LinkedSeasonFile, LinkToNothingOrToAFolderFailsTheCommit) {
  TempFolder season, elsewhere;
  fs::create_directory(elsewhere.File("folder"));
  const struct {
    const char* name;
    const char* target;
    const char* reason;
  } cases[] = {
      {"dangling", "gone.dat", "No such file or directory"},
      {"folder", "folder", "the link does not point to a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The season is loaded from a plain file and the bad link is put in its place only afterwards,
    // so the fault has to come from Commit and not from loading.
    season.WriteBytes(kSeasonFileName, BuildFreshSeasonImage());
    SeasonFile loaded(season.Path());
    fs::remove(season.File(kSeasonFileName));
    fs::create_symlink(elsewhere.File(c.target), season.File(kSeasonFileName));
    loaded.WriteResultMark(1, 'W');
    try {
      loaded.Commit();
      // ADD_FAILURE lets the loop go on, where FAIL would return and skip the cleanup and the
      // remaining case.
      ADD_FAILURE() << "the commit reported success";
    } catch (const DataFileError& error) {
      EXPECT_EQ(std::string(error.what()), std::string("FOOTBALL.DAT: ") + c.reason);
    }
    EXPECT_TRUE(fs::is_symlink(season.File(kSeasonFileName)));
    // The folder is still alone here, so the commit neither created the missing target gone.dat
    // nor left a temporary file.
    EXPECT_EQ(elsewhere.Names(), std::vector<std::string>{"folder"});
    // Clears the name so that the next case can begin with a plain file again.
    fs::remove(season.File(kSeasonFileName));
  }
}

// Needs a file system that tells upper case from lower, as does the next test; elsewhere
// football.dat and FOOTBALL.DAT would be one file.
TEST(DataFileNames, OneOtherCaseIsUsedUnderItsOwnName) {
  TempFolder season;
  season.WriteBytes("football.dat", BuildFreshSeasonImage());
  season.WriteBytes("Schedule.92", sss::testing::ShippedBytes(kScheduleFileName));
  EXPECT_EQ(FindDataFile(season.Path(), kSeasonFileName).path, season.File("football.dat"));
  EXPECT_EQ(ScheduleFile(season.Path()).ReadWeekDates()[0], 920906);
  const Bytes committed = CommittedWithMark(season.Path(), 'L');
  EXPECT_EQ(season.Bytes("football.dat"), committed);
  // A commit that made FOOTBALL.DAT beside football.dat would leave two season files, and the
  // exact name would win the next lookup.
  EXPECT_FALSE(fs::exists(season.File(kSeasonFileName)));
}

TEST(DataFileNames, ExactNameWinsAndTwoOtherCasesAreAmbiguous) {
  TempFolder season;
  season.WriteBytes("football.dat", {1});
  season.WriteBytes("Football.Dat", {2});
  const DataFileLookup ambiguous = FindDataFile(season.Path(), kSeasonFileName);
  EXPECT_TRUE(ambiguous.Ambiguous());
  // The names are expected in byte order, where 'F' comes before 'f'.
  EXPECT_EQ(ambiguous.other_cases, (std::vector<std::string>{"Football.Dat", "football.dat"}));
  // An ambiguous lookup picks neither candidate; its path is the exact name, although no such file
  // exists yet.
  EXPECT_EQ(ambiguous.path, season.File(kSeasonFileName));
  // The exact name settles the matter even though both other spellings are still in the folder.
  season.WriteBytes(kSeasonFileName, {3});
  const DataFileLookup exact = FindDataFile(season.Path(), kSeasonFileName);
  EXPECT_FALSE(exact.Ambiguous());
  EXPECT_EQ(exact.path, season.File(kSeasonFileName));
}

TEST(StaleCommitFiles, OnlyTheCommitsOwnTemporariesGo) {
  TempFolder season, elsewhere;
  season.WriteBytes(kSeasonFileName, BuildFreshSeasonImage());
  elsewhere.WriteBytes("kept", {7});
  const std::function<void(const fs::path&)> regular = [](const fs::path& p) {
    std::ofstream(p) << "x";
  };
  // A name goes when it is a dot, the data file's name, ".sss-temp-" and exactly six letters or
  // digits, and the entry is a regular file. The cases that stay each miss one part of this: five
  // or seven characters, a '-' among the six, no leading dot, another file's name, a folder, a
  // link.
  const struct {
    std::string name;
    std::function<void(const fs::path&)> make;
    bool removed;
  } cases[] = {
      {".FOOTBALL.DAT.sss-temp-Ab12Cd", regular, true},
      {".FOOTBALL.DAT.sss-temp-zzzzzz", regular, true},
      // A user's own files, even of the shape earlier temporaries had.
      {".FOOTBALL.DAT.Ab12Cd", regular, false},
      {".FOOTBALL.DAT.backup", regular, false},
      {".FOOTBALL.DAT.sss-temp-Ab12C", regular, false},
      {".FOOTBALL.DAT.sss-temp-Ab12Cd7", regular, false},
      {".FOOTBALL.DAT.sss-temp-Ab-2Cd", regular, false},
      {"FOOTBALL.DAT.sss-temp-Ab12Cd", regular, false},
      {".SCHEDULE.92.sss-temp-Ab12Cd", regular, false},
      {".FOOTBALL.DAT.sss-temp-Folder", [](const fs::path& p) { fs::create_directory(p); }, false},
      {".FOOTBALL.DAT.sss-temp-Linked",
       [&](const fs::path& p) { fs::create_symlink(elsewhere.File("kept"), p); }, false},
  };
  for (const auto& c : cases) c.make(season.File(c.name));
  // The temporary of a running commit would look just like a stale one, so the removal is handed
  // the season lock, and the test stops if the lock was not obtained.
  const SeasonLock lock(season.Path());
  ASSERT_TRUE(lock.Held());
  RemoveStaleCommitFiles(season.File(kSeasonFileName), lock);
  // symlink_status looks at the entry itself and does not follow it, so the link case tells
  // whether the link survived; its target is checked separately below.
  for (const auto& c : cases)
    EXPECT_EQ(fs::exists(fs::symlink_status(season.File(c.name))), !c.removed) << c.name;
  EXPECT_EQ(season.Bytes(kSeasonFileName), BuildFreshSeasonImage());
  EXPECT_EQ(elsewhere.Bytes("kept"), Bytes{7});
}

// The cleanup follows the link: it searches the target's folder and matches the target's own name,
// season-92.dat, instead of FOOTBALL.DAT.
TEST(StaleCommitFiles, ThoseBesideALinkedFileGoToo) {
  TempFolder season, elsewhere;
  elsewhere.WriteBytes("season-92.dat", BuildFreshSeasonImage());
  elsewhere.WriteBytes(".season-92.dat.sss-temp-Xy34Zw", {1});
  elsewhere.WriteBytes(".season-92.dat.Xy34Zw", {1});
  elsewhere.WriteBytes(".other.dat.sss-temp-Xy34Zw", {1});
  fs::create_symlink(elsewhere.File("season-92.dat"), season.File(kSeasonFileName));
  const SeasonLock lock(season.Path());
  ASSERT_TRUE(lock.Held());
  RemoveStaleCommitFiles(season.File(kSeasonFileName), lock);
  // Four entries were made and one goes, which leaves the target, the name without ".sss-temp-"
  // and the temporary that belongs to other.dat.
  EXPECT_EQ(elsewhere.Names().size(), 3u);
  EXPECT_FALSE(fs::exists(elsewhere.File(".season-92.dat.sss-temp-Xy34Zw")));
}

}  // namespace
}  // namespace sss
