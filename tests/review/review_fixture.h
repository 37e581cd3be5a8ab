#pragma once
// Season folders holding a stored week for the review, and the key paths
// from start-up into it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "season/records.h"
#include "tests/support/headless_run.h"

namespace sss::testing {

// One stored game as the analysis leaves it.
struct GameSetup {
  TeamIndex home = 1;
  TeamIndex visitor = 15;
  float spread = 0;  // as stored: the visitor's handicap for play codes 7-9
  float bet = 0;
  int play_code = 1;
  char mark = 'N';
};

struct WeekSetup {
  int week = 5;
  float vigorish = 0.1f;
  int view = 1;
  std::vector<GameSetup> games;  // the slots after them: reviewed, no action
  // Record 30's running fields and record 45, as earlier visits left them.
  WeekTally week_tally;
  SeasonTally season_tally;
  bool write_tallies = false;
};

inline void StoreWeek(const SeasonFolder& folder, const WeekSetup& setup) {
  SeasonFile file(folder.Path());
  file.WriteWeekStart(setup.vigorish, setup.week, setup.view);
  if (setup.write_tallies) {
    WeekTally tally = setup.week_tally;
    tally.settings = EncodeSettingsCode(setup.vigorish, setup.week, setup.view);
    file.WriteWeekTally(tally);
    file.WriteSeasonTally(setup.season_tally);
  }
  for (int number = 1; number <= kMaxWeekGames; ++number) {
    StoredGame stored;
    stored.play_code = 1;
    stored.mark = "Y   ";
    if (number <= static_cast<int>(setup.games.size())) {
      const GameSetup& game = setup.games[number - 1];
      stored.home = game.home;
      stored.visitor = game.visitor;
      stored.spread = game.spread;
      stored.home_field = 3;
      stored.bet = game.bet;
      stored.play_code = static_cast<float>(game.play_code);
      stored.mark = std::string(1, game.mark) + "   ";
    }
    file.WriteStoredGame(number, stored);
  }
  file.Commit();
}

// From the title to the review's first score: the date's week, YES, the
// vigorish shown, NO to the previous year (not asked in the play-offs), F4,
// the introduction, and the warning when the stored week is older.
inline std::string KeysToReview(int current_week, int stored_week) {
  std::string keys = "<Enter><Enter><Enter><Enter>";
  if (current_week <= 17) keys += "<Enter>";
  keys += "<F4><Enter>";
  if (stored_week != current_week && stored_week != current_week - 1) keys += "<Enter>";
  return keys;
}

// Both scores and "Y" at the confirmation.
inline std::string Scores(int home, int visitor) {
  return std::to_string(home) + "<Enter>" + std::to_string(visitor) + "<Enter>Y";
}

inline HeadlessResult RunReview(const SeasonFolder& folder, int current_week,
                                const std::string& keys, bool mouse = true) {
  HeadlessSetup setup;
  setup.keys = keys;
  setup.date = SundayOfWeek(current_week);
  setup.mouse = mouse;
  return RunHeadless(folder, setup);
}

inline void PrintScreen(const HeadlessResult& result) {
  for (const std::string& line : result.screen) std::printf("|%s|\n", line.c_str());
}

}  // namespace sss::testing
