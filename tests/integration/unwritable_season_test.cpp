// A season that cannot be written: found at start-up when it is plainly so
// (read-only, immutable, on a read-only file system), kept whole when a save
// fails anyway (a full disk), and a save that has landed is never reported
// as failed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "season/records.h"
#include "season/season_build.h"
#include "tests/season/temp_folder.h"
#include "tests/support/headless_run.h"

namespace sss::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kCannotMount = 77;

// Date, week, YES, the vigorish, the previous season.
const std::string kToMainMenu = "<Enter><Enter><Enter><Enter><Enter>";

HeadlessResult RunPlain(const SeasonFolder& folder, const std::string& keys) {
  HeadlessSetup setup;
  setup.keys = keys;
  return RunHeadless(folder, setup);
}

// Week 2 stored, its first three games waiting for their scores.
void StoreWeekTwo(const SeasonFolder& folder) {
  SeasonFile file(folder.Path());
  file.WriteWeekStart(0, 2, 0);
  for (int game = 1; game <= kMaxWeekGames; ++game) {
    StoredGame stored;
    stored.home = static_cast<float>(game);
    stored.visitor = static_cast<float>(game + 14);
    stored.play_code = 1;
    stored.mark = game <= 3 ? "N   " : "Y   ";
    file.WriteStoredGame(game, stored);
  }
  file.Commit();
}

std::string ScreenDump(const HeadlessResult& run) {
  std::string dump;
  for (const std::string& line : run.screen) dump += line + "\n";
  return dump;
}

std::vector<std::uint8_t> FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// sss run in a mount namespace of its own, after `prepare` (shell commands
// run in the season folder; a failure there answers kCannotMount).
HeadlessResult RunWithMounts(const SeasonFolder& folder, const std::string& keys,
                             const std::string& prepare, const std::string& after = "",
                             const std::vector<std::string>& options = {}) {
  HeadlessSetup setup;
  setup.keys = keys;
  setup.extra_options = options;
  const std::string script = "{ " + prepare + "; } >/dev/null 2>&1 || exit " +
                             std::to_string(kCannotMount) + "\n\"$@\"\nstatus=$?\n" + after +
                             "\nexit $status\n";
  setup.launcher = {"/usr/bin/unshare", "-m", "/bin/sh", "-c", script, "sh"};
  return RunHeadless(folder, setup);
}

bool CanMount() { return ::geteuid() == 0 && fs::exists("/usr/bin/unshare"); }

void ExpectWriteProtected(const HeadlessResult& run) {
  EXPECT_EQ(run.exit_code, 1) << run.standard_error;
  EXPECT_EQ(run.Text(20, 38, 34), " ERROR:   Disk Is Write Protected.") << ScreenDump(run);
}

// (A read-only FOOTBALL.DAT of its own: the program's tests.)
TEST(UnwritableSeason, AReadOnlyLinkedFileIsFoundAtStartUp) {
  SeasonFolder folder;
  TempFolder elsewhere;
  elsewhere.WriteBytes("season-92.dat", folder.Bytes(kSeasonFileName));
  fs::permissions(elsewhere.File("season-92.dat"), fs::perms::owner_read);
  fs::remove(folder.File(kSeasonFileName));
  fs::create_symlink(elsewhere.File("season-92.dat"), folder.File(kSeasonFileName));
  ExpectWriteProtected(RunPlain(folder, kToMainMenu));
  EXPECT_EQ(elsewhere.Bytes("season-92.dat"), sss::testing::ShippedBytes(kSeasonFileName));
}

TEST(UnwritableSeason, AnImmutableSeasonFileIsFoundAtStartUp) {
  SeasonFolder folder;
  const std::string file = folder.File(kSeasonFileName).string();
  if (std::system(("chattr +i '" + file + "' 2>/dev/null").c_str()) != 0)
    GTEST_SKIP() << "the file system here keeps no immutable flag";
  const HeadlessResult run = RunPlain(folder, kToMainMenu);
  std::system(("chattr -i '" + file + "'").c_str());
  ExpectWriteProtected(run);
}

// The folder is writable; the file its FOOTBALL.DAT links to is on a file
// system mounted read-only.
TEST(UnwritableSeason, ALinkedFileOnAReadOnlyFileSystemIsFoundAtStartUp) {
  if (!CanMount()) GTEST_SKIP() << "needs root to mount a file system";
  SeasonFolder folder;
  fs::rename(folder.File(kSeasonFileName), folder.File("season-92.dat"));
  fs::create_directory(folder.File("ro"));
  fs::create_symlink(folder.File("ro") / "season-92.dat", folder.File(kSeasonFileName));
  const HeadlessResult run =
      RunWithMounts(folder, kToMainMenu,
                    "mount -t tmpfs -o size=64k tmpfs ro && cp season-92.dat ro/ && "
                    "mount -o remount,ro ro");
  if (run.exit_code == kCannotMount) GTEST_SKIP() << "cannot mount here";
  ExpectWriteProtected(run);
}

