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

// The week's games stored in schedule order with their closing lines and
// the proposed home-field advantage of 3.
void ExpectWeekStoredAsPlayed(const SeasonFolder& folder, int week_number) {
  const std::vector<RealGame> week = RealSeason().Week(week_number);
  const SeasonFile file(folder.Path());
  for (std::size_t g = 0; g < week.size(); ++g) {
    SCOPED_TRACE("game " + std::to_string(g + 1));
    const StoredGame stored = file.ReadStoredGame(static_cast<int>(g + 1));
    EXPECT_EQ(stored.home, week[g].home);
    EXPECT_EQ(stored.visitor, week[g].visitor);
    const float spread = SpreadValue(week[g].home_spread);
    EXPECT_EQ(stored.spread, stored.play_code >= 7 ? -spread : spread);
    EXPECT_EQ(stored.home_field, 3);
  }
}

// The keys of a script: a named key such as <F2> is one.
int KeyCount(const std::string& keys) {
  int count = 0;
  for (std::size_t i = 0; i < keys.size(); ++i, ++count)
    if (keys[i] == '<') i = keys.find('>', i);
  return count;
}

// Week 1's games selected as offered, without bets, and stored.
void SelectRealWeekOne(const SeasonFolder& folder) {
  const HeadlessResult run =
      RunReplay(folder, 1, ReplayStartKeys(1) + ReplaySelectionKeys(14, std::vector<char>(14, 0)));
  ASSERT_EQ(run.exit_code, 0) << run.standard_error;
}

// A replayed Sunday in confirmations: week 1 reviewed and week 2's 14 games
// selected, each analysed on its screen, in at most 60 keys from the start.
TEST(ReplayMode, ASundayOfFourteenGamesTakesAtMostSixtyKeys) {
  SeasonFolder folder;
  ASSERT_NO_FATAL_FAILURE(SelectRealWeekOne(folder));
  const std::string sunday = ReplayStartKeys(2) + ReplayReviewKeys(14) + "M" +
                             ReplaySelectionKeys(14, std::vector<char>(14, 0));
  EXPECT_LE(KeyCount(sunday), 60) << sunday;
  // Each game's N is pressed on its analysis screen: a screen left out
  // would leave a key over.
  const HeadlessResult run = RunReplay(folder, 2, sunday);
  ASSERT_EQ(run.exit_code, 0) << run.standard_error;
  EXPECT_EQ(ErrorSounds(run), 0) << Screen(run);
  EXPECT_TRUE(run.ScreenContains("Plays For Week # 2 .")) << Screen(run);

  ExpectWeekStoredAsPlayed(folder, 2);
  const SeasonFile file(folder.Path());
  EXPECT_EQ(file.ReadSettingsCode().last_run_week, 2);
  EXPECT_GT(file.ReadSeasonTally().picks, 0);  // week 1's review completed
}

