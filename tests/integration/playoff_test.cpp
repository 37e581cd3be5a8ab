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

class PlayoffWeekTest : public ::testing::Test {
 protected:
  PlayoffWeekTest() {
    for (const RealGame& game : games_)
      playoff_teams_.insert(playoff_teams_.end(), {game.home, game.visitor});
    plan_[1] = {"", '2', "250", false};
  }

  // Start-up in week 18 (no previous-season question), the data section,
  // year-to-date data, warning 2, the eight teams, the games.
  std::string Keys() const {
    std::string keys = "<Enter><Enter><Enter><Enter><F1><F1><Tab><Enter><Enter>";
    for (int team : playoff_teams_) keys += TotalsKeys(team);
    keys += "<Enter>";  // the game selection's introduction
    keys += "A";        // San Francisco is not playing this week: refused
    for (std::size_t g = 0; g < games_.size(); ++g) {
      std::string game_keys = GameKeys(static_cast<int>(g + 1), games_[g], plan_[g]);
      keys += TeamLetter(games_[g].visitor) + TeamLetter(games_[g].home) + game_keys.substr(1);
    }
    return keys + "C";
  }

  // The same by clicks: the lower team grid of the entry, the upper one of
  // the selection.
  std::string Clicks() const {
    std::string clicks = Click(11, 70) + kClickYes + Click(16, 58) + Click(4, 21) + Click(9, 21);
    clicks += Click(14, 45) + "<Enter>";  // Year To Date Data; warning 2
    for (int team : playoff_teams_) {
      clicks += TeamClick(team, 6);
      for (float value : RegularSeasonTotals(team))
        clicks += KeypadClicks(std::to_string(static_cast<int>(value)));
      clicks += kClickYes;
    }
    clicks += Click(21, 50) + TeamClick(1, 4);  // the introduction; San Francisco refused
    for (std::size_t g = 0; g < games_.size(); ++g) {
      clicks += TeamClick(games_[g].visitor, 4) + TeamClick(games_[g].home, 4) + kClickYes;
      clicks += KeypadClicks(games_[g].home_spread) + kClickYes + KeypadClicks("") + kClickYes;
      if (plan_[g].bet_side != 0)
        clicks += Click(25, 4) + Click(plan_[g].bet_side == '1' ? 17 : 18, 20) +
                  KeypadClicks(plan_[g].bet_amount);
      clicks += Click(25, 28);
    }
    return clicks + Click(25, 54);
  }

  static std::string TeamClick(int team, int first_row) {
    return Click(first_row + 2 * ((team - 1) / 4), 7 + 18 * ((team - 1) % 4));
  }

  const std::vector<RealGame> games_ = RealSeason().Week(kFirstPlayoffWeek);
  std::vector<int> playoff_teams_;
  std::vector<GamePlan> plan_ = std::vector<GamePlan>(4);
};

TEST_F(PlayoffWeekTest, StatisticsOfThePlayoffTeamsLeadIntoTheirGamesOnly) {
  ASSERT_EQ(games_.size(), 4u);
  const std::vector<int>& playoff_teams = playoff_teams_;
  const std::vector<RealGame>& games = games_;
  const std::vector<GamePlan>& plan = plan_;
  const std::string keys = Keys();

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

// The play-off week run again the same Sunday, its spreads typed again and
// its stored advantages and bets kept, is stored again as it was.
TEST_F(PlayoffWeekTest, RunAgainUnchangedStoresTheSameBytes) {
  SeasonFolder folder;
  RunSss(folder, "1993-01-03", Keys());
  const std::vector<std::uint8_t> stored = folder.Bytes("FOOTBALL.DAT");
  HeadlessResult rerun =
      RunSss(folder, "1993-01-03", "<Enter><Enter><Enter><Enter>" + RerunKeys(games_) + "C");
  EXPECT_EQ(rerun.exit_code, 0) << rerun.standard_error;
  EXPECT_TRUE(rerun.ScreenContains("Plays For Week # 18 .")) << Screen(rerun);
  EXPECT_EQ(folder.Bytes("FOOTBALL.DAT"), stored);
}

// The grid tables change between the entry and the selection: by clicks the
// week must come out as by keys.
TEST_F(PlayoffWeekTest, ByMouseStoresWhatTheKeysStore) {
  SeasonFolder by_keys;
  SeasonFolder by_mouse;
  RunSss(by_keys, "1993-01-03", Keys());
  HeadlessResult run = RunSss(by_mouse, "1993-01-03", Clicks());
  EXPECT_EQ(run.exit_code, 0) << run.standard_error;
  EXPECT_TRUE(run.ScreenContains("Plays For Week # 18 .")) << Screen(run);
  EXPECT_EQ(by_mouse.Bytes("FOOTBALL.DAT"), by_keys.Bytes("FOOTBALL.DAT"));
}

}  // namespace
}  // namespace sss::testing
