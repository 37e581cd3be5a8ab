// One writer per season folder: the lock a second writer meets, and what
// it survives and what it does not.
#include "season/season_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "season/season_build.h"
#include "tests/season/temp_folder.h"

namespace sss {
namespace {

namespace fs = std::filesystem;
using sss::testing::TempFolder;

// Both locks live in one process, so the exclusion has to work between two objects and not just
// between two processes.
TEST(SeasonLock, ASecondWriterIsRefusedNamingTheFolderUntilTheFirstLetsGo) {
  TempFolder season;
  season.WriteBytes(kSeasonFileName, BuildFreshSeasonImage());
  {
    const SeasonLock first(season.Path());
    ASSERT_TRUE(first.Held()) << first.Failure();
    const SeasonLock second(season.Path());
    EXPECT_FALSE(second.Held());
    EXPECT_TRUE(second.InUse());
    EXPECT_EQ(second.Folder(), season.Path().string());
    EXPECT_EQ(second.Failure(),
              season.Path().string() + " is in use by another copy of sss or sss-data");
    EXPECT_THROW(LockSeasonOrThrow(season.Path()), SeasonInUse);
    // Nothing is left in the folder for the lock.
    EXPECT_EQ(season.Names(), std::vector<std::string>{kSeasonFileName});
  }
  // The temporary can take the lock because both earlier locks ended with the block above; it lets
  // go again at the end of the statement.
  EXPECT_TRUE(SeasonLock(season.Path()).Held());
}

TEST(SeasonLock, HoldsAcrossTheCommitThatReplacesTheFile) {
  TempFolder season;
  season.WriteBytes(kSeasonFileName, BuildFreshSeasonImage());
  const SeasonLock lock = LockSeasonOrThrow(season.Path());
  SeasonFile file(season.Path());
  file.WriteResultMark(1, 'W');
  file.Commit();
  // Commit has put a new file in place by now, so a lock tied only to the old file would not stop
  // this newcomer.
  EXPECT_TRUE(SeasonLock(season.Path()).InUse());
}

TEST(SeasonLock, FoldersLinkingOneFileAreOneSeason) {
  TempFolder first, second, elsewhere;
  elsewhere.WriteBytes("season-92.dat", BuildFreshSeasonImage());
  fs::create_symlink(elsewhere.File("season-92.dat"), first.File(kSeasonFileName));
  fs::create_symlink(elsewhere.File("season-92.dat"), second.File(kSeasonFileName));
  std::optional<SeasonLock> lock(first.Path());
  ASSERT_TRUE(lock->Held()) << lock->Failure();
  const SeasonLock other(second.Path());
  EXPECT_TRUE(other.InUse());
  // The clash is over the link's target, so the folder reported is the one holding the real file,
  // not the one that was asked for.
  EXPECT_EQ(other.Folder(), elsewhere.Path().string());
  EXPECT_TRUE(SeasonLock(elsewhere.Path()).InUse());
  // The refused lock let go of the second folder again.
  lock.reset();
  // The refused lock `other` is still alive here, so this passes only if it holds nothing on the
  // second folder.
  EXPECT_TRUE(SeasonLock(second.Path()).Held());
}

TEST(SeasonLock, FoldersHoldingHardLinksToOneFileAreOneSeason) {
  TempFolder first, second;
  first.WriteBytes(kSeasonFileName, BuildFreshSeasonImage());
  fs::create_hard_link(first.File(kSeasonFileName), second.File(kSeasonFileName));
  std::optional<SeasonLock> lock(first.Path());
  ASSERT_TRUE(lock->Held()) << lock->Failure();
  const SeasonLock other(second.Path());
  EXPECT_TRUE(other.InUse());
  // A hard link has no target folder to point to, so the refusal names the folder that was asked
  // for.
  EXPECT_EQ(other.Folder(), second.Path().string());
  lock.reset();
  EXPECT_TRUE(SeasonLock(second.Path()).Held());
}

TEST(SeasonLock, ALinkInsideTheFolderOrToNothingLocksTheFolder) {
  TempFolder season;
  season.WriteBytes("season-92.dat", BuildFreshSeasonImage());
  // The relative target resolves inside the season folder, so the link leads back to the folder
  // being locked, and the lock must not collide with itself.
  fs::create_symlink("season-92.dat", season.File(kSeasonFileName));
  EXPECT_TRUE(SeasonLock(season.Path()).Held());
  fs::remove(season.File(kSeasonFileName));
  fs::create_symlink("gone.dat", season.File(kSeasonFileName));
  // There is no season file to lock behind this link, yet the folder alone must still keep a
  // second writer out.
  const SeasonLock dangling(season.Path());
  EXPECT_TRUE(dangling.Held());
  EXPECT_TRUE(SeasonLock(season.Path()).InUse());
}

TEST(SeasonLock, AMissingFolderIsNamedWithTheSystemsReason) {
  TempFolder parent;
  const SeasonLock lock(parent.File("gone"));
  EXPECT_FALSE(lock.Held());
  // Neither held nor in use is a third outcome: the lock failed for a reason other than another
  // writer.
  EXPECT_FALSE(lock.InUse());
  EXPECT_EQ(lock.Failure(),
            parent.File("gone").string() + ": cannot be locked: No such file or directory");
}

// A holder killed outright leaves the season free: the kernel drops the lock.
TEST(SeasonLock, AKilledHolderLeavesTheSeasonFree) {
  TempFolder season;
  // The child sends one byte after its lock attempt, so the parent's read waits until the outcome
  // is known.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    const SeasonLock lock(season.Path());
    const char held = lock.Held() ? 'y' : 'n';
    if (::write(ready[1], &held, 1) != 1) ::_exit(1);
    // The child must never return into the test runner. It sleeps until SIGKILL, which runs no
    // destructors.
    for (;;) ::pause();
  }
  char held = 0;
  ASSERT_EQ(::read(ready[0], &held, 1), 1);
  ::close(ready[0]);
  ::close(ready[1]);
  EXPECT_EQ(held, 'y');
  EXPECT_TRUE(SeasonLock(season.Path()).InUse());
  ::kill(holder, SIGKILL);
  // Waiting for the child to end keeps the next check from racing with its death.
  int status = 0;
  ::waitpid(holder, &status, 0);
  EXPECT_TRUE(SeasonLock(season.Path()).Held());
}

}  // namespace
}  // namespace sss
