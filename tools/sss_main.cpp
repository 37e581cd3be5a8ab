// sss: Sunday Spread Sage, played in a season folder.
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "platform/launch.h"
#include "platform/platform.h"
#include "platform/terminal/terminal.h"
#include "season/output_files.h"
#include "season/records.h"
#include "season/season_folder.h"
#include "shell/program.h"

namespace {

constexpr int kUsageExit = 2;
constexpr int kFailureExit = 1;
constexpr const char* kVersion = SSS_VERSION;

std::string HelpText() {
  return std::string(
             "Usage: sss [OPTIONS] [/S]\n"
             "\n"
             "Sunday Spread Sage follows the 1992 pro-football season and bets against the\n"
             "point spread: enter the teams' statistics, analyse and bet this week's games,\n"
             "and review the scores after the weekend. It runs full screen in an 80x25\n"
             "terminal.\n"
             "\n"
             "The season lives in a folder holding FOOTBALL.DAT, SCHEDULE.92 and\n"
             "1991STAT.DAT: the one --dir names, else the current folder when it holds\n"
             "any of them, else ~/.local/share/sunday-spread-sage ($XDG_DATA_HOME),\n"
             "made from the shipped files the first time. `sss-data init DIR` makes one\n"
             "in DIR; `man sss` tells the rest.\n"
             "\n"
             "Keys: F10 quits on every screen; the function keys choose; Enter confirms;\n"
             "Esc goes back. /S as the last argument starts without the opening tune.\n"
             "\n") +
         sss::LaunchOptionsHelp();
}

// The folder to play in, said on stderr while the terminal is still ours.
sss::SeasonDirectory SeasonFolderToPlay(const sss::LaunchOptions& options) {
  std::optional<std::filesystem::path> named;
  if (options.season_folder) named = *options.season_folder;
  const sss::ChosenSeasonFolder chosen = sss::ChooseSeasonFolder(named);
  if (!chosen.notice.empty()) std::cerr << "sss: " << chosen.notice << "\n";
  return sss::SeasonDirectory::Resolve(chosen.folder);
}

bool SeasonFilesPresent(const sss::SeasonDirectory& folder) {
  for (const char* name :
       {sss::kSeasonFileName, sss::kScheduleFileName, sss::kPreviousSeasonFileName}) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(sss::FindDataFile(folder.Path(), name).path, error))
      return false;
  }
  return true;
}

// What a user does about a folder lacking a season file: init makes a new
// folder but leaves one that holds a FOOTBALL.DAT alone, so a season that lost
// a read-only file gets it back from the shipped files. A folder removed
// while the program ran is only named.
std::string IncompleteFolderAdvice(const std::filesystem::path& folder) {
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error))
    return folder.string() + " no longer exists: it was removed while sss ran.";
  const std::string start = folder.string() + " is not a whole season folder; ";
  if (!sss::HoldsDataFile(folder, sss::kSeasonFileName))
    return start + "`sss-data init DIR` makes one.";
  std::string shipped = "the shipped season files";
  try {
    shipped = sss::ShippedSeasonFolder().string();
  } catch (const std::exception&) {
  }
  return start + "copy the files it lacks from " + shipped +
         " (`sss-data init` leaves a folder holding a FOOTBALL.DAT as it is).";
}

int PrintAndExit(const std::string& text) {
  const std::string failure = sss::WriteStandardOutput(text);
  if (failure.empty()) return 0;
  std::cerr << "sss: standard output: " << failure << "\n";
  return kFailureExit;
}

int Play(sss::Platform& platform, const sss::SeasonDirectory& folder,
         const sss::ProgramOptions& program) {
  try {
    return sss::RunProgram(platform, folder, program);
  } catch (const sss::PowerOff& off) {
    return off.exitCode;
  }
}

}  // namespace

int main(int argc, char** argv) {
  sss::HoldClosedStandardOutput();
  sss::LaunchOptions options;
  std::unique_ptr<sss::Platform> platform;
  std::optional<sss::SeasonDirectory> season_folder;
  sss::ProgramOptions program;
  try {
    options = sss::ParseLaunchOptions(argc, argv);
    if (options.help) return PrintAndExit(HelpText());
    if (options.version) return PrintAndExit(sss::VersionText("sss", kVersion));
    program.replay = options.replay;
    if (options.replay) program.real_games = sss::ReadShippedRealSeason();
    // A headless run checks its script and output files before a season
    // folder is made for it; the terminal is taken only after the notice.
    if (options.headless)
      platform = sss::CreatePlatform(options);
    else
      sss::RequireUsableTerminal();
    season_folder = SeasonFolderToPlay(options);
    if (!platform) platform = sss::CreatePlatform(options);
  } catch (const sss::CommandLineError& error) {
    std::cerr << sss::UsageLine("sss", error.what(), "sss --help") << "\n";
    return kUsageExit;
  } catch (const sss::LaunchError& error) {
    std::cerr << "sss: " << error.what() << "\n";
    return kUsageExit;
  } catch (const std::runtime_error& error) {  // no season folder, or no real season to replay
    std::cerr << "sss: " << error.what() << "\n";
    return kFailureExit;
  }
  // Every season file is opened in the season folder by its absolute path;
  // the key script and the headless outputs are named from the folder sss
  // was started in, which sss never leaves.
  int exit_code = 0;
  std::string failure;
  bool season_files_present = true;
  try {
    exit_code = Play(*platform, *season_folder, program);
    season_files_present = SeasonFilesPresent(*season_folder);
  } catch (const std::exception& error) {
    failure = error.what();
    exit_code = kFailureExit;
  }
  // The terminal is given back before anything is said on it.
  try {
    sss::FinishPlatform(*platform, options);
  } catch (const sss::LaunchError& error) {
    if (failure.empty()) failure = error.what();
    exit_code = 1;
  }
  if (!failure.empty()) std::cerr << "sss: " << failure << "\n";
  if (!season_files_present)
    std::cerr << "sss: " << IncompleteFolderAdvice(season_folder->Path()) << "\n";
  return exit_code;
}
