// sss --replay: the real 1992 season fills in the statistics at the date, the
// closing lines at the game selection and the scores at the review, so a
// week is followed by confirming alone. Checked against the model of
// replay.h and against the backtest's record of the program's picks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "forecast/backtest.h"
#include "season/records.h"
#include "tests/integration/journal_sums.h"
#include "tests/integration/replay.h"

namespace sss::testing {
namespace {

const std::filesystem::path kShipped = SSS_SEASON_DIR;

HeadlessResult RunReplay(const SeasonFolder& folder, int week, const std::string& keys) {
  HeadlessSetup setup;
  setup.keys = keys;
  setup.date = SundayOfWeek(week);
  setup.extra_options = {"--replay"};
  return RunHeadless(folder, setup);
}

// The date's week confirmed; 10% in week 1, kept after; the previous season
// as proposed in the regular season.
std::string StartKeys(int week) {
  std::string keys = "<Enter><Enter><Enter>";
  keys += week == 1 ? "<Tab><Enter>" : "<Enter>";
  if (week <= 17) keys += "<Enter>";
  return keys;
}

// Every game chosen and each proposed figure taken with Enter; `bets` holds
// the side bet on each game ('1' home, '2' visitor, 0 none).
std::string SelectionKeys(int games, const std::vector<char>& bets) {
  std::string keys = "<F2><Enter>";
  for (int g = 0; g < games; ++g) {
    keys += std::string(1, static_cast<char>('A' + g)) + "<Enter><Enter><Enter><Enter><Enter>";
    if (bets[static_cast<std::size_t>(g)] != 0)
      keys += std::string("B") + bets[static_cast<std::size_t>(g)] + "100<Enter>";
    keys += "N";
  }
  return keys + "C";
}

// Every stored game's proposed scores taken and confirmed.
std::string ReviewKeys(int games) {
  std::string keys = "<F4><Enter>";
  for (int g = 0; g < games; ++g) keys += std::string(g == 0 ? "" : "N") + "<Enter><Enter>Y";
  return keys;
}

// Each team's real figures over the games of the weeks before `week`, from
// the test's own copy of the season.
std::array<Figures, 29> RealBefore(int week) {
  std::array<Figures, 29> teams{};
  for (const RealGame& g : RealSeason().games) {
    if (g.week >= week) continue;
    Figures& v = teams.at(g.visitor);
    Figures& h = teams.at(g.home);
    v[kRushingFor] += g.visitor_rushing, v[kPassingFor] += g.visitor_passing;
    v[kRushingAgainst] += g.home_rushing, v[kPassingAgainst] += g.home_passing;
    v[kPointsFor] += g.visitor_score, v[kPointsAgainst] += g.home_score;
    h[kRushingFor] += g.home_rushing, h[kPassingFor] += g.home_passing;
    h[kRushingAgainst] += g.visitor_rushing, h[kPassingAgainst] += g.visitor_passing;
    h[kPointsFor] += g.home_score, h[kPointsAgainst] += g.visitor_score;
  }
  return teams;
}

void ExpectRealStatistics(const SeasonFolder& folder, int before_week) {
  const std::array<Figures, 29> real = RealBefore(before_week);
  const SeasonFile file(folder.Path());
  for (int team = 1; team <= 28; ++team) {
    SCOPED_TRACE("team " + std::to_string(team));
    const TeamStats stats = file.ReadTeamRecord(static_cast<TeamIndex>(team));
    const Figures stored = {stats.RushingYardsFor,     stats.PassingYardsFor,
                            stats.RushingYardsAgainst, stats.PassingYardsAgainst,
                            stats.PointsFor,           stats.PointsAgainst};
    EXPECT_EQ(stored, real.at(team));
  }
}

// A digit typed as a key, not the number of a named key such as <F10>.
bool HasTypedDigit(const std::string& keys) {
  bool in_name = false;
  for (char c : keys) {
    if (c == '<') in_name = true;
    if (!in_name && c >= '0' && c <= '9') return true;
    if (c == '>') in_name = false;
  }
  return false;
}

// Week 1 selected and stored, then reviewed on the next Sunday, without a
// digit typed: the stored spreads are the closing lines, the reviewed games
// settled with the real scores, and every team's statistics are its real
// week 1.
TEST(ReplayMode, ARealWeekTakesNoTypedDigit) {
  SeasonFolder folder;
  const std::vector<RealGame> week = RealSeason().Week(1);
  const std::string selection = StartKeys(1) + SelectionKeys(14, std::vector<char>(14, 0));
  const std::string review = StartKeys(2) + ReviewKeys(14) + "M<F10>";
  EXPECT_FALSE(HasTypedDigit(selection) || HasTypedDigit(review));

  const HeadlessResult selected = RunReplay(folder, 1, selection);
  ASSERT_EQ(selected.exit_code, 0) << selected.standard_error;
  EXPECT_EQ(ErrorSounds(selected), 0) << Screen(selected);
  EXPECT_TRUE(selected.ScreenContains("Plays For Week # 1")) << Screen(selected);
  {
    const SeasonFile file(folder.Path());
    for (int g = 1; g <= 14; ++g) {
      SCOPED_TRACE("game " + std::to_string(g));
      const StoredGame stored = file.ReadStoredGame(g);
      const RealGame& real = week[static_cast<std::size_t>(g - 1)];
      EXPECT_EQ(stored.home, real.home);
      EXPECT_EQ(stored.visitor, real.visitor);
      const float spread = SpreadValue(real.home_spread);
      EXPECT_EQ(stored.spread, stored.play_code >= 7 ? -spread : spread);
      EXPECT_EQ(stored.home_field, 3);
    }
  }

  const HeadlessResult reviewed = RunReplay(folder, 2, review);
  ASSERT_EQ(reviewed.exit_code, 0) << reviewed.standard_error;
  EXPECT_EQ(ErrorSounds(reviewed), 0) << Screen(reviewed);
  const SeasonFile file(folder.Path());
  for (int g = 1; g <= 14; ++g) EXPECT_NE(file.ReadStoredGame(g).mark[0], 'N') << "game " << g;
  ExpectRealStatistics(folder, 2);
}

// The statistics are set again, not added to, however often a week starts,
// before and after its review.
TEST(ReplayMode, StartingAWeekAgainCountsNothingTwice) {
  SeasonFolder folder;
  ASSERT_EQ(
      RunReplay(folder, 1, StartKeys(1) + SelectionKeys(14, std::vector<char>(14, 0))).exit_code,
      0);
  for (int run = 0; run < 2; ++run) {
    const HeadlessResult started = RunReplay(folder, 2, StartKeys(2) + "<F10>");
    EXPECT_TRUE(
        started.ScreenContains("Replay: Statistics Are The Real 1992 Season Before Week # 2 "))
        << Screen(started);
  }
  ASSERT_EQ(RunReplay(folder, 2, StartKeys(2) + ReviewKeys(14) + "M<F10>").exit_code, 0);
  ASSERT_EQ(RunReplay(folder, 2, StartKeys(2) + "<F10>").exit_code, 0);
  ExpectRealStatistics(folder, 2);
}

// A review left half-way and finished on a second start: the statistics set
// at each start leave the unsettled games' points to the review.
TEST(ReplayMode, AReviewSplitOverTwoStartsCountsEachGameOnce) {
  SeasonFolder folder;
  ASSERT_EQ(
      RunReplay(folder, 1, StartKeys(1) + SelectionKeys(14, std::vector<char>(14, 0))).exit_code,
      0);
  std::string five = "<F4><Enter>";
  for (int g = 0; g < 5; ++g) five += std::string(g == 0 ? "" : "N") + "<Enter><Enter>Y";
  ASSERT_EQ(RunReplay(folder, 2, StartKeys(2) + five + "<F10>").exit_code, 0);
  // The sixth game skipped on the way, then settled with the rest.
  std::string rest = "<F4><Enter><Enter><Enter>S";
  for (int g = 0; g < 8; ++g) rest += "<Enter><Enter>Y" + std::string(g < 7 ? "N" : "");
  rest += "M<F4><Enter><Enter><Enter>YM<F10>";
  const HeadlessResult finished = RunReplay(folder, 2, StartKeys(2) + rest);
  ASSERT_EQ(finished.exit_code, 0) << finished.standard_error;
  const SeasonFile file(folder.Path());
  for (int g = 1; g <= 14; ++g) EXPECT_NE(file.ReadStoredGame(g).mark[0], 'N') << "game " << g;
  ExpectRealStatistics(folder, 2);
}

// Typing replaces a proposed figure: a spread and a score of one's own.
TEST(ReplayMode, TypingReplacesTheProposedFigures) {
  SeasonFolder folder;
  // Game A, NY Jets at Atlanta, closed at -3: typed -7 instead.
  const HeadlessResult run = RunReplay(folder, 1, StartKeys(1) + "<F2><Enter>A<Enter>-7<Enter>");
  EXPECT_TRUE(run.ScreenContains("ATLANTA - 7")) << Screen(run);
  const HeadlessResult backspaced =
      RunReplay(folder, 1, StartKeys(1) + "<F2><Enter>A<Enter><BS>4<Enter>");
  EXPECT_TRUE(backspaced.ScreenContains("ATLANTA - 4")) << Screen(backspaced);

  // The review's first game, Atlanta 20 NY Jets 17: 27 typed for Atlanta,
  // the Jets' 17 edited to 14; the typed scores are the ones settled.
  SeasonFolder reviewed;
  ASSERT_EQ(
      RunReplay(reviewed, 1, StartKeys(1) + SelectionKeys(14, std::vector<char>(14, 0))).exit_code,
      0);
  const HeadlessResult scored =
      RunReplay(reviewed, 2, StartKeys(2) + "<F4><Enter>27<Enter><BS>4<Enter>Y");
  EXPECT_EQ(scored.Text(7, 28, 8), "│  27  │") << Screen(scored);
  EXPECT_EQ(scored.Text(7, 67, 8), "│  14  │") << Screen(scored);
  const TeamStats atlanta = SeasonFile(reviewed.Path()).ReadTeamRecord(6);
  EXPECT_EQ(atlanta.PointsFor, 27);
  EXPECT_EQ(atlanta.PointsAgainst, 14);
}

// Atlanta's schedule in week 3: the real scores of weeks 1 and 2 under the
// two "Score" headings, none for week 3 on; none at all without --replay.
TEST(ReplayMode, TeamSchedulesShowTheScoresOfTheWeeksBefore) {
  SeasonFolder folder;
  const std::string keys = StartKeys(3) + "<F1><F3><Enter>F";
  const HeadlessResult replayed = RunReplay(folder, 3, keys);
  ASSERT_TRUE(replayed.ScreenContains("Atlanta 1992 Team Schedule")) << Screen(replayed);
  EXPECT_EQ(replayed.Text(5, 26, 37), "NY Jts         17    ATLANTA       20") << Screen(replayed);
  EXPECT_EQ(replayed.Text(6, 26, 37), "Atlanta        17    WASHINGTON    24");
  EXPECT_EQ(replayed.Text(7, 26, 37), "New Orleans          ATLANTA         ");
  const HeadlessResult plain = RunSss(folder, SundayOfWeek(3), keys);
  EXPECT_EQ(plain.Text(5, 26, 37), "NY Jts               ATLANTA         ") << Screen(plain);
}

// The play-offs have no real lines here: Detroit at Dallas in week 19 starts
// with an empty spread field, and the statistics are left as they are.
TEST(ReplayMode, PlayOffsAreAsWithoutIt) {
  SeasonFolder folder;
  const std::string start = "<Enter><Enter><Enter><Enter>";
  const HeadlessResult menu = RunReplay(folder, 19, start);
  EXPECT_TRUE(menu.ScreenContains("Game Selection Section")) << Screen(menu);
  EXPECT_FALSE(menu.ScreenContains("Replay:")) << Screen(menu);
  const HeadlessResult spread = RunReplay(folder, 19, start + "<F2><Enter>LQ<Enter>");
  EXPECT_EQ(spread.Text(8, 15, 37), "What Is The Spread For DALLAS?       ") << Screen(spread);
  ExpectRealStatistics(folder, 1);  // nothing at all: the shipped season's zeros
}

// sss-data journal's program's picks, week by week: the backtest's row.
void ExpectJournalIsTheBacktest(const SeasonFolder& folder, const BacktestRecord& engine) {
  const std::string command =
      SssDataProgram().string() + " --dir '" + folder.Path().string() + "' journal --json";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  for (char buffer[4096]; std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe);)
    out.append(buffer, n);
  ASSERT_EQ(::pclose(pipe), 0);
  const nlohmann::json journal = nlohmann::json::parse(out);
  ASSERT_EQ(journal["weeks"].size(), engine.weeks.size());
  for (std::size_t w = 0; w < engine.weeks.size(); ++w) {
    SCOPED_TRACE("week " + std::to_string(w + 1));
    const nlohmann::json& picks = journal["weeks"][w]["picks"];
    EXPECT_EQ(journal["weeks"][w]["week"], engine.weeks[w].week);
    EXPECT_EQ(picks["won"], engine.weeks[w].won);
    EXPECT_EQ(picks["lost"], engine.weeks[w].lost);
    EXPECT_EQ(picks["pushed"], engine.weeks[w].pushed);
    EXPECT_NEAR(picks["money"].get<double>(), engine.weeks[w].money, 0.005);
  }
  EXPECT_EQ(journal["picks"]["won"], engine.won);
  EXPECT_NEAR(journal["picks"]["money"].get<double>(), engine.money, 0.005);
}

// The season played through the program with --replay, the stake bet on
// every pick: after each review the program's tally is the backtest's record
// of the program's pick so far, week by week, into the play-offs.
TEST(ReplayMode, TheSeasonIsTheBacktestsProgramsPick) {
  const BacktestSeason season = ReadBacktestSeason(kShipped);
  const BacktestResult backtest = RunBacktest(season, BacktestSettings{});
  const BacktestRecord& engine = backtest.records[0];
  SeasonFolder folder;
  int won = 0, lost = 0, pushed = 0;
  double money = 0;
  std::size_t first_game = 0;
  for (int week = 1; week <= 18; ++week) {
    SCOPED_TRACE("week " + std::to_string(week));
    const int reviewed = week >= 2 ? static_cast<int>(RealSeason().Week(week - 1).size()) : 0;
    std::string keys = StartKeys(week);
    if (week >= 2) keys += ReviewKeys(reviewed) + (week <= 17 ? "M" : "<F10>");
    std::vector<char> bets;
    if (week <= 17) {
      const std::size_t games = RealSeason().Week(week).size();
      for (std::size_t g = 0; g < games; ++g) {
        const Pick pick = backtest.engine_picks.at(first_game + g);
        bets.push_back(pick == Pick::NoPlay ? 0 : pick == Pick::Home ? '1' : '2');
      }
      keys += SelectionKeys(static_cast<int>(games), bets);
    }
    const HeadlessResult run = RunReplay(folder, week, keys);
    ASSERT_EQ(run.exit_code, 0) << run.standard_error;
    ASSERT_EQ(ErrorSounds(run), 0) << Screen(run);

    const SeasonFile file(folder.Path());
    if (week <= 17) {
      for (std::size_t g = 0; g < bets.size(); ++g) {
        const float play_code = file.ReadStoredGame(static_cast<int>(g + 1)).play_code;
        const int pick = PickCode(backtest.engine_picks.at(first_game + g));
        EXPECT_EQ(play_code, pick + (bets[g] == 0 ? 0 : bets[g] == '1' ? 1 : 2)) << "game " << g;
      }
      first_game += bets.size();
    }
    if (week >= 2) {
      const BacktestWeek& settled = engine.weeks.at(static_cast<std::size_t>(week - 2));
      won += settled.won, lost += settled.lost, pushed += settled.pushed;
      money += settled.money;
      const SeasonTally tally = file.ReadSeasonTally();
      EXPECT_EQ(tally.picks_won, won);
      EXPECT_EQ(tally.picks, won + lost + pushed);
      EXPECT_EQ(tally.tied_picks, pushed);
      EXPECT_NEAR(file.ReadWeekTally().season_money, money, 0.005);
    }
    ExpectJournalMatchesSeason(folder.Path());
    if (HasFailure()) return;  // later weeks would only repeat the fault
  }
  EXPECT_EQ(won, engine.won);
  ExpectRealStatistics(folder, 18);
  ExpectJournalIsTheBacktest(folder, engine);
}

}  // namespace
}  // namespace sss::testing
