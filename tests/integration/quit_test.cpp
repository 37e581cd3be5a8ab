// F10 in the middle of a week's work: whatever was not yet saved is lost,
// and FOOTBALL.DAT holds exactly what the last saved step left. Each case
// runs twice from the same season state: once up to a saved point and F10
// there, once further into an unsaved step and F10 inside it (answered Y
// where game selection and the statistics entry ask first); the files must
// be byte-identical.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "season/records.h"
#include "tests/integration/replay.h"

namespace sss::testing {
namespace {

// The season state a case starts from.
enum class Stage { kShipped, kWeekOneStored, kWeekOneReviewed };

void Prepare(const SeasonFolder& folder, Stage stage) {
  if (stage == Stage::kShipped) return;
  RunSss(folder, "1992-09-06", WeekOneRunKeys());
  if (stage == Stage::kWeekOneStored) return;
  RunSss(folder, kWeekTwoTuesday, WeekTwoStartKeys() + ReviewKeys(RealSeason().Week(1)) + "<F10>");
}

struct QuitCase {
  std::string name;
  Stage stage;
  std::string date;
  std::string saved_keys;    // ends where F10 is taken with nothing pending
  std::string unsaved_keys;  // then into the step that F10 interrupts
  std::string on_screen;     // proves the run got there
  int reviewed_games = -1;   // when set: the games the saved run has settled
  bool saved_run_writes = false;
};

// Test names and failure messages show the case by its name.
void PrintTo(const QuitCase& c, std::ostream* out) { *out << c.name; }

std::string GamesOfWeekOne(int count) {
  std::vector<RealGame> week = RealSeason().Week(1);
  std::vector<GamePlan> plan = WeekOnePlan();
  std::string keys;
  for (int g = 0; g < count; ++g) keys += GameKeys(g + 1, week[g], plan[g]);
  return keys;
}

std::string ScoresOfWeekOne(int count) {
  std::vector<RealGame> week = RealSeason().Week(1);
  std::string keys;
  for (int g = 0; g < count; ++g) {
    if (g > 0) keys += "N";
    keys += std::to_string(week[g].home_score) + "<Enter>" + std::to_string(week[g].visitor_score) +
            "<Enter>Y";
  }
  return keys;
}

std::string TeamsOfWeekOne(int first, int last) {
  std::string keys;
  for (int team = first; team <= last; ++team) keys += TeamEntryKeys(RealSeason().Week(1), team);
  return keys;
}

// Team 4's real week-1 figures up to the check (Denver: 47, 153, 152, 161).
std::string DenverUpToTheCheck() {
  return "D47<Enter>153<Enter>152<Enter>161<Enter><Enter><Enter>";
}

std::vector<QuitCase> Cases() {
  std::vector<RealGame> week_two = RealSeason().Week(2);
  std::vector<GamePlan> week_two_plan = WeekTwoPlan();
  std::string week_two_but_last_next;
  for (int g = 0; g < 14; ++g)
    week_two_but_last_next += GameKeys(g + 1, week_two[g], week_two_plan[g]);
  week_two_but_last_next.pop_back();  // the last game's "N"
  std::string last_game_of_week_one = GameKeys(14, RealSeason().Week(1)[13], WeekOnePlan()[13]);
  last_game_of_week_one.pop_back();

  const std::string tuesday = kWeekTwoTuesday;
  const std::string statistics = WeekTwoStartKeys() + "<F1><F1><Enter>";
  return {
      {"SelectionLastGameAnalysedWithABet", Stage::kShipped, "1992-09-06", WeekOneStartKeys(),
       "<F2><Enter>" + GamesOfWeekOne(13) + last_game_of_week_one, "Please Enter Your Choice..."},
      {"SelectionInsideTheBetAmount", Stage::kShipped, "1992-09-06", WeekOneStartKeys(),
       "<F2><Enter>" + GamesOfWeekOne(4) + "E<Enter>-12.5<Enter><Enter><Enter><Enter>B250",
       "Amount Bet:"},
      {"SelectionAtTheHomeFieldQuestion", Stage::kShipped, "1992-09-06", WeekOneStartKeys(),
       "<F2><Enter>" + GamesOfWeekOne(2) + "C<Enter>-3.5<Enter><Enter>", "Home Field Advantage ?"},
      {"RerunHalfWayWithAChangedBet", Stage::kWeekOneStored, "1992-09-06",
       "<Enter><Enter><Enter><Enter><Enter>",
       "<F3><Enter>-3<Enter><Enter><Enter><Enter>BCN-11<Enter><Enter><Enter><Enter>B2500<Enter>",
       "Please Enter Your Choice..."},
      {"ReviewFifthGameScoresTyped", Stage::kWeekOneStored, tuesday,
       WeekTwoStartKeys() + "<F4><Enter>" + ScoresOfWeekOne(4), "N24<Enter>2", "Game # 5 ", 4,
       true},
      {"ReviewFifthGameAtTheConfirmation", Stage::kWeekOneStored, tuesday,
       WeekTwoStartKeys() + "<F4><Enter>" + ScoresOfWeekOne(4), "N20<Enter>23<Enter>",
       "Scores Correct ?", 4, true},
      {"StatisticsFourthTeamHalfTyped", Stage::kWeekOneReviewed, tuesday,
       statistics + TeamsOfWeekOne(1, 3), "D47<Enter>153<Enter>15", "Yards Rushing Defense [", -1,
       true},
      {"StatisticsFourthTeamAtTheCheck", Stage::kWeekOneReviewed, tuesday,
       statistics + TeamsOfWeekOne(1, 3), DenverUpToTheCheck(),
       "Is All Of The Above Data Correct ?", -1, true},
      {"StatisticsFourthTeamRowCorrected", Stage::kWeekOneReviewed, tuesday,
       statistics + TeamsOfWeekOne(1, 3), DenverUpToTheCheck() + "<Down><Enter><Down><Enter>999",
       "Enter Correct Data", -1, true},
      {"NextWeeksSelectionLastGameAnalysed", Stage::kWeekOneReviewed, tuesday,
       statistics + TeamsOfWeekOne(1, 28), "<Enter>" + week_two_but_last_next,
       "Please Enter Your Choice...", -1, true},
  };
}

class QuitTest : public ::testing::TestWithParam<QuitCase> {};

TEST_P(QuitTest, LeavesTheFileAsTheLastSavedStepLeftIt) {
  const QuitCase& c = GetParam();
  SeasonFolder saved;
  SeasonFolder interrupted;
  Prepare(saved, c.stage);
  const std::vector<std::uint8_t> prepared = saved.Bytes("FOOTBALL.DAT");
  interrupted.WriteBytes("FOOTBALL.DAT", prepared);

  HeadlessResult reference = RunSss(saved, c.date, c.saved_keys + "<F10>");
  ASSERT_EQ(reference.exit_code, 0) << reference.standard_error;
  HeadlessResult quit = RunSss(interrupted, c.date, c.saved_keys + c.unsaved_keys + "<F10>Y");
  EXPECT_EQ(quit.exit_code, 0) << quit.standard_error;
  EXPECT_TRUE(quit.ScreenContains(c.on_screen)) << Screen(quit);
  EXPECT_EQ(interrupted.Bytes("FOOTBALL.DAT"), saved.Bytes("FOOTBALL.DAT"));
  EXPECT_EQ(saved.Bytes("FOOTBALL.DAT") != prepared, c.saved_run_writes);
  if (c.reviewed_games >= 0) {
    SeasonFile file(saved.Path());
    for (int g = 1; g <= 14; ++g)
      EXPECT_EQ(file.ReadStoredGame(g).mark == "N   ", g > c.reviewed_games) << "game " << g;
  }
}

INSTANTIATE_TEST_SUITE_P(Week, QuitTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<QuitCase>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace sss::testing
