// F10 and Esc in the middle of game selection and the statistics entry: with
// work on hand that is not stored they ask first, and staying loses nothing
// (the run goes on to store exactly what an uninterrupted one stores, on the
// same last screen); leaving loses only the unsaved work. With nothing
// unsaved F10 quits at once and Esc goes straight back to the main menu.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "season/records.h"
#include "tests/integration/replay.h"

namespace sss::testing {
namespace {

constexpr const char* kSunday = "1992-09-06";
const std::string kQuitQuestion = "Quit Without Saving ?";
const std::string kBackQuestion = "Go Back Without Saving ?";
const std::string kMainMenu = "Game Selection Section";

// Week 1's selection with `pause` typed at five places: at the picker of the
// third game, half-way through its spread, at its home-field question, at
// its analysis screen, and inside the bet amount of the fifth game.
std::string WeekOneSelection(const std::string& pause) {
  const std::vector<RealGame> week = RealSeason().Week(1);
  const std::vector<GamePlan> plan = WeekOnePlan();
  const RealGame& third = week[2];
  std::string keys = "<F2><Enter>" + GameKeys(1, week[0], plan[0]) + GameKeys(2, week[1], plan[1]);
  keys += pause + "C<Enter>" + third.home_spread.substr(0, 2) + pause +
          third.home_spread.substr(2) + "<Enter><Enter>" + pause + "<Enter><Enter>" + pause +
          "B2100<Enter>BCN";
  keys += GameKeys(4, week[3], plan[3]);
  // Game 5: a bet of 50 on the visitor, the amount typed around the pause.
  keys +=
      "E<Enter>" + week[4].home_spread + "<Enter><Enter><Enter><Enter>B25" + pause + "0<Enter>N";
  for (int g = 5; g < 14; ++g) keys += GameKeys(g + 1, week[g], plan[g]);
  return keys + "C";
}

struct StayCase {
  std::string name;
  std::string pause;  // typed at each place, and the run goes on
};
void PrintTo(const StayCase& c, std::ostream* out) { *out << c.name; }

class StayTest : public ::testing::TestWithParam<StayCase> {};

TEST_P(StayTest, GameSelectionGoesOnAsIfNothingWasPressed) {
  SeasonFolder straight, paused;
  const HeadlessResult reference =
      RunSss(straight, kSunday, WeekOneStartKeys() + WeekOneSelection(""));
  ASSERT_EQ(reference.exit_code, 0) << reference.standard_error;
  ASSERT_TRUE(reference.ScreenContains("Plays For Week # 1")) << Screen(reference);

  const HeadlessResult run =
      RunSss(paused, kSunday, WeekOneStartKeys() + WeekOneSelection(GetParam().pause));
  EXPECT_EQ(run.exit_code, 0) << run.standard_error;
  EXPECT_EQ(ErrorSounds(run), ErrorSounds(reference));
  EXPECT_EQ(run.screen, reference.screen);
  EXPECT_EQ(run.attrs, reference.attrs);
  EXPECT_EQ(paused.Bytes("FOOTBALL.DAT"), straight.Bytes("FOOTBALL.DAT"));
}

INSTANTIATE_TEST_SUITE_P(Answers, StayTest,
                         ::testing::Values(StayCase{"F10ThenN", "<F10>N"},
                                           StayCase{"F10ThenEsc", "<F10><Esc>"},
                                           StayCase{"F10ThenNoClicked", "<F10>" + Click(13, 52)},
                                           StayCase{"F10ThenRightButton", "<F10><RClick 1 1>"},
                                           StayCase{"EscThenN", "<Esc>n"}),
                         [](const ::testing::TestParamInfo<StayCase>& info) {
                           return info.param.name;
                         });

struct LeaveCase {
  std::string name;
  std::string before;    // from the main menu up to the key
  std::string key;       // F10 or Esc
  std::string question;  // the question asked, or empty when none is
  std::string answer;    // the answer, when asked
  bool quits;            // else back at the main menu
};
void PrintTo(const LeaveCase& c, std::ostream* out) { *out << c.name; }

std::string TwoGamesThenThirdChosen() {
  const std::vector<RealGame> week = RealSeason().Week(1);
  const std::vector<GamePlan> plan = WeekOnePlan();
  return "<F2><Enter>" + GameKeys(1, week[0], plan[0]) + GameKeys(2, week[1], plan[1]) + "C<Enter>";
}

// Team 4's real week-1 figures, the first two rows typed.
const std::string kDenverHalfTyped = "<F1><F1><Enter>D47<Enter>153<Enter>";

std::vector<LeaveCase> LeaveCases() {
  const std::string entered = TwoGamesThenThirdChosen();
  return {
      {"SelectionNothingEnteredF10", "<F2><Enter>", "<F10>", "", "", true},
      {"SelectionNothingEnteredEsc", "<F2><Enter>", "<Esc>", "", "", false},
      {"SelectionF10ThenY", entered, "<F10>", kQuitQuestion, "Y", true},
      {"SelectionF10TwiceQuits", entered, "<F10>", kQuitQuestion, "<F10>", true},
      {"SelectionF10ThenYesClicked", entered, "<F10>", kQuitQuestion, Click(13, 49), true},
      {"SelectionExitSssClickedAtTheAnalysis", entered + "-3.5<Enter><Enter><Enter><Enter>",
       Click(25, 72), kQuitQuestion, "y", true},
      {"SelectionEscThenY", entered, "<Esc>", kBackQuestion, "Y", false},
      {"SelectionEscThenF10Quits", entered + "-3.5<Enter><Enter><Enter><Enter>", "<Esc>",
       kBackQuestion, "<F10>", true},
      {"StatisticsNothingTypedF10", "<F1><F1><Enter>", "<F10>", "", "", true},
      {"StatisticsNothingTypedEsc", "<F1><F1><Enter>", "<Esc>", "", "", false},
      {"StatisticsRowsTypedF10ThenY", kDenverHalfTyped, "<F10>", kQuitQuestion, "Y", true},
      {"StatisticsFirstFigureHalfTypedF10ThenY", "<F1><F1><Enter>D4", "<F10>", kQuitQuestion, "Y",
       true},
      {"StatisticsFirstFigureHalfTypedEscThenY", "<F1><F1><Enter>D4", "<Esc>", kBackQuestion, "Y",
       false},
      {"StatisticsRowsTypedEscThenY", kDenverHalfTyped, "<Esc>", kBackQuestion, "Y", false},
      {"StatisticsAtTheCheckEscThenY", kDenverHalfTyped + "152<Enter>161<Enter><Enter><Enter>",
       "<Esc>", kBackQuestion, "Y", false},
  };
}

class LeaveTest : public ::testing::TestWithParam<LeaveCase> {};

// The run stops where the key was read, at the question, and after the
// answer; the file holds what was saved before, never the work on hand.
TEST_P(LeaveTest, AsksOnlyWhenWorkIsUnsavedAndLosesOnlyThatWork) {
  const LeaveCase& c = GetParam();
  SeasonFolder folder;
  const std::string start = WeekOneStartKeys();
  RunSss(folder, kSunday, start + "<F10>");
  const std::vector<std::uint8_t> saved = folder.Bytes("FOOTBALL.DAT");

  const HeadlessResult at_key = RunSss(folder, kSunday, start + c.before + c.key);
  EXPECT_EQ(at_key.ScreenContains(kQuitQuestion) || at_key.ScreenContains(kBackQuestion),
            !c.question.empty())
      << Screen(at_key);
  if (!c.question.empty()) {
    EXPECT_TRUE(at_key.ScreenContains(c.question)) << Screen(at_key);
  }

  // After the answer: the quit path has run, or the main menu waits and F2
  // still starts a fresh game selection.
  const HeadlessResult run = RunSss(folder, kSunday, start + c.before + c.key + c.answer + "<F2>");
  EXPECT_EQ(run.exit_code, 0) << run.standard_error;
  EXPECT_FALSE(run.ScreenContains(kQuitQuestion) || run.ScreenContains(kBackQuestion))
      << Screen(run);
  EXPECT_EQ(run.ScreenContains("Indicate The VISITING Team First."), !c.quits) << Screen(run);
  EXPECT_EQ(folder.Bytes("FOOTBALL.DAT"), saved);
}

INSTANTIATE_TEST_SUITE_P(Keys, LeaveTest, ::testing::ValuesIn(LeaveCases()),
                         [](const ::testing::TestParamInfo<LeaveCase>& info) {
                           return info.param.name;
                         });

// Esc half-way through a week's selection and through a team's figures, then
// the whole work done again from the main menu: what is stored is what one
// straight run stores.
TEST(GoBack, WorkDoneAgainAfterGoingBackIsStoredAsIfDoneOnce) {
  SeasonFolder straight, again;
  const std::string start = WeekOneStartKeys();
  const std::vector<RealGame> week = RealSeason().Week(1);
  const std::string san_francisco = "<F1><F1><Enter>" + TeamEntryKeys(week, 1);
  const std::string denver = TeamEntryKeys(week, 4) + "<F10>";
  ASSERT_EQ(RunSss(straight, kSunday, start + san_francisco + denver).exit_code, 0);
  const HeadlessResult run = RunSss(
      again, kSunday, start + san_francisco + "D47<Enter><Esc>Y" + "<F1><F1><Enter>" + denver);
  EXPECT_EQ(run.exit_code, 0) << run.standard_error;
  EXPECT_EQ(again.Bytes("FOOTBALL.DAT"), straight.Bytes("FOOTBALL.DAT"));

  SeasonFolder selected_straight, selected_again;
  ASSERT_EQ(RunSss(selected_straight, kSunday, start + WeekOneSelection("")).exit_code, 0);
  const HeadlessResult selection = RunSss(
      selected_again, kSunday, start + TwoGamesThenThirdChosen() + "<Esc>Y" + WeekOneSelection(""));
  EXPECT_EQ(selection.exit_code, 0) << selection.standard_error;
  EXPECT_EQ(selected_again.Bytes("FOOTBALL.DAT"), selected_straight.Bytes("FOOTBALL.DAT"));
}

}  // namespace
}  // namespace sss::testing
