// The first play-off Sunday: the eight play-off teams' final regular-season
// totals entered as year-to-date data, which leads into a game selection
// that offers only those eight teams; the four real games stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "season/records.h"
#include "tests/integration/replay.h"

namespace sss::testing {
namespace {

constexpr int kFirstPlayoffWeek = 18;

Figures RegularSeasonTotals(int team) {
  Figures totals{};
  for (const RealGame& game : RealSeason().games) {
    if (game.week > 17 || (game.visitor != team && game.home != team)) continue;
    std::array<int, 4> yards = WeekYards(game, team);
    for (int i = 0; i < 4; ++i) totals[i] += static_cast<float>(yards[i]);
    bool home = team == game.home;
    totals[kPointsFor] += static_cast<float>(home ? game.home_score : game.visitor_score);
    totals[kPointsAgainst] += static_cast<float>(home ? game.visitor_score : game.home_score);
  }
  return totals;
}

std::string TotalsKeys(int team) {
  std::string keys = TeamLetter(team);
  for (float value : RegularSeasonTotals(team))
    keys += std::to_string(static_cast<int>(value)) + "<Enter>";
  return keys + "<Enter>";  // YES
}

TEST(PlayoffWeekTest, StatisticsOfThePlayoffTeamsLeadIntoTheirGamesOnly) {
  std::vector<RealGame> games = RealSeason().Week(kFirstPlayoffWeek);
  ASSERT_EQ(games.size(), 4u);
  std::vector<int> playoff_teams;
  for (const RealGame& game : games)
    playoff_teams.insert(playoff_teams.end(), {game.home, game.visitor});

  // Start-up in week 18 (no previous-season question), the data section,
  // year-to-date data, warning 2, the eight teams.
  std::string keys = "<Enter><Enter><Enter><Enter><F1><F1><Tab><Enter><Enter>";
  for (int team : playoff_teams) keys += TotalsKeys(team);
  keys += "<Enter>";  // the game selection's introduction
  keys += "A";        // San Francisco is not playing this week: refused
  std::vector<GamePlan> plan(games.size());
  plan[1] = {"", '2', "250", false};
  for (std::size_t g = 0; g < games.size(); ++g) {
    std::string game_keys = GameKeys(static_cast<int>(g + 1), games[g], plan[g]);
    keys += TeamLetter(games[g].visitor) + TeamLetter(games[g].home) + game_keys.substr(1);
  }
  keys += "C";

  SeasonFolder folder;
  const std::vector<std::uint8_t> shipped = folder.Bytes("FOOTBALL.DAT");
  HeadlessResult run = RunSss(folder, "1993-01-03", keys);
  EXPECT_EQ(run.exit_code, 0) << run.standard_error;
  EXPECT_TRUE(run.ScreenContains("Plays For Week # 18 .")) << Screen(run);

  SeasonFile file(folder.Path());
  std::array<Figures, 29> figures{};
  for (int team : playoff_teams) figures[team] = RegularSeasonTotals(team);
  for (int team = 1; team <= 28; ++team) {
    SCOPED_TRACE("team " + std::to_string(team));
    TeamStats stats = file.ReadTeamRecord(static_cast<TeamIndex>(team));
    EXPECT_EQ(stats.RushingYardsFor, figures[team][kRushingFor]);
    EXPECT_EQ(stats.PassingYardsAgainst, figures[team][kPassingAgainst]);
    EXPECT_EQ(stats.PointsFor, figures[team][kPointsFor]);
    EXPECT_EQ(stats.PointsAgainst, figures[team][kPointsAgainst]);
    EXPECT_EQ(stats.AtsRecord, std::string(8, ' '));
  }

  // Both teams have played 17 weeks; the previous season is not asked.
  std::vector<ExpectedGame> model = ModelWeek(games, plan, figures, 0);
  EXPECT_EQ(file.ReadWeekTally().settings, "0180");
  for (int g = 1; g <= 4; ++g) {
    SCOPED_TRACE("stored game " + std::to_string(g));
    StoredGame stored = file.ReadStoredGame(g);
    const ExpectedGame& expected = model[g - 1];
    EXPECT_EQ(stored.home, expected.home);
    EXPECT_EQ(stored.visitor, expected.visitor);
    EXPECT_EQ(stored.spread, expected.spread);
    EXPECT_EQ(stored.home_field, expected.home_field);
    EXPECT_EQ(stored.bet, expected.bet);
    EXPECT_EQ(stored.play_code, expected.play_code);
    EXPECT_EQ(stored.mark, "N   ");
  }
  // Only the week's four records are written; the rest stay as shipped.
  const std::vector<std::uint8_t>& bytes = file.Bytes();
  EXPECT_TRUE(
      std::equal(bytes.begin() + 34 * 32, bytes.begin() + 44 * 32, shipped.begin() + 34 * 32));
}

}  // namespace
}  // namespace sss::testing