// The review's choice between games, passed over under --replay, is there
// when asked for: C at "Scores Correct ?" (shown on the bottom row, a key or
// a click) settles the game and stops at the choice, whose Tab and N work as
// ever; the week's last game has no choice after it, and refuses C.
TEST(ReplayMode, TheChoiceBetweenGamesIsThereWhenAskedFor) {
  SeasonFolder folder;
  ASSERT_NO_FATAL_FAILURE(SelectRealWeekOne(folder));
  const std::string review = ReplayStartKeys(2) + "<F4><Enter>";
  // Straight on, the next game starts with the result bar as after the
  // choice: typing game 2's scores, game 1's "Tie" is not shown.
  const HeadlessResult typing = RunReplay(folder, 2, review + "YN");
  EXPECT_EQ(typing.Text(13, 36, 9), "▒▒▒▒▒▒▒▒▒") << Screen(typing);
  EXPECT_EQ(typing.Text(25, 32, 26), std::string(26, ' '));

  const HeadlessResult offered = RunReplay(folder, 2, review + "YY");
  EXPECT_EQ(offered.Text(2, 64, 9), "Game # 4 ") << Screen(offered);
  EXPECT_EQ(offered.Text(25, 32, 26), " C  Yes, Then Your Choice ");
  EXPECT_EQ(offered.Attr(25, 33), 0x70);
  EXPECT_EQ(offered.Attr(25, 37), 0x17);

  const HeadlessResult asked = RunReplay(folder, 2, review + "C");
  EXPECT_EQ(asked.Text(2, 64, 9), "Game # 4 ") << Screen(asked);
  EXPECT_EQ(asked.Text(23, 26, 28), "Please enter your choice  N ");
  EXPECT_EQ(asked.Text(25, 32, 44), " Tab  % Statistics   N  Next Game  F10 Quit ");
  // The game's result, hidden under the box while the review goes straight on.
  EXPECT_EQ(asked.Text(13, 36, 9), "  I Won  ");

  const std::string rest = "<F4><Enter>" + Click(25, 33) + "<Tab>N" + std::string(8, 'Y') + "CY";
  const HeadlessResult finished = RunReplay(folder, 2, ReplayStartKeys(2) + rest + "M<F10>");
  ASSERT_EQ(finished.exit_code, 0) << finished.standard_error;
  EXPECT_EQ(ErrorSounds(finished), 1) << Screen(finished);  // C at the last game
  const SeasonFile file(folder.Path());
  for (int g = 1; g <= 14; ++g) EXPECT_NE(file.ReadStoredGame(g).mark[0], 'N') << "game " << g;
  EXPECT_EQ(DecodeSettingsCode(file.ReadWeekTally().settings).view, 1);  // Tab at the choice
}

// The home-field advantage is asked at the week's first game only and holds
// for the rest; Run Again asks both questions of its game.
TEST(ReplayMode, TheHomeFieldIsAskedOnceAWeek) {
  SeasonFolder folder;
  std::string keys = ReplayStartKeys(1) + "<F2><Enter><Enter>2<Enter><Enter>N";
  for (int g = 2; g <= 14; ++g) keys += "<Enter>N";
  ASSERT_EQ(RunReplay(folder, 1, keys + "C").exit_code, 0);
  const SeasonFile file(folder.Path());
  for (int g = 1; g <= 14; ++g) EXPECT_EQ(file.ReadStoredGame(g).home_field, 2) << "game " << g;

  const HeadlessResult again =
      RunReplay(folder, 1, ReplayStartKeys(1) + "<F2><Enter><Enter>2<Enter><Enter>N<Enter>R");
  EXPECT_TRUE(again.ScreenContains("What Is The Spread For BUFFALO?")) << Screen(again);
}

// A bet on the program's pick is its amount typed on the analysis screen and
// Enter; where the program picks no side a digit is refused.
TEST(ReplayMode, ABetOnThePickIsItsAmountAndEnter) {
  const BacktestResult backtest = RunBacktest(ReadBacktestSeason(kShipped), BacktestSettings{});
  SeasonFolder folder;
  std::string keys = ReplayStartKeys(1) + "<F2><Enter>";
  int no_plays = 0;
  for (int g = 0; g < 14; ++g) {
    const int pick = PickCode(backtest.engine_picks.at(static_cast<std::size_t>(g)));
    keys += g == 0 ? "<Enter><Enter><Enter>" : "<Enter>";
    if (pick == 1) {
      keys += "5";
      ++no_plays;
    } else {
      keys += "250<Enter>";
    }
    keys += "N";
  }
  const HeadlessResult run = RunReplay(folder, 1, keys + "C");
  ASSERT_EQ(run.exit_code, 0) << run.standard_error;
  EXPECT_EQ(ErrorSounds(run), no_plays) << Screen(run);
  ASSERT_GT(no_plays, 0);
  ASSERT_LT(no_plays, 14);
  const SeasonFile file(folder.Path());
  for (int g = 0; g < 14; ++g) {
    SCOPED_TRACE("game " + std::to_string(g + 1));
    const int pick = PickCode(backtest.engine_picks.at(static_cast<std::size_t>(g)));
    const StoredGame stored = file.ReadStoredGame(g + 1);
    EXPECT_EQ(stored.play_code, pick == 1 ? 1 : pick + (pick == 4 ? 1 : 2));
    EXPECT_EQ(stored.bet, pick == 1 ? 0 : 250);
  }
}