// The season copied onto a small file system, filled up, and entered.
const std::string kFullDisk =
    "mkdir -p full && mount -t tmpfs -o size=64k tmpfs full && cp FOOTBALL.DAT SCHEDULE.92 "
    "1991STAT.DAT full/ && { dd if=/dev/zero of=full/filler bs=1k 2>/dev/null; true; } && cd "
    "full";

// A full disk when the review lands the first settled game: the reason is
// shown (the journal, written first, is the file that fails) and the typed
// scores wait; quitting leaves the old FOOTBALL.DAT and no journal line.
TEST(UnwritableSeason, AFullDiskKeepsTheOldFileAndOffersToTryAgain) {
  if (!CanMount()) GTEST_SKIP() << "needs root to mount a file system";
  SeasonFolder folder;
  StoreWeekTwo(folder);
  const std::vector<std::uint8_t> before = folder.Bytes(kSeasonFileName);
  const std::string& fill = kFullDisk;
  const std::string keys = kToMainMenu + "<F4><Enter>20<Enter>10<Enter>Y";

  const HeadlessResult waiting = RunWithMounts(folder, keys, fill);
  if (waiting.exit_code == kCannotMount) GTEST_SKIP() << "cannot mount here";
  EXPECT_TRUE(waiting.ScreenContains("ERROR: JOURNAL.CSV: No space left on device"))
      << ScreenDump(waiting);
  EXPECT_TRUE(waiting.ScreenContains(" R  Try Again"));

  const HeadlessResult quit =
      RunWithMounts(folder, keys + "R<F10>", fill,
                    "cp FOOTBALL.DAT ../after.dat; test -e JOURNAL.CSV && touch ../journal-kept");
  EXPECT_EQ(quit.exit_code, 1);
  EXPECT_EQ(quit.Text(20, 38, 43), "ERROR: JOURNAL.CSV: No space left on device")
      << ScreenDump(quit);
  EXPECT_EQ(folder.Bytes("after.dat"), before);
  EXPECT_FALSE(std::filesystem::exists(folder.File("journal-kept")));
}

// With --replay the statistics set at the date meet a full disk: the same
// box waits, where the run used to end.
TEST(UnwritableSeason, AFullDiskAtTheReplaysDateOffersToTryAgain) {
  if (!CanMount()) GTEST_SKIP() << "needs root to mount a file system";
  SeasonFolder folder;
  const std::vector<std::string> replay = {"--replay"};
  const std::string to_date = "<Enter><Enter><Enter>";
  const HeadlessResult waiting = RunWithMounts(folder, to_date, kFullDisk, "", replay);
  if (waiting.exit_code == kCannotMount) GTEST_SKIP() << "cannot mount here";
  EXPECT_TRUE(waiting.ScreenContains("ERROR: FOOTBALL.DAT: No space left on device"))
      << ScreenDump(waiting);
  EXPECT_TRUE(waiting.ScreenContains(" R  Try Again")) << ScreenDump(waiting);
  EXPECT_EQ(waiting.exit_code, 0) << waiting.standard_error;
}

// The new image has landed when the folder cannot be flushed (it cannot be
// opened for reading): the commit succeeds. Run as a user without the power
// to read a folder it may not read.
TEST(UnwritableSeason, AFolderThatCannotBeFlushedDoesNotFailTheSave) {
  TempFolder season;
  season.WriteBytes(kSeasonFileName, BuildFreshSeasonImage());
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    if (::geteuid() == 0 && (::chown(season.Path().c_str(), kNobody, kNobody) != 0 ||
                             ::chown(season.File(kSeasonFileName).c_str(), kNobody, kNobody) != 0 ||
                             ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
      ::_exit(2);
    SeasonFile file(season.Path());
    file.WriteResultMark(1, 'W');
    if (::chmod(season.Path().c_str(), 0300) != 0) ::_exit(2);
    try {
      file.Commit();
    } catch (const DataFileError&) {
      ::_exit(1);
    }
    ::chmod(season.Path().c_str(), 0700);
    ::_exit(FileBytes(season.File(kSeasonFileName)) == file.Bytes() ? 0 : 3);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ::chmod(season.Path().c_str(), 0700);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace sss::testing
