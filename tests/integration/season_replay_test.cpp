// The whole real 1992 season, one program run per week as a user would
// make it: on each Sunday the last week reviewed with its real scores, the
// last week's real yards of all 28 teams entered (regular season), then the
// week's games selected with their real closing lines, some bet, and stored.
// After every run FOOTBALL.DAT must equal, field by field, a model of the
// data file kept by the test from the rules alone.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "season/records.h"
#include "tests/integration/journal_sums.h"
#include "tests/integration/replay.h"

namespace sss::testing {
namespace {

// Replays a season by turning the same real games into two things for each week: key strings that
// drive the program, and changes to a FileModel. The model and the season folder both carry over
// from week to week, and ExpectFileAsModel compares them after each run. Within a week the model
// must be changed in the program's order: review, yards, then StoreWeek. The forecast reads the
// team totals that the first two steps build, and StoreWeek overwrites the stored games and
// last_run_week that the review reads.
constexpr float kVigorish = 0.1f;

// Indexed by week - 1, so week 20 is 1993-01-17 and week 21 falls two Sundays later, on
// 1993-01-31.
const std::array<const char*, 22> kSundays = {
    "1992-09-06", "1992-09-13", "1992-09-20", "1992-09-27", "1992-10-04", "1992-10-11",
    "1992-10-18", "1992-10-25", "1992-11-01", "1992-11-08", "1992-11-15", "1992-11-22",
    "1992-11-29", "1992-12-06", "1992-12-13", "1992-12-20", "1992-12-27", "1993-01-03",
    "1993-01-10", "1993-01-17", "1993-01-31", "1993-02-07"};

// Half of this is the number of record slots StoreWeek rewrites: 14 up to week 17, then 4, 4, 2
// and 1. Week 22 stores nothing.
int TeamsPlaying(int week) {
  if (week <= 17) return 28;
  if (week <= 19) return 8;
  return week == 20 ? 4 : week == 21 ? 2 : 0;
}

// The game records the review examines for a stored week.
int GamesExamined(int stored_week) {
  // StoreWeek still fills 14 slots in these weeks. The slots beyond the real games hold empty
  // records, which the review must not reach.
  if (stored_week == 4 || stored_week == 6) return 11;
  if (stored_week == 5 || (stored_week >= 7 && stored_week <= 9)) return 12;
  // Week 20 gives 4 / 2 = 2 games. The slots after them still hold games of earlier weeks, already
  // dealt with.
  if (stored_week >= 18 && stored_week <= 21) return TeamsPlaying(stored_week) / 2;
  return 14;
}

// A varied but fixed plan: bets on either side of every third game, a
// home-field advantage of 2 now and then.
std::vector<GamePlan> SeasonPlan(int week, std::size_t games) {
  std::vector<GamePlan> plan(games);
  for (std::size_t i = 0; i < games; ++i) {
    int g = static_cast<int>(i) + 1;
    // In week 1 this picks games 1, 6 and 11. In weeks 5, 10, 15 and 20 the product is a multiple
    // of 5, so no game gets the advantage.
    if ((g * week) % 5 == 1) plan[i].home_field = "2";
    if ((g + week) % 3 == 0) {
      // The sums that pass the test are 3 apart, so they alternate between odd and even and the
      // bets alternate sides. In week 1, game 2 (sum 3) is bet on side 2 and game 5 (sum 6) on
      // side 1.
      plan[i].bet_side = (g + week) % 2 == 0 ? '1' : '2';
      // Amounts run from 10 to 200 in steps of 10. Game 2 of week 1 gives (14 + 1) % 20 = 15,
      // hence 160.
      plan[i].bet_amount = std::to_string(10 * (1 + (g * 7 + week) % 20));
    }
  }
  return plan;
}

// The mark is four characters wide: blank at first, "N   " once stored, and the settlement's
// letter with three blanks once reviewed.
struct StoredRecord {
  ExpectedGame game;
  std::string mark = "    ";
};

// FOOTBALL.DAT as the rules say it must be.
struct FileModel {
  // Season totals, indexed directly by team number 1 to 28; slot 0 is not compared.
  std::array<Figures, 29> teams{};
  std::array<AtsCount, 29> ats{};
  std::array<StoredRecord, 14> stored;
  WeekTally week;
  SeasonTally season;
  // The week the stored games belong to, which tells the next review whose scores to use. It is 0
  // until the first StoreWeek.
  int last_run_week = 0;