// Week 1 selected and stored, then reviewed on the next Sunday, without a
// digit typed: the stored spreads are the closing lines, the reviewed games
// settled with the real scores, and every team's statistics are its real
// week 1.
TEST(ReplayMode, ARealWeekTakesNoTypedDigit) {
  SeasonFolder folder;
  const std::string selection =
      ReplayStartKeys(1) + ReplaySelectionKeys(14, std::vector<char>(14, 0));
  const std::string review = ReplayStartKeys(2) + ReplayReviewKeys(14) + "M<F10>";
  EXPECT_FALSE(HasTypedDigit(selection) || HasTypedDigit(review));

  const HeadlessResult selected = RunReplay(folder, 1, selection);
  ASSERT_EQ(selected.exit_code, 0) << selected.standard_error;
  EXPECT_EQ(ErrorSounds(selected), 0) << Screen(selected);
  EXPECT_TRUE(selected.ScreenContains("Plays For Week # 1")) << Screen(selected);
  ExpectWeekStoredAsPlayed(folder, 1);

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
  ASSERT_NO_FATAL_FAILURE(SelectRealWeekOne(folder));
  for (int run = 0; run < 2; ++run) {
    const HeadlessResult started = RunReplay(folder, 2, ReplayStartKeys(2) + "<F10>");
    EXPECT_TRUE(
        started.ScreenContains("Replay: Statistics Are The Real 1992 Season Before Week # 2 "))
        << Screen(started);
    // Week 1's points are in, reviewed or not: week 2 is analysed on the
    // real season before it.
    ExpectRealStatistics(folder, 2);
  }
  ASSERT_EQ(RunReplay(folder, 2, ReplayStartKeys(2) + ReplayReviewKeys(14) + "M<F10>").exit_code,
            0);
  ASSERT_EQ(RunReplay(folder, 2, ReplayStartKeys(2) + "<F10>").exit_code, 0);
  ExpectRealStatistics(folder, 2);
}

// A review left half-way and finished on a second start: the statistics set
// at each start hold the week's points, which the review does not add again.
TEST(ReplayMode, AReviewSplitOverTwoStartsCountsEachGameOnce) {
  SeasonFolder folder;
  ASSERT_NO_FATAL_FAILURE(SelectRealWeekOne(folder));
  ASSERT_EQ(RunReplay(folder, 2, ReplayStartKeys(2) + ReplayReviewKeys(5) + "<F10>").exit_code, 0);
  // The sixth game skipped on the way, then settled with the rest.
  const std::string rest = "<F4><Enter>S" + std::string(8, 'Y') + "M<F4><Enter>YM<F10>";
  const HeadlessResult finished = RunReplay(folder, 2, ReplayStartKeys(2) + rest);
  ASSERT_EQ(finished.exit_code, 0) << finished.standard_error;
  const SeasonFile file(folder.Path());
  for (int g = 1; g <= 14; ++g) EXPECT_NE(file.ReadStoredGame(g).mark[0], 'N') << "game " << g;
  ExpectRealStatistics(folder, 2);
}

