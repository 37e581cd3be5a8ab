// The sss command line outside a run: help, version and bad options.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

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

CommandOutput RunSssWith(const std::string& arguments) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  const std::string tag = std::to_string(::getpid());
  const auto out = folder / ("sss-cli-out-" + tag), err = folder / ("sss-cli-err-" + tag);
  const std::string command = "'" + SssProgram().string() + "' " + arguments + " </dev/null >'" +
                              out.string() + "' 2>'" + err.string() + "'";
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
        "man sss", "sss-data init", "F10", "Esc", "Alt+1", "--no-mouse", "/S"})
    EXPECT_NE(help.out.find(part), std::string::npos) << part;
}

TEST(CommandLineTest, BadOptionIsOneLineAndExitTwo) {
  const CommandOutput bad = RunSssWith("--no-such-option");
  EXPECT_EQ(bad.exit_code, 2);
  EXPECT_TRUE(bad.out.empty());
  ASSERT_FALSE(bad.err.empty());
  EXPECT_EQ(bad.err.find('\n'), bad.err.size() - 1) << bad.err;
}

TEST(CommandLineTest, VersionNamesTheProgram) {
  const CommandOutput version = RunSssWith("--version");
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_NE(version.out.find("Sunday Spread Sage"), std::string::npos);
}

}  // namespace
}  // namespace sss::testing