  FileModel() { week.settings = "0 00"; }
};

// Four characters, with the week padded to two: week 3 gives "1 30" and week 12 gives "1120". The
// leading 1 stands for 10% vigorish and the final 0 for the money view.
std::string SettingsCode(int week) {
  return std::string("1") + (week < 10 ? " " : "") + std::to_string(week) + "0";
}

// What the review's statistics half shows once the week's last game is
// settled (the money view).
struct ReviewFigures {
  int bets_won = 0, bets_decided = 0, picks_won = 0, picks_decided = 0;
  float week_money = 0, year_money = 0;
  double sss_week = 0, sss_season = 0;
};

// Needs the model from both sides of the review: the week's money comes from after it, the season
// totals from before it. Taking the picks from the later state would count the week twice.
ReviewFigures ShownAfterReview(const FileModel& before, const FileModel& after,
                               const std::vector<Settlement>& games) {
  ReviewFigures shown;
  for (const Settlement& s : games) {
    shown.bets_won += s.bets_won;
    shown.bets_decided += s.bets_decided;
    shown.picks_won += s.picks_won;
    shown.picks_decided += s.picks_decided;
  }
  shown.week_money = after.week.money;
  shown.year_money = after.week.money + before.week.season_money;
  // Tenths of a percent truncated, in whole numbers.
  if (shown.picks_decided > 0)
    shown.sss_week = (shown.picks_won * 1000 / shown.picks_decided) / 10.0;
  // The season's picks include pushes, so the earlier ties are taken out, while the week adds only
  // its decided picks. With 40 picks, 3 tied and 22 won before, a week of 5 won out of 8 gives 27
  // * 1000 / 45 = 600, shown as 60.0.
  const int divisor = static_cast<int>(before.season.picks) + shown.picks_decided -
                      static_cast<int>(before.season.tied_picks);
  if (divisor > 0)
    shown.sss_season =
        ((static_cast<int>(before.season.picks_won) + shown.picks_won) * 1000 / divisor) / 10.0;
  return shown;
}

void ExpectReviewScreen(const HeadlessResult& review, const ReviewFigures& shown) {
  ExpectRightAligned(review, 17, 29, shown.bets_won);
  ExpectRightAligned(review, 17, 39, shown.bets_decided);
  ExpectRightAligned(review, 17, 67, shown.picks_won);
  ExpectRightAligned(review, 17, 77, shown.picks_decided);
  // The label takes 15 of the 27 columns, so the money picture must fill exactly 12, padding
  // included.
  EXPECT_EQ(review.Text(19, 6, 27), "P/L Last Week: " + MoneyPicture(shown.week_money))
      << Screen(review);
  EXPECT_EQ(review.Text(21, 6, 21), "P/L YTD: " + MoneyPicture(shown.year_money));
  EXPECT_EQ(review.Text(19, 63, 5), PercentPicture(shown.sss_week));
  EXPECT_EQ(review.Text(21, 66, 5), PercentPicture(shown.sss_season)) << Screen(review);
}

// The week in review of the stored week, in whichever week it is run.
std::vector<Settlement> ReviewStoredWeek(FileModel& model) {
  // The week comes from the model, not from the Sunday of the run, because the review settles what
  // was stored last.
  std::vector<RealGame> games = RealSeason().Week(model.last_run_week);
  int examined = GamesExamined(model.last_run_week);
  float money = 0;
  int bets_won = 0, picks_won = 0, bet_pushes = 0, pick_pushes = 0, bets = 0, picks = 0;
  std::vector<Settlement> settled;
  for (int g = 0; g < examined; ++g) {
    StoredRecord& record = model.stored[g];
    const ExpectedGame& stored = record.game;
    int code = stored.play_code;
    // A code counts as a bet unless it is 1, 4 or 7, and as a pick from 4 up: code 5 is both, 4 a
    // pick alone, 2 a bet alone. Code 0, given to empty slots, would pass as a bet, so the loop
    // has to end before them.
    bets += code != 1 && code != 4 && code != 7 ? 1 : 0;
    picks += code >= 4 ? 1 : 0;
    // Throws if GamesExamined asks for more games than the week really had.
    const RealGame& real = games.at(g);
    Settlement s = ModelSettlement(stored, real.home_score, real.visitor_score, kVigorish);
    settled.push_back(s);
    money = money + s.money;
    bets_won += s.bets_won;
    picks_won += s.picks_won;
    bet_pushes += s.bet_pushes;
    pick_pushes += s.pick_pushes;
    record.mark = std::string(1, s.mark) + "   ";
    // The regular season's weeks count for the teams, wherever reviewed.
    if (model.last_run_week <= 17) {
      // Each score is entered twice, for one team and against the other. These totals feed the
      // next week's forecast.
      model.teams[stored.home][kPointsFor] += real.home_score;
      model.teams[stored.home][kPointsAgainst] += real.visitor_score;
      model.teams[stored.visitor][kPointsFor] += real.visitor_score;
      model.teams[stored.visitor][kPointsAgainst] += real.home_score;
      CountAgainstTheSpread(model.ats, stored, real.home_score, real.visitor_score);
    }
  }
  model.week.counters = "00000000";
  // The week's money and ties are replaced, while season_money and season_bets_won, kept in the
  // same tally, accumulate.
  model.week.money = money;
  model.week.season_money = model.week.season_money + money;
  model.week.tied_bets = static_cast<float>(bet_pushes);
  model.week.tied_picks = static_cast<float>(pick_pushes);
  model.week.season_bets_won += static_cast<float>(bets_won);
  model.season.games_bet += static_cast<float>(bets);
  model.season.tied_bets += static_cast<float>(bet_pushes);
  model.season.tied_picks += static_cast<float>(pick_pushes);
  model.season.picks_won += static_cast<float>(picks_won);
  // Pushes stay in this count; they are subtracted only when a percentage is worked out.
  model.season.picks += static_cast<float>(picks);
  return settled;
}

// Adds to the running totals. A team with a bye appears in no game and keeps its figures, matching
// the bare Enters of SeasonTeamKeys.
void EnterWeeksYards(FileModel& model, int week) {
  for (const RealGame& game : RealSeason().Week(week)) {
    for (int team : {game.visitor, game.home}) {
      std::array<int, 4> yards = WeekYards(game, team);
      for (int i = 0; i < 4; ++i) model.teams[team][i] += static_cast<float>(yards[i]);
    }
  }
}

// Returns the week's number of plays.
int StoreWeek(FileModel& model, int week, const std::vector<GamePlan>& plan) {
  std::vector<RealGame> games = RealSeason().Week(week);
  // The previous season's games weigh in as 30 through week 4 and as 0 afterwards.
  std::vector<ExpectedGame> stored = ModelWeek(games, plan, model.teams, week <= 4 ? 30 : 0);
  int records = TeamsPlaying(week) / 2;
  int plays = 0;
  // Only the slots of this stage are rewritten. In week 18 that is slots 1 to 4, so slots 5 to 14
  // keep week 17's games and marks, and the file is expected to keep them too.
  for (int g = 0; g < records; ++g) {
    model.stored[g].game = g < static_cast<int>(stored.size()) ? stored[g] : ExpectedGame{};
    if (g >= static_cast<int>(stored.size())) model.stored[g].game.play_code = 0;
    // Empty slots get the unsettled mark as well, and keep it because the review never examines
    // them.
    model.stored[g].mark = "N   ";
    plays += model.stored[g].game.play_code >= 4 ? 1 : 0;
  }
  // Only the week's own figures restart; the season's money and winning bets in this tally are
  // left alone.
  model.week.counters = "00000000";
  model.week.money = 0;
  model.week.tied_bets = 0;
  model.week.tied_picks = 0;
  model.week.settings = SettingsCode(week);
  model.last_run_week = week;
  return plays;
}

std::string StartKeys(int week) {
  std::string keys = "<Enter><Enter><Enter>";      // the date's week, confirmed
  keys += week == 1 ? "<Tab><Enter>" : "<Enter>";  // 10%, kept from week 2 on
  if (week <= 17) keys += "<Enter>";               // the previous season: as proposed
  return keys;
}

// A team that played gets its yards typed in; one with a bye is opened and passed through
// unchanged.
std::string SeasonTeamKeys(int week, int team) {
  for (const RealGame& game : RealSeason().Week(week))
    if (game.visitor == team || game.home == team)
      return TeamEntryKeys(RealSeason().Week(week), team);
  return TeamLetter(team) + "<Enter><Enter><Enter><Enter><Enter><Enter><Enter>";  // a bye
}

// A play-off pairing is typed as two team letters, visitor first. They replace the single leading
// character with which GameKeys chooses a scheduled game.
std::string PlayoffGameKeys(int number, const RealGame& game, const GamePlan& plan) {
  std::string keys = GameKeys(number, game, plan);
  return TeamLetter(game.visitor) + TeamLetter(game.home) + keys.substr(1);
}

std::string SelectionKeysOf(int week, const std::vector<GamePlan>& plan) {
  std::vector<RealGame> games = RealSeason().Week(week);
  std::string keys = "<Enter>";
  for (std::size_t g = 0; g < games.size(); ++g) {
    int number = static_cast<int>(g) + 1;
    keys += week <= 17 ? GameKeys(number, games[g], plan[g])
                       : PlayoffGameKeys(number, games[g], plan[g]);
  }
  return keys + "C";
}

void ExpectFileAsModel(const SeasonFolder& folder, const FileModel& model) {
  SeasonFile file(folder.Path());
  for (int team = 1; team <= 28; ++team) {
    SCOPED_TRACE("team " + std::to_string(team));
    TeamStats stats = file.ReadTeamRecord(static_cast<TeamIndex>(team));
    const Figures& f = model.teams[team];
    EXPECT_EQ(stats.RushingYardsFor, f[kRushingFor]);
    EXPECT_EQ(stats.PassingYardsFor, f[kPassingFor]);
    EXPECT_EQ(stats.RushingYardsAgainst, f[kRushingAgainst]);
    EXPECT_EQ(stats.PassingYardsAgainst, f[kPassingAgainst]);
    EXPECT_EQ(stats.PointsFor, f[kPointsFor]);
    EXPECT_EQ(stats.PointsAgainst, f[kPointsAgainst]);
    EXPECT_EQ(stats.AtsRecord, AtsText(model.ats[team]));
  }
  WeekTally week = file.ReadWeekTally();
  EXPECT_EQ(week.counters, model.week.counters);
  EXPECT_EQ(week.settings, model.week.settings);
  // Money is a sum of floats, so it may differ by up to half a cent; the counts and codes must
  // match exactly.
  EXPECT_NEAR(week.money, model.week.money, 0.005);
  EXPECT_NEAR(week.season_money, model.week.season_money, 0.005);
  EXPECT_EQ(week.tied_bets, model.week.tied_bets);
  EXPECT_EQ(week.tied_picks, model.week.tied_picks);
  EXPECT_EQ(week.season_bets_won, model.week.season_bets_won);
  SeasonTally season = file.ReadSeasonTally();
  EXPECT_EQ(season.games_bet, model.season.games_bet);
  EXPECT_EQ(season.tied_bets, model.season.tied_bets);
  EXPECT_EQ(season.tied_picks, model.season.tied_picks);
  EXPECT_EQ(season.picks_won, model.season.picks_won);
  EXPECT_EQ(season.picks, model.season.picks);
  // All 14 slots are compared, even in the play-offs, which shows that the program leaves the
  // unused ones untouched.
  for (int g = 1; g <= 14; ++g) {
    SCOPED_TRACE("stored game " + std::to_string(g));
    StoredGame stored = file.ReadStoredGame(g);
    const StoredRecord& expected = model.stored[g - 1];
    EXPECT_EQ(stored.home, expected.game.home);
    EXPECT_EQ(stored.visitor, expected.game.visitor);
    EXPECT_EQ(stored.spread, expected.game.spread);
    EXPECT_EQ(stored.home_field, expected.game.home_field);
    EXPECT_EQ(stored.bet, expected.game.bet);
    EXPECT_EQ(stored.play_code, expected.game.play_code);
    EXPECT_EQ(stored.mark, expected.mark);
  }
}

TEST(SeasonReplayTest, EveryWeekLeavesTheFileAsTheModelSays) {
  SeasonFolder folder;
  FileModel model;
  model.stored.fill(StoredRecord{ExpectedGame{0, 0, 0, 0, 0, 0}, "    "});
  for (int week = 1; week <= 22; ++week) {
    SCOPED_TRACE("week " + std::to_string(week));
    std::string keys = StartKeys(week);
    if (week >= 2) {
      // The review's last screen, seen in a copy of the season.
      SeasonFolder scratch;
      scratch.WriteBytes("FOOTBALL.DAT", folder.Bytes("FOOTBALL.DAT"));
      HeadlessResult review = RunSss(scratch, kSundays[week - 1],
                                     keys + ReviewKeys(RealSeason().Week(week - 1)) + "<F10>");
      // ReviewStoredWeek changes the model in place, so the earlier totals are copied first for
      // the screen check.
      FileModel before = model;
      std::vector<Settlement> settled = ReviewStoredWeek(model);
      ExpectReviewScreen(review, ShownAfterReview(before, model, settled));
      // The real run repeats the review but leaves it with M for the main menu, where the rest of
      // the week's keys begin.
      keys += ReviewKeys(RealSeason().Week(week - 1)) + "M";
    }
    // Stays -1 when no week is stored, which skips the check of the end-of-week message.
    int plays = -1;
    if (week == 22) {
      keys += "<F10>";
    } else {
      // Weeks 2 to 17 enter the yards of weeks 1 to 16. Week 17's yards are never entered, since
      // week 18 goes straight to the selection.
      if (week >= 2 && week <= 17) {
        keys += "<F1><F1><Enter>";
        for (int team = 1; team <= 28; ++team) keys += SeasonTeamKeys(week - 1, team);
        EnterWeeksYards(model, week - 1);
      } else {
        keys += "<F2>";
      }
      std::vector<GamePlan> plan = SeasonPlan(week, RealSeason().Week(week).size());
      keys += SelectionKeysOf(week, plan);
      // Must follow the review and the yards, as the forecast uses the totals they have just
      // updated.
      plays = StoreWeek(model, week, plan);
    }
    HeadlessResult run = RunSss(folder, kSundays[week - 1], keys);
    EXPECT_EQ(run.exit_code, 0) << run.standard_error;
    if (plays >= 0) {
      EXPECT_TRUE(run.ScreenContains("There Are " + NumberForm(plays) + " Plays For Week #" +
                                     NumberForm(week) + "."))
          << Screen(run);
    }
    ExpectFileAsModel(folder, model);
    ExpectJournalMatchesSeason(folder.Path());
    if (HasFailure()) return;  // later weeks would only repeat the fault
  }
}

}  // namespace
}  // namespace sss::testing