// Typing replaces a proposed figure: a spread and a score of one's own.
TEST(ReplayMode, TypingReplacesTheProposedFigures) {
  SeasonFolder folder;
  // The game offered declined, game A, NY Jets at Atlanta, chosen by its
  // letter: its closing line of -3 is taken without verifying, a line typed
  // instead is verified.
  const std::string game_a = ReplayStartKeys(1) + "<F2><Enter><Down><Enter>A<Enter>";
  const HeadlessResult kept = RunReplay(folder, 1, game_a + "<Enter>");
  EXPECT_TRUE(kept.ScreenContains("How Many Points As A Home Field Advantage")) << Screen(kept);
  const HeadlessResult run = RunReplay(folder, 1, game_a + "-7<Enter>");
  EXPECT_TRUE(run.ScreenContains("ATLANTA - 7")) << Screen(run);
  const HeadlessResult backspaced = RunReplay(folder, 1, game_a + "<BS>4<Enter>");
  EXPECT_TRUE(backspaced.ScreenContains("ATLANTA - 4")) << Screen(backspaced);

  // The review's first game, Atlanta 20 NY Jets 17: 27 typed for Atlanta,
  // the Jets' 17 edited to 14; the typed scores are the ones settled, while
  // the statistics stay the real season's, set at the date with week 1's
  // points.
  SeasonFolder reviewed;
  ASSERT_NO_FATAL_FAILURE(SelectRealWeekOne(reviewed));
  // No at the scores filled in, then both typed.
  const std::string typed = ReplayStartKeys(2) + "<F4><Enter>N27<Enter><BS>4<Enter>";
  const HeadlessResult scored = RunReplay(reviewed, 2, typed);
  EXPECT_EQ(scored.Text(7, 28, 8), "│  27  │") << Screen(scored);
  EXPECT_EQ(scored.Text(7, 67, 8), "│  14  │") << Screen(scored);
  ASSERT_EQ(RunReplay(reviewed, 2, typed + "Y<F10>").exit_code, 0);
  const SeasonFile file(reviewed.Path());
  // No bet; Atlanta 27-14 covers -3 where the real 20-17 pushed.
  EXPECT_EQ(file.ReadStoredGame(1).mark[0], 'Y');
  EXPECT_EQ(file.ReadTeamRecord(6).AtsRecord, "1-0-0   ");
  const TeamStats atlanta = file.ReadTeamRecord(6);
  EXPECT_EQ(atlanta.PointsFor, 20);
  EXPECT_EQ(atlanta.PointsAgainst, 17);
}

// Atlanta's schedule in week 3: the real scores of weeks 1 and 2 under the
// two "Score" headings, none for week 3 on; none at all without --replay.
TEST(ReplayMode, TeamSchedulesShowTheScoresOfTheWeeksBefore) {
  SeasonFolder folder;
  const std::string keys = ReplayStartKeys(3) + "<F1><F3><Enter>F";
  const HeadlessResult replayed = RunReplay(folder, 3, keys);
  ASSERT_TRUE(replayed.ScreenContains("Atlanta 1992 Team Schedule")) << Screen(replayed);
  EXPECT_EQ(replayed.Text(5, 26, 37), "NY Jts         17    ATLANTA       20") << Screen(replayed);
  EXPECT_EQ(replayed.Text(6, 26, 37), "Atlanta        17    WASHINGTON    24");
  EXPECT_EQ(replayed.Text(7, 26, 37), "New Orleans          ATLANTA         ");
  const HeadlessResult plain = RunSss(folder, SundayOfWeek(3), keys);
  EXPECT_EQ(plain.Text(5, 26, 37), "NY Jts               ATLANTA         ") << Screen(plain);
}

// The stored game of the week between the two teams (0 for none).
int StoredGameNumber(const SeasonFile& file, int games, const RealGame& real) {
  for (int g = 1; g <= games; ++g) {
    const StoredGame stored = file.ReadStoredGame(g);
    if (stored.home == real.home && stored.visitor == real.visitor) return g;
  }
  return 0;
}

// Weeks 18 to 21 followed by confirming alone: each week's real games are
// proposed in turn with their closing lines, the Super Bowl on a neutral
// field; each week is reviewed with the real scores on the next Sunday. The
// statistics stay the whole regular season's.
TEST(ReplayMode, ThePlayOffsAreTheRealGames) {
  SeasonFolder folder;
  for (int week = 18; week <= 22; ++week) {
    SCOPED_TRACE("week " + std::to_string(week));
    if (week > 18) {
      const std::vector<RealGame> reviewed = RealSeason().Week(week - 1);
      const std::string keys =
          ReplayStartKeys(week) + ReplayReviewKeys(static_cast<int>(reviewed.size())) + "M<F10>";
      EXPECT_FALSE(HasTypedDigit(keys));
      const HeadlessResult run = RunReplay(folder, week, keys);
      ASSERT_EQ(run.exit_code, 0) << run.standard_error;
      EXPECT_EQ(ErrorSounds(run), 0) << Screen(run);
      const SeasonFile file(folder.Path());
      for (std::size_t g = 0; g < reviewed.size(); ++g) {
        const StoredGame stored = file.ReadStoredGame(static_cast<int>(g + 1));
        EXPECT_NE(stored.mark[0], 'N') << "game " << g + 1;
      }
    }
    if (week == 22) break;
    const std::vector<RealGame> games = RealSeason().Week(week);
    const std::string keys =
        ReplayStartKeys(week) +
        ReplaySelectionKeys(static_cast<int>(games.size()), std::vector<char>(games.size(), 0));
    EXPECT_FALSE(HasTypedDigit(keys));
    const HeadlessResult run = RunReplay(folder, week, keys);
    ASSERT_EQ(run.exit_code, 0) << run.standard_error;
    EXPECT_EQ(ErrorSounds(run), 0) << Screen(run);

    const SeasonFile file(folder.Path());
    for (const RealGame& real : games) {
      SCOPED_TRACE("home team " + std::to_string(real.home));
      const int number = StoredGameNumber(file, static_cast<int>(games.size()), real);
      ASSERT_NE(number, 0);
      const StoredGame stored = file.ReadStoredGame(number);
      const float spread = SpreadValue(real.home_spread);
      EXPECT_EQ(stored.spread, stored.play_code >= 7 ? -spread : spread);
      EXPECT_EQ(stored.home_field, week == 21 ? 0 : 3);
    }
    ExpectRealStatistics(folder, 18);
    if (HasFailure()) return;
  }
}

