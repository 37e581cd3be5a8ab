// The main menu and the data section menu end to end, and F10 from every
// screen of the shell.
#include <filesystem>

#include "platform/terminal/terminal_sequences.h"
#include "tests/shell/shell_fixture.h"

namespace sss::testing {
namespace {

constexpr int kLabel = 0x17;
constexpr int kGreyLabel = 0x18;

// A season folder whose stored week gives the review state wanted with the
// date 1992-09-08 (week 2).
void PrepareReviewState(const SeasonFolder& folder, int review_state) {
  switch (review_state) {
    case 0:
      StoreWeek(folder, 1, 0, 0);
      break;  // all settled
    case 1:
      StoreWeek(folder, 2, 0, kMaxWeekGames);
      break;  // this week's, unsettled
    case 2:
      StoreWeek(folder, 1, 0, 3);
      break;  // last week's, unsettled
  }
}

struct MenuCase {
  int review_state;
  std::string date;
  std::vector<bool> offered;  // F1..F4
};

class MainMenuTest : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MainMenuTest, GreysAndRefusesWhatCannotBeChosen) {
  const MenuCase& c = GetParam();
  SeasonFolder folder;
  PrepareReviewState(folder, c.review_state);
  const bool after_final = c.date == "2026-12-20";
  // After the final, week 22 is typed; no previous-year question comes.
  const std::string to_menu = after_final ? "<Enter>22<Enter><Enter><Enter>" : kToMainMenu;
  const HeadlessResult menu = RunSss(folder, to_menu, c.date);
  ASSERT_EQ(menu.Text(4, 31, 25), "      Data Section       ");
  EXPECT_EQ(menu.Text(9, 31, 25), " Game Selection Section  ");
  EXPECT_EQ(menu.Text(14, 31, 25), "  Run This Weeks Games   ");
  EXPECT_EQ(menu.Text(19, 31, 25), "   The Week In Review    ");
  EXPECT_EQ(menu.Text(4, 19, 7), "║ F1  ║");
  EXPECT_EQ(menu.Attr(2, 16), 71);
  EXPECT_EQ(menu.Attr(23, 63), 0);
  const int label_cells[4][2] = {{4, 34}, {9, 32}, {14, 33}, {19, 34}};
  for (int choice = 0; choice < 4; ++choice) {
    const auto [row, column] = label_cells[choice];
    EXPECT_EQ(menu.Attr(row, column), c.offered[choice] ? kLabel : kGreyLabel) << choice + 1;
    const HeadlessResult pressed =
        RunSss(folder, to_menu + "<F" + std::to_string(choice + 1) + ">", c.date);
    EXPECT_EQ(ErrorSounds(pressed), c.offered[choice] ? 0 : 1) << "F" << choice + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(ReviewStates, MainMenuTest,
                         ::testing::Values(MenuCase{0, "1992-09-08", {true, true, false, false}},
                                           MenuCase{1, "1992-09-08", {true, true, true, true}},
                                           MenuCase{2, "1992-09-08", {true, true, false, true}},
                                           MenuCase{0, "2026-12-20", {false, false, false, false}},
                                           MenuCase{2, "2026-12-20", {false, false, false, true}}));

// What a terminal is sent to paint a cell of the attribute, from a reset pen.
std::string PenBytes(const TerminalSequences& terminal, int attr) {
  std::string bytes;
  terminal.AppendPen(bytes, -1, terminal.PenOf(attr));
  return bytes;
}

// Without colours the labels are reversed; the greyed ones are dim where the
// entry can dim (mach-gnu), plain where it cannot (vt220), and never bold.
TEST(MainMenuTest, OnAMonochromeTerminalTheGreyedChoicesAreDimOrPlain) {
  SeasonFolder folder;
  PrepareReviewState(folder, 0);
  const HeadlessResult menu = RunSss(folder, kToMainMenu, "1992-09-08");
  struct Label {
    int row, from, to;
    bool greyed;
  };
  const Label labels[] = {
      {4, 34, 51, false}, {9, 32, 53, false}, {14, 33, 53, true}, {19, 34, 51, true}};
  struct Case {
    const char* term;
    std::string available, greyed;
  };
  const Case cases[] = {{"mach-gnu", "\x1b[0m\x1b[7m", "\x1b[0m\x1b[7m\x1b[2m"},
                        {"vt220", "\x1b[m\x1b(B\x1b[7m", "\x1b[m\x1b(B\x1b[7m"}};
  for (const Case& c : cases) {
    const TerminalSequences terminal(ReadTerminfo(c.term));
    ASSERT_EQ(terminal.Colours(), ColourWay::kMonochrome) << c.term;
    for (const Label& label : labels)
      for (int column = label.from; column <= label.to; ++column)
        EXPECT_EQ(PenBytes(terminal, menu.Attr(label.row, column)),
                  label.greyed ? c.greyed : c.available)
            << c.term << " row " << label.row << " column " << column;
  }
}

TEST(MainMenuTest, AWeekPartlySettledCannotBeRunAgain) {
  SeasonFolder folder;
  StoreWeek(folder, 2, 0, 3);  // this week's, three games still to settle
  const HeadlessResult menu = RunSss(folder, kToMainMenu, "1992-09-08");
  EXPECT_EQ(menu.Attr(14, 33), kGreyLabel);
  EXPECT_EQ(menu.Attr(19, 34), kLabel);
  EXPECT_EQ(ErrorSounds(RunSss(folder, kToMainMenu + "<F3>", "1992-09-08")), 1);
  EXPECT_EQ(ErrorSounds(RunSss(folder, kToMainMenu + "<F4>", "1992-09-08")), 0);
}

TEST(MainMenuTest, WeekOneForgetsTheOldSeasonsStoredWeek) {
  SeasonFolder folder;
  StoreWeek(folder, 0, 0, 5);
  EXPECT_EQ(RunSss(folder, kToMainMenu, "1992-09-06").Attr(19, 34), kGreyLabel);
  EXPECT_EQ(RunSss(folder, kToMainMenu, "1992-09-13").Attr(19, 34), kLabel);
}

TEST(MainMenuTest, MouseChoosesTheDataSection) {
  SeasonFolder folder;
  const HeadlessResult result = RunSss(folder, kToMainMenu + "<Click 4 22>");
  EXPECT_EQ(result.Text(3, 28, 22), "    Data   Section    ");
  EXPECT_EQ(result.Attr(3, 28), 0x30);
  EXPECT_EQ(result.Text(9, 31, 25), "       Data Entry        ");
  EXPECT_EQ(result.Text(14, 31, 25), "  Teams vs. The Spread   ");
  EXPECT_EQ(result.Text(19, 31, 25), "     Team Schedules      ");
  EXPECT_EQ(result.Text(9, 19, 7), "║ F1  ║");
}

TEST(DataSectionMenuTest, EscAndTheRightButtonGoBack) {
  SeasonFolder folder;
  for (const std::string back : {"<Esc>", "<RClick 12 40>"}) {
    const HeadlessResult result = RunSss(folder, kToMainMenu + "<F1>" + back);
    EXPECT_EQ(result.Text(4, 31, 25), "      Data Section       ") << back;
  }
  const HeadlessResult wrong = RunSss(folder, kToMainMenu + "<F1>x<F4>");
  EXPECT_EQ(ErrorSounds(wrong), 2);
}

TEST(MainMenuTest, ReviewOfAnOlderWeekWarnsWithBothWeeks) {
  SeasonFolder folder;
  StoreWeek(folder, 5, 0, 3);
  const HeadlessResult warned = RunSss(folder, kToMainMenu + "<F4><Enter>", "1992-10-18");
  EXPECT_EQ(warned.Text(9, 21, 34), "WARNING: You Will Review Week # 5.");
  EXPECT_EQ(warned.Text(11, 30, 17), "This Is Week # 7.");
  const DataFiles before = ReadDataFiles(folder);
  const HeadlessResult quit = RunSss(folder, kToMainMenu + "<F4><Enter><F10>", "1992-10-18");
  EXPECT_EQ(quit.exit_code, 0);
  EXPECT_EQ(ReadDataFiles(folder), before);

  // The week just before this one is reviewed without a warning.
  SeasonFolder recent;
  StoreWeek(recent, 6, 0, 3);
  const HeadlessResult unwarned = RunSss(recent, kToMainMenu + "<F4><Enter>", "1992-10-18");
  EXPECT_FALSE(unwarned.ScreenContains("WARNING:"));
}

// A FOOTBALL.DAT that cannot be written is found before anything is typed
// (a save that fails later offers to try again).
TEST(ProgramTest, AReadOnlySeasonFileStopsTheRunAtStartUp) {
  SeasonFolder folder;
  StoreWeek(folder, 2, 0, 3);
  std::filesystem::permissions(
      folder.File(kSeasonFileName),
      std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  const DataFiles before = ReadDataFiles(folder);
  const HeadlessResult result =
      RunSss(folder, kToMainMenu + "<F4><Enter>20<Enter>10<Enter>Y<Enter><F10>");
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.Text(20, 38, 34), " ERROR:   Disk Is Write Protected.");
  EXPECT_EQ(result.Attr(20, 39), 0x9F);
  EXPECT_EQ(ReadDataFiles(folder), before);
}

TEST(MainMenuTest, KeyboardAloneWithoutAMouse) {
  SeasonFolder folder;
  HeadlessSetup setup;
  setup.mouse = false;
  setup.keys = kToMainMenu + "<F1>";
  const HeadlessResult menu = RunHeadless(folder, setup);
  EXPECT_EQ(menu.Text(3, 28, 22), "    Data   Section    ");
  setup.keys = kToMainMenu + "<F1><Esc><F10>";
  EXPECT_EQ(RunHeadless(folder, setup).exit_code, 0);
}

class QuitTest : public ::testing::TestWithParam<std::string> {};

TEST_P(QuitTest, F10EndsTheRunAndLeavesTheFilesAlone) {
  SeasonFolder folder;
  StoreWeek(folder, 2, 0.1f, 3);
  const DataFiles before = ReadDataFiles(folder);
  const HeadlessResult result = RunSss(folder, GetParam() + "<F10>");
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(ReadDataFiles(folder), before);
  EXPECT_FALSE(std::filesystem::exists(folder.File("LIKE-WOW.MAN")));
}

INSTANTIATE_TEST_SUITE_P(
    EveryScreen, QuitTest,
    ::testing::Values("",                        // date entry
                      "<Enter>",                 // week keypad
                      "<Enter><Enter>",          // confirmation
                      kToVigorish,               // vigorish
                      kToPreviousYear,           // previous-year question
                      kToMainMenu,               // main menu
                      kToMainMenu + "<F1>",      // data section menu
                      kToMainMenu + "<F1><F2>",  // an introduction of the data section
                      kToMainMenu + "<F2>",      // an introduction from the main menu
                      kToMainMenu + "<F4>"));

}  // namespace
}  // namespace sss::testing
