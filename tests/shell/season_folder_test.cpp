// Which folder a run plays in: --dir, the current folder, or the user's
// season folder made from the shipped files.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/shell/shell_fixture.h"

namespace sss::testing {
namespace {

namespace fs = std::filesystem;

// Runs the program from a folder stripped of its season files and checks which folder it settles
// on, by exit code, standard error, screen text and the files that exist afterwards. The fixture
// empties the starting folder, keeps a second, complete one as the reference, and points the
// user's data home at a path inside the first. Tests then add files, options or a prepared user
// folder before calling Run, because the choice depends on what is there at start-up.
const char* const kSeasonNames[] = {kSeasonFileName, kScheduleFileName, kPreviousSeasonFileName};

// A folder holding none of the season files, and a home for the user's
// season folder inside it.
class EmptyFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kSeasonNames) fs::remove(start_.File(name));
    // Only names the path without creating it, so its later presence or absence shows whether the
    // program made it.
    data_home_ = start_.Path() / "data-home";
  }

  HeadlessResult Run(const std::string& keys, std::vector<std::string> options = {}) const {
    HeadlessSetup setup;
    setup.keys = keys;
    setup.extra_options = std::move(options);
    // HOME names a folder that does not exist, so a run cannot fall back on the real user's files.
    setup.environment = {"XDG_DATA_HOME=" + data_home_.string(), "HOME=/nonexistent"};
    return RunHeadless(start_, setup);
  }

  fs::path UserFolder() const { return data_home_ / "sunday-spread-sage"; }

  SeasonFolder start_;
  SeasonFolder shipped_;  // the shipped files, for comparison
  fs::path data_home_;
};

TEST_F(EmptyFolderTest, MakesTheUserSeasonFolderOnceAndPlaysThere) {
  const HeadlessResult first = Run(kToMainMenu);
  EXPECT_EQ(first.exit_code, 0);
  EXPECT_NE(first.standard_error.find("made the season folder " + UserFolder().string()),
            std::string::npos)
      << first.standard_error;
  EXPECT_EQ(first.Text(4, 31, 25), "      Data Section       ");
  // The mask drops the set-id and sticky bits; what remains must be exactly 0700, for the parent
  // folder as well.
  for (const fs::path& made : {data_home_, UserFolder()})
    EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all) << made;
  for (const char* name : kSeasonNames) {
    EXPECT_EQ(shipped_.Bytes(name), ReadFileBytes(UserFolder() / name)) << name;
    EXPECT_FALSE(fs::exists(start_.File(name))) << name;
  }

  // The next run plays the same season: the week stored there stands.
  SeasonFile stored(UserFolder());
  // Stores week 3, which the second run can only report if it reads this folder and has not copied
  // the shipped files over it again.
  stored.WriteWeekStart(0, 3, 0);
  stored.Commit();
  const HeadlessResult again = Run("<Enter><Enter><Enter>");
  EXPECT_NE(again.standard_error.find("using the season folder " + UserFolder().string()),
            std::string::npos)
      << again.standard_error;
  EXPECT_EQ(again.standard_error.find("made"), std::string::npos);
  EXPECT_TRUE(again.ScreenContains("You Have Already Run Week # 3 !"));
}

TEST_F(EmptyFolderTest, UserFolderMissingAFileIsReportedNotRefilled) {
  fs::create_directories(UserFolder());
  // Supplies one file of three: a user folder that already exists is taken as it is, even when
  // incomplete.
  fs::copy_file(shipped_.File(kSeasonFileName), UserFolder() / kSeasonFileName);
  const HeadlessResult result = Run("");
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_TRUE(result.ScreenContains("ERROR: File `SCHEDULE.92' Is Not Found."));
  EXPECT_FALSE(fs::exists(UserFolder() / kScheduleFileName));
}

TEST_F(EmptyFolderTest, NamedFolderIsPlayedAndNothingIsMade) {
  const HeadlessResult result = Run(kToMainMenu, {"--dir", shipped_.Path().string()});
  EXPECT_EQ(result.Text(4, 31, 25), "      Data Section       ");
  EXPECT_TRUE(result.standard_error.empty()) << result.standard_error;
  EXPECT_FALSE(fs::exists(data_home_));

  fs::remove(shipped_.File(kPreviousSeasonFileName));
  const HeadlessResult missing = Run("", {"--dir", shipped_.Path().string()});
  EXPECT_TRUE(missing.ScreenContains("ERROR: File `1991STAT.DAT' Is Not Found."));
  EXPECT_EQ(missing.exit_code, 1);

  // A path to a plain file is rejected as a bad option, with exit code 2 and a message on standard
  // error, unlike the missing season file above, which gives 1 and an error on the screen.
  const HeadlessResult not_a_folder = Run("", {"--dir", shipped_.File(kSeasonFileName).string()});
  EXPECT_EQ(not_a_folder.exit_code, 2);
  EXPECT_NE(not_a_folder.standard_error.find("--dir"), std::string::npos);
}

TEST_F(EmptyFolderTest, RelativeNamesAreTakenFromTheStartingFolder) {
  fs::copy(shipped_.Path(), start_.File("season"));
  std::ofstream(start_.File("keys")) << "<Enter><F10>";
  // The shell changes folder first, so each relative name has one expected base. If --dir became
  // the base for the others, screen.txt would land in season/, which the last check rules out.
  const std::string command = "cd '" + start_.Path().string() + "' && '" + SssProgram().string() +
                              "' --headless --dir season --keys keys --screen screen.txt /S";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_TRUE(fs::is_regular_file(start_.File("screen.txt")));
  EXPECT_FALSE(fs::exists(start_.File("season/screen.txt")));
}

TEST_F(EmptyFolderTest, AnySeasonFileHereKeepsTheRunHere) {
  // A lower-case copy from a FAT medium is a season file too.
  fs::copy_file(shipped_.File(kSeasonFileName), start_.File("football.dat"));
  // One season file is enough to keep the run here. The other two are missing, so it ends with
  // code 1 instead of turning to the user's folder.
  const HeadlessResult result = Run("");
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_FALSE(fs::exists(data_home_));
  EXPECT_TRUE(result.standard_error.find("made") == std::string::npos) << result.standard_error;
}

}  // namespace
}  // namespace sss::testing
