/*
 * Tests the disk probes on real files: FileExistsInFolder answers for names and wildcards,
 * FolderWritable for the folder, and RemoveLeftTemporaries clears what an interrupted probe left.
 * Besides the answers, the tests look at what the folder holds afterwards, as a probe must leave
 * neither a file of its own nor a change to the user's.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "season/records.h"
#include "season/season_lock.h"

namespace sss {
namespace {

namespace fs = std::filesystem;

// Runs each test inside a fresh folder, since both probes use the current one.
class DiskProbe : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "sss-probe-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    previous_ = fs::current_path();
    fs::current_path(folder_);
    std::ofstream("FOOTBALL.DAT") << "x";
    fs::create_directory("SUBDIR.DAT");
  }
  void TearDown() override {
    // Leaves the folder before removing it, so that the process is not left with a deleted current
    // folder.
    fs::current_path(previous_);
    fs::remove_all(folder_);
  }
  fs::path folder_, previous_;
};

TEST_F(DiskProbe, FileExistsForRegularFilesOnly) {
  struct Case {
    std::string name;
    bool exists;
  };
  // *.DAT matches both the file and the folder SUBDIR.DAT and is true because of the file; SUB*
  // matches the folder alone and is false. Case counts, so football.dat is not found.
  const Case cases[] = {
      {"FOOTBALL.DAT", true},   {"football.dat", false},
      {"SCHEDULE.92", false},   {"SUBDIR.DAT", false},
      {"*.DAT", true},          {"FOOT????.DAT", true},
      {"SUB*", false},          {"", false},
      {"./FOOTBALL.DAT", true}, {std::string(65, 'A'), false},
      {"*.92", false},          {"nofolder/*.DAT", false},
  };
  for (const Case& c : cases) EXPECT_EQ(FileExistsInFolder(c.name), c.exists) << c.name;
}

TEST_F(DiskProbe, WritableFolderLeavesNoProbeBehind) {
  EXPECT_TRUE(FolderWritable("LIKE-WOW.MAN", OwnTemporaryPattern("LIKE-WOW.MAN")));
  EXPECT_FALSE(fs::exists("LIKE-WOW.MAN"));
}

// Whatever already holds the probe's name, and whatever a link of that name
// points to, is there afterwards as it was; the probe uses a name of its own.
TEST_F(DiskProbe, WhatHoldsTheProbeNameIsLeftAlone) {
  const fs::path outside = folder_ / "outside";
  fs::create_directory(outside);
  std::ofstream(outside / "victim") << "precious";
  const std::string kept = "user's own bytes\n";
  struct Case {
    const char* name;
    std::function<void()> make;
  };
  const Case cases[] = {
      {"regular file", [&] { std::ofstream("LIKE-WOW.MAN") << kept; }},
      {"link to a file", [&] { fs::create_symlink(outside / "victim", "LIKE-WOW.MAN"); }},
      {"dangling link", [&] { fs::create_symlink(outside / "nothing", "LIKE-WOW.MAN"); }},
      {"folder", [&] { fs::create_directory("LIKE-WOW.MAN"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.make();
    // symlink_status looks at the link itself; status would follow it and report the target, or
    // not found for the dangling one.
    const fs::file_status before = fs::symlink_status("LIKE-WOW.MAN");
    std::set<fs::path> names_before(fs::directory_iterator("."), fs::directory_iterator());
    EXPECT_TRUE(FolderWritable("LIKE-WOW.MAN", OwnTemporaryPattern("LIKE-WOW.MAN")));
    EXPECT_EQ(fs::symlink_status("LIKE-WOW.MAN").type(), before.type());
    std::set<fs::path> names_after(fs::directory_iterator("."), fs::directory_iterator());
    EXPECT_EQ(names_after, names_before) << "no probe left behind";
    if (fs::is_regular_file(fs::symlink_status("LIKE-WOW.MAN"))) {
      std::ifstream in("LIKE-WOW.MAN");
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kept);
    }
    std::ifstream victim(outside / "victim");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "precious");
    // Opening the dangling link for writing could have made its target.
    EXPECT_FALSE(fs::exists(outside / "nothing"));
    // Removes the link and not what it points to, so victim is still there for the next case.
    fs::remove_all("LIKE-WOW.MAN");
  }
}

// What a probe killed part-way left (where the file system has no unnamed
// files) is cleared under the season's lock; a user's files of like names
// are not.
TEST_F(DiskProbe, OnlyTheProbesOwnLeftoversAreCleared) {
  const std::vector<std::string> leftovers = {".LIKE-WOW.MAN.sss-temp-Ab12Cd",
                                              ".LIKE-WOW.MAN.sss-temp-000000"};
  // A leftover has six characters after the marker: the last name here has five and is kept, as is
  // the one without the leading dot.
  const std::vector<std::string> users = {"LIKE-WOW.MAN", "LIKE-WOW.MAN.Ab12Cd",
                                          ".LIKE-WOW.MAN.backup", ".LIKE-WOW.MAN.sss-temp-Ab12C"};
  for (const std::string& name : leftovers) std::ofstream(name) << "x";
  for (const std::string& name : users) std::ofstream(name) << "x";
  // The lock is taken first and handed to the call, so no clearing starts before it is held.
  const SeasonLock lock(".");
  ASSERT_TRUE(lock.Held());
  RemoveLeftTemporaries(".", lock);
  for (const std::string& name : leftovers) EXPECT_FALSE(fs::exists(name)) << name;
  for (const std::string& name : users) EXPECT_TRUE(fs::exists(name)) << name;
}

TEST_F(DiskProbe, UnwritableFolderAnswersFalse) {
  EXPECT_FALSE(FolderWritable("nofolder/LIKE-WOW.MAN", OwnTemporaryPattern("LIKE-WOW.MAN")));
  // GTEST_SKIP returns from the test here, so the missing folder above is still checked for root.
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(FolderWritable("LIKE-WOW.MAN", OwnTemporaryPattern("LIKE-WOW.MAN")));
  // Without write permission back, TearDown could not delete the folder's files.
  fs::permissions(folder_, fs::perms::owner_all);
}

}  // namespace
}  // namespace sss
