// The installed programs: the layout `cmake --install` makes, and the
// installed commands finding the installed season files, never the build's.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "season/real_season.h"
#include "season/records.h"
#include "tests/season/temp_folder.h"

namespace sss::testing {
namespace {

namespace fs = std::filesystem;

struct ShellRun {
  int status = -1;
  std::string err;
};

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The command line runs through the shell in `folder`; its stderr is kept.
ShellRun Shell(const fs::path& folder, const std::string& command) {
  const fs::path err = folder / "stderr.txt";
  const std::string line = "cd '" + folder.string() + "' && " + command + " >/dev/null 2>'" +
                           err.string() + "' </dev/null";
  const int status = std::system(line.c_str());
  ShellRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, FileText(err)};
  fs::remove(err);
  return run;
}

class InstallTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    prefix_ = new TempFolder;
    const ShellRun install = Shell(
        prefix_->Path(), std::string("'") + SSS_CMAKE_COMMAND + "' --install '" +
                             SSS_SHARED_BIN_DIR + "' --prefix '" + prefix_->Path().string() + "'");
    ASSERT_EQ(install.status, 0) << install.err;
  }
  static void TearDownTestSuite() { delete prefix_; }

  static fs::path Installed(const std::string& path) { return prefix_->Path() / path; }
  // The programs are in bin/, or in games/ as the Debian package lays them out.
  static fs::path Program(const std::string& name) {
    return Installed(std::string(SSS_PROGRAM_DIR) + "/" + name);
  }
  // A document as installed: compressed in the Debian layout, where it is
  // over 4 kB.
  static fs::path Document(const std::string& name) {
    return Installed("share/doc/sunday-spread-sage/" + name + (kDebianLayout ? ".gz" : ""));
  }
  static std::string DocumentText(const std::string& name) {
    if (!kDebianLayout) return FileText(Document(name));
    TempFolder unpacked;
    const std::string command =
        "gzip -dc '" + Document(name).string() + "' >'" + unpacked.File(name).string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return FileText(unpacked.File(name));
  }
  static constexpr bool kDebianLayout = std::string_view(SSS_PROGRAM_DIR) == "games";
  static fs::path SharedSeason() { return Installed("share/games/sunday-spread-sage"); }

  static TempFolder* prefix_;
  TempFolder work_;
};

TempFolder* InstallTest::prefix_ = nullptr;

TEST_F(InstallTest, PutsEachFileWhereDebianLooks) {
  for (const fs::path& path :
       {Program("sss"), Program("sss-data"), Installed("share/man/man6/sss.6.gz"),
        Installed("share/man/man6/sss-data.6.gz"),
        Installed("share/doc/sunday-spread-sage/backtest.svg"), Document("README.md"),
        Document("results-1992.txt"), Document("boxscores-1992.txt")})
    EXPECT_TRUE(fs::is_regular_file(path)) << path;
  // The licence and the changelog of a plain install; a Debian package's are
  // debhelper's own.
  for (const char* name : {"CHANGELOG.md", "LICENSE"})
    EXPECT_EQ(fs::exists(Installed("share/doc/sunday-spread-sage/" + std::string(name))),
              !kDebianLayout)
        << name;
  for (const char* name :
       {kSeasonFileName, kScheduleFileName, kPreviousSeasonFileName, kRealSeasonFileName})
    EXPECT_EQ(ReadFileBytes(SharedSeason() / name), ShippedBytes(name)) << name;
}

TEST_F(InstallTest, InstalledProgramsReadTheInstalledRealSeason) {
  const std::string real_week = "'" + Program("sss-data").string() + "' real-week 1 --games";
  const std::string replay = "'" + Program("sss").string() + "' --replay --headless --dir '" +
                             work_.Path().string() + "' --keys - --date 1992-09-08 /S";
  fs::copy_file(SharedSeason() / kSeasonFileName, work_.File(kSeasonFileName));
  fs::copy_file(SharedSeason() / kScheduleFileName, work_.File(kScheduleFileName));
  fs::copy_file(SharedSeason() / kPreviousSeasonFileName, work_.File(kPreviousSeasonFileName));
  EXPECT_EQ(Shell(work_.Path(), real_week).status, 0);
  EXPECT_EQ(Shell(work_.Path(), replay).status, 0);

  const fs::path aside = Installed("real-aside");
  fs::rename(SharedSeason() / kRealSeasonFileName, aside);
  const ShellRun week_without = Shell(work_.Path(), real_week);
  const ShellRun replay_without = Shell(work_.Path(), replay);
  fs::rename(aside, SharedSeason() / kRealSeasonFileName);
  for (const ShellRun& run : {week_without, replay_without}) {
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("REAL1992.TXT"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(SharedSeason().string()), std::string::npos) << run.err;
  }
}

