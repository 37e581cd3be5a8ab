// Two programs on one season folder: the second writer is refused at once
// with a line naming the folder and writes nothing; a copy killed outright
// leaves the season free.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "season/records.h"
#include "season/season_lock.h"
#include "tests/support/child_process.h"
#include "tests/support/headless_run.h"

namespace sss::testing {
namespace {

namespace fs = std::filesystem;

struct ToolRun {
  int status = -1;
  std::string err;
};

// sss-data in the folder; its stderr kept.
ToolRun SssData(const fs::path& folder, std::vector<std::string> arguments) {
  const fs::path err_path = folder / ".." / (folder.filename().string() + ".err");
  arguments.insert(arguments.begin(), SssDataProgram().string());
  std::vector<char*> argv;
  for (std::string& word : arguments) argv.push_back(word.data());
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int out = ::open("/dev/null", O_WRONLY);
    if (err < 0 || out < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 ||
        ::chdir(folder.c_str()) != 0)
      ::_exit(127);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  std::ifstream in(err_path);
  std::stringstream text;
  text << in.rdbuf();
  fs::remove(err_path);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

HeadlessResult RunSss(const SeasonFolder& folder, const std::string& keys) {
  HeadlessSetup setup;
  setup.keys = keys;
  return RunHeadless(folder, setup);
}

const std::string kCsv =
    "team,rushing_for,passing_for,rushing_against,passing_against,points_for,points_against\n"
    "Buffalo,100,200,50,150,24,10\n";

// A copy that holds the season: every other writer is refused and nothing
// of the folder changes.
void ExpectEveryWriterRefused(const SeasonFolder& folder) {
  const std::vector<std::uint8_t> before = folder.Bytes(kSeasonFileName);
  const std::string folder_name = fs::canonical(folder.Path()).string();

  const HeadlessResult second = RunSss(folder, "<Enter><Enter><Enter><Enter><Enter>");
  EXPECT_EQ(second.exit_code, 1);
  EXPECT_TRUE(second.ScreenContains("ERROR: Season In Use: " + folder_name)) << second.screen[19];

  std::ofstream(folder.File("week.csv")) << kCsv;
  const ToolRun import = SssData(folder.Path(), {"import", "week.csv"});
  EXPECT_EQ(import.status, 1);
  EXPECT_EQ(import.err,
            "sss-data: " + folder_name + " is in use by another copy of sss or sss-data\n");
  fs::remove(folder.File("week.csv"));

  EXPECT_EQ(folder.Bytes(kSeasonFileName), before);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.Path()))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{kPreviousSeasonFileName, kSeasonFileName,
                                             kScheduleFileName}));
}

TEST(OneWriter, WhileAnotherProgramHoldsTheSeasonNoWriterGetsIn) {
  SeasonFolder folder;
  const SeasonLock held = LockSeasonOrThrow(folder.Path());
  ExpectEveryWriterRefused(folder);
  // Reading needs no lock.
  EXPECT_EQ(SssData(folder.Path(), {"show", "settings"}).status, 0);
}

TEST(OneWriter, InitAndImportHoldTheSeasonForTheirWrite) {
  SeasonFolder folder;
  std::ofstream(folder.File("week.csv")) << kCsv;
  EXPECT_EQ(SssData(folder.Path(), {"import", "week.csv"}).status, 0);
  {
    const SeasonLock held = LockSeasonOrThrow(folder.Path());
    fs::create_directory(folder.File("new"));
    const SeasonLock new_held = LockSeasonOrThrow(folder.File("new"));
    const ToolRun init = SssData(folder.Path(), {"init", "new"});
    EXPECT_EQ(init.status, 1);
    EXPECT_NE(init.err.find("is in use by another copy"), std::string::npos) << init.err;
    EXPECT_TRUE(fs::is_empty(folder.File("new")));
  }
  EXPECT_EQ(SssData(folder.Path(), {"init", "new"}).status, 0);
  EXPECT_TRUE(fs::exists(folder.File("new") / kSeasonFileName));
}

// The first copy plays in a real terminal (a pseudo-terminal here); the
// second runs headless.
class TerminalCopy {
 public:
  explicit TerminalCopy(const SeasonFolder& folder) {
    struct winsize size {};
    size.ws_row = 25;
    size.ws_col = 80;
    pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      if (::chdir(folder.Path().c_str()) != 0) ::_exit(127);
      ::setenv("TERM", "xterm-256color", 1);
      const std::string program = SssProgram().string();
      ::execl(program.c_str(), program.c_str(), "/S", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::fcntl(master_, F_SETFL, O_NONBLOCK);
  }
  ~TerminalCopy() {
    Kill();
    if (master_ >= 0) ::close(master_);
  }
  // Whether the copy took the season within a few seconds; its screen is
  // read meanwhile so that it never blocks on a full terminal.
  bool HoldsTheSeason(const fs::path& folder) {
    for (int attempt = 0; attempt < 1000; ++attempt) {
      Drain();
      if (SeasonLock(folder).InUse()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  // Whether the season was already held when the title first showed.
  bool HeldAtTheTitle(const fs::path& folder) {
    for (int attempt = 0; attempt < 1000; ++attempt) {
      Drain();
      if (shown_.find("Sunday Spread Sage") != std::string::npos) return SeasonLock(folder).InUse();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  void Kill() { KillAndReap(pid_); }

 private:
  void Drain() {
    char buffer[4096];
    for (ssize_t got; (got = ::read(master_, buffer, sizeof buffer)) > 0;)
      shown_.append(buffer, static_cast<std::size_t>(got));
  }
  std::string shown_;
  pid_t pid_ = -1;
  int master_ = -1;
};

TEST(OneWriter, ACopyInATerminalHoldsTheSeasonUntilItIsKilled) {
  SeasonFolder folder;
  TerminalCopy first(folder);
  // From start-up on: the title's seconds included.
  EXPECT_TRUE(first.HeldAtTheTitle(folder.Path()));
  ASSERT_TRUE(first.HoldsTheSeason(folder.Path()));
  ExpectEveryWriterRefused(folder);
  first.Kill();
  const HeadlessResult after = RunSss(folder, "<Enter><Enter><Enter><Enter><Enter>");
  EXPECT_EQ(after.exit_code, 0);
  EXPECT_FALSE(after.ScreenContains("In Use"));
  EXPECT_TRUE(SeasonLock(folder.Path()).Held());
}

}  // namespace
}  // namespace sss::testing
