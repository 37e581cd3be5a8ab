#pragma once
// Season folders and key paths for the game analysis runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "season/records.h"
#include "tests/season/team_stats.h"
#include "tests/support/headless_run.h"

namespace sss::testing {

// From the title to the main menu: the date's week confirmed, the vigorish
// shown, and in the regular season the previous-year question answered
// (its first selection is YES in weeks 1 to 4, NO later).
inline std::string KeysToMainMenu(int week, bool previous_year = false) {
  std::string keys = "<Enter><Enter><Enter><Enter>";
  if (week <= 17) keys += previous_year == (week <= 4) ? "<Enter>" : "<Down><Enter>";
  return keys;
}

inline std::string KeysToGameSelection(int week, bool previous_year = false) {
  return KeysToMainMenu(week, previous_year) + "<F2><Enter>";
}

inline std::string KeysToStoredWeek(int week) { return KeysToMainMenu(week) + "<F3><Enter>"; }

// A scheduled game by its letter, confirmed.
inline std::string ScheduledGame(char letter) { return std::string(1, letter) + "<Enter>"; }

// A play-off game by the two team letters, visitor first, confirmed.
inline std::string PlayoffGame(char visitor, char home) {
  return std::string{visitor, home} + "<Enter>";
}

// The spread typed and confirmed, then the home-field advantage typed and
// confirmed (an empty text takes the default).
inline std::string SpreadAndHomeField(const std::string& spread, const std::string& home_field) {
  return spread + "<Enter><Enter>" + home_field + "<Enter><Enter>";
}

inline std::string BetOn(char side, const std::string& amount) {
  return std::string("B") + side + amount + "<Enter>";
}

inline void WriteTeams(const SeasonFolder& folder,
                       const std::vector<std::pair<TeamIndex, TeamStats>>& teams) {
  SeasonFile file(folder.Path());
  for (const auto& [team, stats] : teams) file.WriteTeamStats(team, stats);
  file.Commit();
}

// One game of a stored week as an earlier run left it.
struct StoredSetup {
  TeamIndex home = 0;
  TeamIndex visitor = 0;
  float spread = 0;
  float home_field = 3;
  float bet = 0;
  float play_code = 1;
};

inline void StoreWeek(const SeasonFolder& folder, int week, const std::vector<StoredSetup>& games) {
  SeasonFile file(folder.Path());
  file.WriteWeekStart(0, week, 0);
  for (int g = 1; g <= kMaxWeekGames; ++g) {
    StoredGame stored;
    stored.mark = "N   ";
    if (g <= static_cast<int>(games.size())) {
      const StoredSetup& game = games[static_cast<std::size_t>(g - 1)];
      stored.home = game.home;
      stored.visitor = game.visitor;
      stored.spread = game.spread;
      stored.home_field = game.home_field;
      stored.bet = game.bet;
      stored.play_code = game.play_code;
    }
    file.WriteStoredGame(g, stored);
  }
  file.Commit();
}

inline StoredGame ReadStored(const SeasonFolder& folder, int game) {
  return SeasonFile(folder.Path()).ReadStoredGame(game);
}

inline HeadlessResult RunWeek(const SeasonFolder& folder, int week, const std::string& keys,
                              bool mouse = true) {
  HeadlessSetup setup;
  setup.keys = keys;
  setup.date = SundayOfWeek(week);
  setup.mouse = mouse;
  return RunHeadless(folder, setup);
}

// The dialogs' opening click: a short 110 Hz note.
inline int Clicks(const HeadlessResult& result) {
  return static_cast<int>(
      std::count_if(result.sounds.begin(), result.sounds.end(),
                    [](const std::string& note) { return note.rfind("110 ", 0) == 0; }));
}

inline std::string ScreenDump(const HeadlessResult& result) {
  std::string dump;
  for (const std::string& line : result.screen) dump += "|" + line + "|\n";
  return dump;
}

// Text expected at a place of the last screen.
struct Cell {
  int row;
  int column;
  std::string text;
};

inline int CodePoints(const std::string& text) {
  return static_cast<int>(std::count_if(text.begin(), text.end(), [](char ch) {
    return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
  }));
}

inline void ExpectText(const HeadlessResult& result, const Cell& cell) {
  EXPECT_EQ(result.Text(cell.row, cell.column, CodePoints(cell.text)), cell.text)
      << "row " << cell.row << ", column " << cell.column << "\n"
      << ScreenDump(result);
}

}  // namespace sss::testing