TEST_F(InstallTest, InstalledInitAndDefaultFolderTakeTheInstalledFiles) {
  // Marked installed files show which copy the programs took.
  std::vector<std::uint8_t> marked = ShippedBytes(kScheduleFileName);
  marked.back() ^= 0xFF;
  WriteFileAtomically(SharedSeason() / kScheduleFileName, marked);

  const ShellRun init = Shell(work_.Path(), "'" + Program("sss-data").string() + "' init made");
  ASSERT_EQ(init.status, 0) << init.err;
  EXPECT_EQ(work_.Bytes("made/" + std::string(kScheduleFileName)), marked);

  fs::create_directory(work_.File("empty"));
  const ShellRun play =
      Shell(work_.File("empty"), "XDG_DATA_HOME='" + work_.Path().string() + "' '" +
                                     Program("sss").string() +
                                     "' --headless --keys - --date 1992-09-08 /S");
  EXPECT_EQ(play.status, 0) << play.err;
  EXPECT_EQ(work_.Bytes("sunday-spread-sage/" + std::string(kScheduleFileName)), marked);

  WriteFileAtomically(SharedSeason() / kScheduleFileName, ShippedBytes(kScheduleFileName));
}

// With PREFIX=~/.local the user's season folder is PREFIX/share/sunday-spread-sage:
// it holds none of the shipped files (which a later install or uninstall
// replaces or removes), so it stays the user's alone, made private.
TEST_F(InstallTest, AUserSeasonBesideTheInstallLeavesTheShippedFilesAlone) {
  fs::create_directory(work_.File("empty"));
  const std::string data_home = "XDG_DATA_HOME='" + Installed("share").string() + "' ";
  const std::string sss_data = data_home + "'" + Program("sss-data").string() + "' ";
  std::ofstream(work_.File("week.csv"))
      << "team,rushing_for,passing_for,rushing_against,passing_against,points_for,points_against\n"
      << "1,100,200,300,400,10,20\n";
  const ShellRun import =
      Shell(work_.File("empty"), sss_data + "import '" + work_.File("week.csv").string() + "'");
  EXPECT_EQ(import.status, 0) << import.err;
  const fs::path user = Installed("share/sunday-spread-sage");
  EXPECT_NE(import.err.find(user.string()), std::string::npos) << import.err;
  EXPECT_NE(ReadFileBytes(user / kSeasonFileName), ShippedBytes(kSeasonFileName));
  EXPECT_EQ(ReadFileBytes(SharedSeason() / kSeasonFileName), ShippedBytes(kSeasonFileName));
  EXPECT_EQ(fs::status(user).permissions() & fs::perms::all, fs::perms::owner_all);
  fs::remove_all(user);
}

TEST_F(InstallTest, InstalledInitWithoutTheSharedFilesSaysWhereItLooked) {
  const fs::path aside = Installed("season-aside");
  fs::rename(SharedSeason(), aside);
  const ShellRun init = Shell(work_.Path(), "'" + Program("sss-data").string() + "' init made");
  fs::rename(aside, SharedSeason());
  EXPECT_NE(init.status, 0);
  EXPECT_NE(init.err.find(SharedSeason().string()), std::string::npos) << init.err;
  EXPECT_FALSE(fs::exists(work_.File("made")));
}

// The user's README: how to play, without building or testing, its picture
// beside it.
// The manual pages name the shipped folder of the prefix installed to.
TEST_F(InstallTest, ManualPagesNameTheInstalledFolders) {
  const std::string page = FileText(fs::path(SSS_SHARED_BIN_DIR) / "doc" / "sss.6");
  std::string named = SSS_INSTALL_PREFIX "/share/games/sunday-spread-sage/";
  for (std::size_t at = 0; (at = named.find('-', at)) != std::string::npos; at += 2)
    named.insert(at, "\\");
  EXPECT_NE(page.find(".I " + named + "\n"), std::string::npos) << named;
}

TEST_F(InstallTest, InstalledReadmeIsTheUsers) {
  const std::string readme = DocumentText("README.md");
  for (const char* part : {"## Keys", "## The season folder", "sss-data init", "](backtest.svg)"})
    EXPECT_NE(readme.find(part), std::string::npos) << part;
  for (const char* part : {"make test", "cmake", "developers", "## Benchmarks", "](docs/"})
    EXPECT_EQ(readme.find(part), std::string::npos) << part;
}

// make install and make uninstall: afterwards nothing is left of the install,
// the folders it made included, and a folder that was there stays.
TEST(MakeInstall, UninstallRemovesWhatInstallPutInPlace) {
  TempFolder root, notes;
  const fs::path script_dir = fs::path(SSS_SOURCE_DIR) / "packaging";
  fs::create_directories(root.File("usr/share/man"));
  // The notes of what was installed are kept apart from the build's own.
  const std::string install = "'" + (script_dir / "install.sh").string() + "' '" +
                              SSS_SHARED_BIN_DIR + "' /usr '" + root.Path().string() + "' '" +
                              notes.Path().string() + "'";
  const ShellRun installed = Shell(root.Path(), install);
  ASSERT_EQ(installed.status, 0) << installed.err;
  EXPECT_TRUE(fs::is_regular_file(root.File("usr/" + std::string(SSS_PROGRAM_DIR) + "/sss")));
  EXPECT_TRUE(fs::is_regular_file(root.File("usr/share/man/man6/sss.6.gz")));
  const ShellRun removed =
      Shell(root.Path(), "'" + (script_dir / "uninstall.sh").string() + "' '" + SSS_SHARED_BIN_DIR +
                             "' '" + notes.Path().string() + "'");
  ASSERT_EQ(removed.status, 0) << removed.err;
  std::vector<std::string> left;
  for (const auto& entry : fs::recursive_directory_iterator(root.Path()))
    left.push_back(fs::relative(entry.path(), root.Path()).string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"usr", "usr/share", "usr/share/man"}));
}

}  // namespace
}  // namespace sss::testing
