// A real week of 1992 run through the program: the statistics of week 1 as
// the user would have entered them, week 2's games at their closing spreads,
// a bet on some of them; every stored record is what the analysis rules give.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "forecast/predict.h"
#include "season/number_form.h"
#include "tests/analysis/analysis_fixture.h"

namespace sss::testing {
namespace {

using Row = std::vector<std::string>;

// Splits a data file into rows of blank-separated fields. Text from # on is dropped, and lines
// left empty give no row. A file that can't be opened gives no rows and no error, so callers have
// to check what they got.
std::vector<Row> DataRows(const std::string& file_name) {
  std::ifstream in(std::string(SSS_DATA_DIR) + "/" + file_name);
  std::vector<Row> rows;
  for (std::string line; std::getline(in, line);) {
    // Without a # the search gives npos, and substr then keeps the whole line.
    line = line.substr(0, line.find('#'));
    std::istringstream fields(line);
    Row row;
    for (std::string field; fields >> field;) row.push_back(field);
    if (!row.empty()) rows.push_back(row);
  }
  return rows;
}

// Each team's figures of the week-1 games.
std::map<TeamIndex, TeamStats> WeekOneStatistics() {
  std::map<TeamIndex, TeamStats> teams;
  for (const Row& game : DataRows("boxscores-1992.txt")) {
    // Only games played on these two days count. New England at Miami, a week-1 game played in
    // October, is passed over, so those teams get no entry in the map.
    if (game[0] != "1992-09-06" && game[0] != "1992-09-07") continue;
    const TeamIndex visitor = static_cast<TeamIndex>(std::stoi(game[1]));
    const TeamIndex home = static_cast<TeamIndex>(std::stoi(game[2]));
    const float v_score = std::stof(game[3]), h_score = std::stof(game[4]);
    const float v_rush = std::stof(game[5]), v_pass = std::stof(game[6]);
    const float h_rush = std::stof(game[7]), h_pass = std::stof(game[8]);
    // One box score serves both teams: what one gained is what the other allowed. The arguments
    // are rushing and passing yards gained, the same two allowed, then points scored and allowed.
    teams[visitor] = Stats(v_rush, v_pass, h_rush, h_pass, v_score, h_score);
    teams[home] = Stats(h_rush, h_pass, v_rush, v_pass, h_score, v_score);
  }
  return teams;
}

struct WeekTwoGame {
  ScheduleGame scheduled;
  std::string spread;  // as typed: the home team's closing spread
};

std::vector<WeekTwoGame> WeekTwoGames(const SeasonFolder& folder) {
  const ScheduleFile schedule(folder.Path());
  std::vector<WeekTwoGame> games;
  for (const Row& result : DataRows("results-1992.txt")) {
    if (result[0] != "2") continue;
    WeekTwoGame game;
    // Schedule records count from 1 and week 1 takes the first 14, so the first game here reads
    // record 14 + 0 + 1 = 15. This relies on the results file having the schedule's order, which
    // the two checks below confirm.
    game.scheduled = schedule.ReadScheduleGame(14 + static_cast<int>(games.size()) + 1);
    EXPECT_EQ(game.scheduled.visitor, std::stoi(result[2]));
    EXPECT_EQ(game.scheduled.home, std::stoi(result[3]));
    game.spread = result[6];
    games.push_back(game);
  }
  return games;
}

TEST(RealWeek, EveryStoredRecordFollowsFromTheAnalysis) {
  SeasonFolder folder;
  const std::map<TeamIndex, TeamStats> statistics = WeekOneStatistics();
  WriteTeams(folder, {statistics.begin(), statistics.end()});
  const std::vector<WeekTwoGame> games = WeekTwoGames(folder);
  // An assertion that stops the test, because with no games read the loops below would check
  // nothing and still pass.
  ASSERT_EQ(games.size(), 14u);

  // Every third game a bet on the home team, the one after it on the visitor.
  std::string keys = KeysToGameSelection(2, true);
  // Bets follow the index from 0: none for game A, $10 on B's home team, $20 on C's visitor, none
  // for D, $40 on E's home team. The N after each game leads on to the next, and the last one to
  // the list of plays.
  for (std::size_t i = 0; i < games.size(); ++i) {
    keys += ScheduledGame(static_cast<char>('A' + i)) + SpreadAndHomeField(games[i].spread, "");
    if (i % 3 == 1) keys += BetOn('1', std::to_string(10 * i));
    if (i % 3 == 2) keys += BetOn('2', std::to_string(10 * i));
    keys += "N";
  }
  const HeadlessResult result = RunWeek(folder, 2, keys);
  EXPECT_EQ(result.exit_code, 0);

  const PreviousSeasonFile previous(folder.Path());
  int plays = 0;
  for (std::size_t i = 0; i < games.size(); ++i) {
    SCOPED_TRACE(i + 1);
    const ScheduleGame& scheduled = games[i].scheduled;
    // The expected pick comes from calling PredictGame directly on the figures the run was given.
    // What is tested is the way from keys and files to the stored record, not the formula itself.
    PredictionInput input;
    input.visitor =
        statistics.count(scheduled.visitor) ? statistics.at(scheduled.visitor) : TeamStats{};
    // A team without week-1 figures counts as all default statistics; calling at() for it would
    // throw.
    input.home = statistics.count(scheduled.home) ? statistics.at(scheduled.home) : TeamStats{};
    input.visitor_previous = previous.ReadPreviousTeamTotals(scheduled.visitor);
    input.home_previous = previous.ReadPreviousTeamTotals(scheduled.home);
    input.previous_year_games = 30;
    input.visitor_weeks = scheduled.visitor_games_before;
    input.home_weeks = scheduled.home_games_before;
    const float entered = TextValue(games[i].spread);
    // A favourite's spread is negative but its margin positive: a typed -3 means the home team is
    // expected to win by 3.
    input.home_margin = -entered;
    // The advantage was left empty in the keys, which takes the default of 3.
    input.home_field = 3;
    const Prediction p = PredictGame(input);
    // The remainder is also the bet's part of the play code: 0 for none, 1 for the home team, 2
    // for the visitor.
    const int bet_part = i % 3 == 0 ? 0 : static_cast<int>(i % 3);
    if (p.Pick != Pick::NoPlay) ++plays;

    const StoredGame stored = ReadStored(folder, static_cast<int>(i + 1));
    EXPECT_EQ(stored.home, scheduled.home);
    EXPECT_EQ(stored.visitor, scheduled.visitor);
    // The stored spread is that of the picked side. A typed -3 is stored as 3 when the visitor is
    // the pick, and unchanged for a home pick or no play.
    EXPECT_EQ(stored.spread, p.Pick == Pick::Visitor ? -entered : entered);
    EXPECT_EQ(stored.home_field, 3);
    EXPECT_EQ(stored.bet, bet_part == 0 ? 0 : 10 * static_cast<float>(i));
    // For example, a visitor pick (7) with a bet on the home team is stored as 7 + 1 = 8.
    EXPECT_EQ(stored.play_code, PickCode(p.Pick) + bet_part);
    EXPECT_EQ(stored.mark, "N   ");
  }
  const SettingsCode settings = SeasonFile(folder.Path()).ReadSettingsCode();
  EXPECT_EQ(settings.last_run_week, 2);
  // The count covers each game with a pick, whether or not a bet was placed on it.
  EXPECT_TRUE(
      result.ScreenContains("There Are " + NumberForm(plays) + " Plays For Week # 2 .  They Are:"))
      << ScreenDump(result);
}

}  // namespace
}  // namespace sss::testing
