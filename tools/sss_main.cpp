// sss: Sunday Spread Sage, played in the current folder.
#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "platform/launch.h"
#include "platform/platform.h"
#include "season/records.h"
#include "shell/program.h"

namespace {

constexpr int kUsageExit = 2;
constexpr const char* kVersion = "1.0.0";

std::string HelpText() {
  return std::string(
             "Usage: sss [OPTIONS] [/S]\n"
             "\n"
             "Sunday Spread Sage follows the 1992 pro-football season and bets against the\n"
             "point spread: enter the teams' statistics, analyse and bet this week's games,\n"
             "and review the scores after the weekend. It runs full screen in an 80x25\n"
             "terminal.\n"
             "\n"
             "The season lives in the current folder, which must hold FOOTBALL.DAT,\n"
             "SCHEDULE.92 and 1991STAT.DAT. `make run` makes and uses one in\n"
             "~/.local/share/sunday-spread-sage; `sss-data init DIR` makes one in DIR.\n"
             "\n"
             "Keys: F10 quits on every screen; the function keys choose; Enter confirms;\n"
             "Esc goes back. /S as the last argument starts without the opening tune.\n"
             "\n") +
         sss::LaunchOptionsHelp();
}

bool SeasonFilesPresent() {
  for (const char* name :
       {sss::kSeasonFileName, sss::kScheduleFileName, sss::kPreviousSeasonFileName})
    if (!sss::FileExistsInFolder(name)) return false;
  return true;
}

int Play(sss::Platform& platform) {
  try {
    return sss::RunProgram(platform);
  } catch (const sss::PowerOff& off) {
    return off.exitCode;
  }
}

}  // namespace

int main(int argc, char** argv) {
  sss::LaunchOptions options;
  std::unique_ptr<sss::Platform> platform;
  try {
    options = sss::ParseLaunchOptions(argc, argv);
    if (options.help) {
      std::cout << HelpText();
      return 0;
    }
    if (options.version) {
      std::cout << "sss (Sunday Spread Sage) " << kVersion << "\n";
      return 0;
    }
    platform = sss::CreatePlatform(options);
  } catch (const sss::LaunchError& error) {
    std::cerr << "sss: " << error.what() << "\n";
    return kUsageExit;
  }
  int exit_code = 0;
  std::string failure;
  try {
    exit_code = Play(*platform);
  } catch (const std::exception& error) {
    failure = error.what();
    exit_code = 1;
  }
  // The terminal is given back before anything is said on it.
  try {
    sss::FinishPlatform(*platform, options);
  } catch (const sss::LaunchError& error) {
    if (failure.empty()) failure = error.what();
    exit_code = 1;
  }
  if (!failure.empty()) std::cerr << "sss: " << failure << "\n";
  if (!SeasonFilesPresent())
    std::cerr << "sss: run it in a season folder; `make run` or `sss-data init DIR` makes one.\n";
  return exit_code;
}
