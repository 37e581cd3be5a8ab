// The sss command line outside a run: help, version and bad options.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/headless_run.h"

namespace sss::testing {
namespace {

struct CommandOutput {
  int exit_code = -1;
  std::string out;
  std::string err;
};

std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The command runs after `setup` (a cd, an environment assignment), when given.
CommandOutput RunSssWith(const std::string& arguments, const std::string& setup = "") {
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  const std::string tag = std::to_string(::getpid());
  const auto out = folder / ("sss-cli-out-" + tag), err = folder / ("sss-cli-err-" + tag);
  const std::string command = setup + "'" + SssProgram().string() + "' " + arguments +
                              " </dev/null >'" + out.string() + "' 2>'" + err.string() + "'";
  const int status = std::system(command.c_str());
  CommandOutput result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadWhole(out),
                       ReadWhole(err)};
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return result;
}

TEST(CommandLineTest, HelpTellsWhereTheSeasonLivesAndTheKeys) {
  const CommandOutput help = RunSssWith("--help");
  EXPECT_EQ(help.exit_code, 0);
  for (const char* part :
       {"FOOTBALL.DAT", "SCHEDULE.92", "1991STAT.DAT", "--dir", ".local/share/sunday-spread-sage",
        "man sss", "sss-data init", "F10", "Esc", "Alt+1", "--no-mouse", "--replay", "/S"})
    EXPECT_NE(help.out.find(part), std::string::npos) << part;
}

TEST(CommandLineTest, BadOptionIsOneLineAndExitTwo) {
  const CommandOutput bad = RunSssWith("--no-such-option");
  EXPECT_EQ(bad.exit_code, 2);
  EXPECT_TRUE(bad.out.empty());
  ASSERT_FALSE(bad.err.empty());
  EXPECT_EQ(bad.err.find('\n'), bad.err.size() - 1) << bad.err;
}

// A file argument that is a folder, or cannot be read or written, ends the
// run with one line before anything starts (or, for a write that only fails
// at the end, after it) and never with a crash.
TEST(CommandLineTest, UnusableFileArgumentsAreOneLineErrors) {
  const SeasonFolder folder;
  const std::string keys = folder.File("keys.txt").string();
  std::ofstream(keys) << "<F10>";
  const std::string unread_fifo = folder.File("printer.fifo").string();
  ASSERT_EQ(::mkfifo(unread_fifo.c_str(), 0600), 0);
  const struct {
    std::string arguments;
    std::string named;
    std::vector<int> exits;
  } cases[] = {
      {"--keys /tmp", "/tmp", {2}},
      {"--keys /proc/self/mem", "/proc/self/mem", {2}},
      {"--keys /no/such/file", "/no/such/file", {2}},
      {"--keys " + keys + " --screen /tmp", "--screen /tmp", {2}},
      {"--keys " + keys + " --attrs /no/such/folder/attrs", "--attrs", {2}},
      {"--keys " + keys + " --sound-log /tmp", "--sound-log /tmp", {2}},
      {"--keys " + keys + " --printer /tmp", "--printer /tmp", {2}},
      {"--keys " + keys + " --frames /tmp", "--frames /tmp", {2}},
      {"--keys " + keys + " --printer " + unread_fifo, "no program reads", {2}},
      {"--keys " + keys + " --screen /proc/version", "/proc/version", {1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const CommandOutput run = RunSssWith(
        "--headless --dir '" + folder.Path().string() + "' " + c.arguments + " --date 1992-09-08",
        "timeout 10 ");
    EXPECT_NE(std::find(c.exits.begin(), c.exits.end(), run.exit_code), c.exits.end())
        << run.exit_code << " " << run.err;
    ASSERT_FALSE(run.err.empty());
    const std::string first_line = run.err.substr(0, run.err.find('\n'));
    EXPECT_EQ(first_line.rfind("sss: ", 0), 0u) << run.err;
    EXPECT_NE(first_line.find(c.named), std::string::npos) << run.err;
  }
}

// Without season files at hand a bad script is still just a usage error:
// no season folder of the user's is made for a run that never starts.
TEST(CommandLineTest, BadScriptMakesNoDefaultSeasonFolder) {
  const SeasonFolder empty, data_home;
  for (const char* name : {"FOOTBALL.DAT", "SCHEDULE.92", "1991STAT.DAT"})
    std::filesystem::remove(empty.File(name));
  const CommandOutput run =
      RunSssWith("--headless --keys /tmp", "cd '" + empty.Path().string() + "' && XDG_DATA_HOME='" +
                                               data_home.Path().string() + "' ");
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  EXPECT_FALSE(std::filesystem::exists(data_home.File("sunday-spread-sage")));
}

TEST(CommandLineTest, VersionNamesTheProgram) {
  const CommandOutput version = RunSssWith("--version");
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_NE(version.out.find("Sunday Spread Sage"), std::string::npos);
}

}  // namespace
}  // namespace sss::testing
