#pragma once
// Season folders set up for the shell's runs, and the key paths through
// start-up that the tests share.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "season/records.h"
#include "tests/support/headless_run.h"

namespace sss::testing {

// Enter takes the proposed date, the date's week, YES, the vigorish shown.
inline const std::string kToVigorish = "<Enter><Enter><Enter>";
inline const std::string kToPreviousYear = kToVigorish + "<Enter>";
inline const std::string kToMainMenu = kToPreviousYear + "<Enter>";

// Stores a week in FOOTBALL.DAT as a finished analysis run would: the first
// `unreviewed` games still wait for their scores, the rest are settled.
inline void StoreWeek(const SeasonFolder& folder, int week, float vigorish, int unreviewed) {
  SeasonFile file(folder.Path());
  file.WriteWeekStart(vigorish, week, 0);
  for (int game = 1; game <= kMaxWeekGames; ++game) {
    StoredGame stored;
    stored.home = static_cast<float>(game);
    stored.visitor = static_cast<float>(game + 14);
    stored.play_code = 1;
    stored.mark = game <= unreviewed ? "N   " : "Y   ";
    file.WriteStoredGame(game, stored);
  }
  file.Commit();
}

struct DataFiles {
  std::vector<std::uint8_t> season, schedule, previous;
  bool operator==(const DataFiles&) const = default;
};

inline DataFiles ReadDataFiles(const SeasonFolder& folder) {
  return {folder.Bytes(kSeasonFileName), folder.Bytes(kScheduleFileName),
          folder.Bytes(kPreviousSeasonFileName)};
}

inline HeadlessResult RunSss(const SeasonFolder& folder, const std::string& keys,
                             const std::string& date = "1992-09-08") {
  HeadlessSetup setup;
  setup.keys = keys;
  setup.date = date;
  return RunHeadless(folder, setup);
}

}  // namespace sss::testing