// A proposed play-off game answered No: the teams are picked from the grid
// as without --replay, and the spread field still holds the line of the real
// game they played.
TEST(ReplayMode, APlayOffGameMayBePickedByItsTeams) {
  SeasonFolder folder;
  // Week 19's first proposal is Buffalo at Pittsburgh; Detroit at Dallas
  // picked instead met in no real game, San Diego at Miami did.
  const std::string to_grid = ReplayStartKeys(19) + "<F2><Enter><Down><Enter>";
  const HeadlessResult unreal = RunReplay(folder, 19, to_grid + "LQ<Enter>");
  EXPECT_EQ(unreal.Text(8, 15, 37), "What Is The Spread For DALLAS?       ") << Screen(unreal);
  const HeadlessResult real = RunReplay(folder, 19, to_grid + "ZM<Enter>");
  EXPECT_EQ(real.Text(8, 15, 37), "What Is The Spread For MIAMI? -2     ") << Screen(real);
}

// After the final the season's end can still be looked at: the data
// section's two reports open, its data entry stays refused; without --replay
// the whole section is refused.
TEST(ReplayMode, TheReportsStayOpenAfterTheFinal) {
  SeasonFolder folder;
  const std::string week_22 = "<Enter>22<Enter><Enter><Enter>";
  const int baseline = ErrorSounds(RunReplay(folder, 22, week_22 + "<F1>"));
  const HeadlessResult entry = RunReplay(folder, 22, week_22 + "<F1><F1>");
  EXPECT_EQ(ErrorSounds(entry), baseline + 1) << Screen(entry);
  EXPECT_TRUE(entry.ScreenContains("Data   Section")) << Screen(entry);
  const HeadlessResult chart = RunReplay(folder, 22, week_22 + "<F1><F2><Enter>");
  EXPECT_TRUE(chart.ScreenContains("Teams vs. The Spread")) << Screen(chart);
  const HeadlessResult schedules = RunReplay(folder, 22, week_22 + "<F1><F3><Enter>F");
  EXPECT_TRUE(schedules.ScreenContains("Atlanta 1992 Team Schedule")) << Screen(schedules);
  const HeadlessResult plain = RunSss(folder, "1993-02-07", week_22 + "<F1>");
  EXPECT_FALSE(plain.ScreenContains("Data   Section")) << Screen(plain);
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
    std::string keys = ReplayStartKeys(week);
    if (week >= 2) keys += ReplayReviewKeys(reviewed) + (week <= 17 ? "M" : "<F10>");
    std::vector<char> bets;
    if (week <= 17) {
      const std::size_t games = RealSeason().Week(week).size();
      for (std::size_t g = 0; g < games; ++g) {
        const Pick pick = backtest.engine_picks.at(first_game + g);
        bets.push_back(pick == Pick::NoPlay ? 0 : pick == Pick::Home ? '1' : '2');
      }
      keys += ReplaySelectionKeys(static_cast<int>(games), bets);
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
