// A process killed at any moment of a commit leaves FOOTBALL.DAT wholly as
// before or wholly as after: never a mix of the two.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <set>

#include "season/records.h"
#include "season/season_build.h"
#include "tests/season/temp_folder.h"
#include "tests/support/child_process.h"
#include "tests/support/headless_run.h"

namespace sss {
namespace {

using sss::testing::TempFolder;

constexpr int kRounds = 16;
constexpr int kChildCommitLimit = 100000;

// Commit n sets every team statistic and the week's money to n.
[[noreturn]] void CommitForever(const std::filesystem::path& folder, int report) {
  SeasonFile file(folder);
  for (int n = 1; n <= kChildCommitLimit; ++n) {
    const float v = static_cast<float>(n);
    for (TeamIndex team = 1; team <= kTeamCount; ++team)
      file.WriteTeamStats(team, {v, v, v, v, v, v, ""});
    WeekTally tally = file.ReadWeekTally();
    tally.money = v;
    file.WriteWeekTally(tally);
    file.Commit();
    const char done = 'c';
    if (::write(report, &done, 1) != 1) break;
  }
  ::_exit(0);
}

class Child {
 public:
  explicit Child(const std::filesystem::path& folder) {
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) std::abort();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(pipe_ends[0]);
      CommitForever(folder, pipe_ends[1]);
    }
    ::close(pipe_ends[1]);
    reports_ = pipe_ends[0];
  }
  ~Child() {
    Kill();
    ::close(reports_);
  }
  bool WaitForCommits(int count) {
    for (char done; count > 0; --count) {
      if (::read(reports_, &done, 1) != 1) return false;
    }
    return true;
  }
  pid_t Pid() const { return pid_; }
  void Kill() { testing::KillAndReap(pid_); }

 private:
  pid_t pid_ = -1;
  int reports_ = -1;
};

// Every value the commits wrote, as found in the file.
std::set<float> ValuesInFile(const std::filesystem::path& folder) {
  const SeasonFile file(folder);
  std::set<float> values{file.ReadWeekTally().money};
  for (TeamIndex team = 1; team <= kTeamCount; ++team) {
    const TeamStats s = file.ReadTeamRecord(team);
    values.insert({s.RushingYardsFor, s.PassingYardsFor, s.RushingYardsAgainst,
                   s.PassingYardsAgainst, s.PointsFor, s.PointsAgainst});
  }
  return values;
}

TEST(CrashConsistency, KilledCommitsLeaveAWholeFile) {
  TempFolder folder;
  folder.WriteBytes(kSeasonFileName, BuildFreshSeasonImage());
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    Child child(folder.Path());
    // Kill after a varying number of commits, while the next one is under way.
    ASSERT_TRUE(child.WaitForCommits(1 + round % 4));
    child.Kill();
    ASSERT_EQ(folder.Bytes(kSeasonFileName).size(), kSeasonFileSize);
    const std::set<float> values = ValuesInFile(folder.Path());
    ASSERT_EQ(values.size(), 1u) << "a mix of two commits";
    EXPECT_GE(*values.begin(), 1 + round % 4);
  }
}

bool HoldsTemporary(const std::filesystem::path& folder) {
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().rfind(".FOOTBALL.DAT.", 0) == 0) return true;
  return false;
}

// Kills the committing child the moment a temporary shows, until one is left
// behind (the kill can land just after the rename).
bool KillWhileTemporaryExists(const std::filesystem::path& folder) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    Child child(folder);
    if (!child.WaitForCommits(1)) return false;
    while (!HoldsTemporary(folder) && std::chrono::steady_clock::now() < deadline) {
    }
    ::kill(child.Pid(), SIGKILL);
    child.Kill();
    if (HoldsTemporary(folder)) return true;
  }
  return false;
}

TEST(CrashConsistency, StartUpRemovesWhatAKilledCommitLeft) {
  const sss::testing::SeasonFolder folder;
  ASSERT_TRUE(KillWhileTemporaryExists(folder.Path()));
  sss::testing::HeadlessSetup setup;
  setup.keys = "<Enter>";
  EXPECT_EQ(sss::testing::RunHeadless(folder, setup).exit_code, 0);
  EXPECT_FALSE(HoldsTemporary(folder.Path()));
  ASSERT_EQ(folder.Bytes(kSeasonFileName).size(), kSeasonFileSize);
  EXPECT_EQ(ValuesInFile(folder.Path()).size(), 1u) << "a mix of two commits";
}

}  // namespace
}  // namespace sss
