#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/platform.h"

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
  EXPECT_TRUE(CurrentFolderWritable("LIKE-WOW.MAN"));
  EXPECT_FALSE(fs::exists("LIKE-WOW.MAN"));
}

TEST_F(DiskProbe, UnwritableFolderAnswersFalse) {
  EXPECT_FALSE(CurrentFolderWritable("SUBDIR.DAT"));  // a folder in the way
  EXPECT_FALSE(CurrentFolderWritable("nofolder/LIKE-WOW.MAN"));
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(CurrentFolderWritable("LIKE-WOW.MAN"));
  fs::permissions(folder_, fs::perms::owner_all);
}

}  // namespace
}  // namespace sss
