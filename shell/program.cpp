#include "shell/program.h"

#include <algorithm>
#include <string>

#include "platform/platform.h"
#include "screen/kit.h"
#include "season/records.h"
#include "season/season_state.h"
#include "shell/menus.h"
#include "shell/startup.h"

namespace sss {
namespace {

constexpr int kErrorExit = 1;

// The steps every way out shares once start-up has touched the machine.
void FinishShutdown() {
  for (int i = 0; i < 3; ++i) MouseHide();
  Color(colours::kPlain);
  Locate(24, 1);
}

// A data file that failed is named in the start-up errors' style: the
// blinking word, then the reason, kept on one row.
void ShowDataFileError(const std::string& reason) {
  constexpr std::string_view kWord = "ERROR:";
  const std::string text = " " + reason.substr(0, kScreenColumns - kWord.size() - 1);
  const int width = static_cast<int>(kWord.size() + text.size());
  const int column = std::min(38, kScreenColumns - width + 1);
  FillWindow(20, 1, 20, 80, colours::kBlueScreen);
  Locate(20, column);
  Color(colours::kErrorWord);
  Print(kWord);
  Color(colours::kBlueScreen);
  Print(text);
}

}  // namespace

int RunProgram(Platform& platform, const SeasonDirectory& folder, const ProgramOptions& options) {
  StartKit(platform);
  SeasonState season(folder);
  season.Replay = options.replay;
  season.RealGames = options.real_games;
  std::optional<SeasonLock> season_lock;
  try {
    if (StartUp(platform, season, season_lock) == StartUpOutcome::MissingFile) return kErrorExit;
    RunMenus(season);
  } catch (const ProgramEnd& end) {
    if (end.quit_path) StopClock();
    FinishShutdown();
    return end.exit_code;
  } catch (const DataFileError& failure) {
    StopClock();
    ShowDataFileError(failure.what());
    FinishShutdown();
    return kErrorExit;
  }
}

}  // namespace sss
