/*
 * Plays whole keyboard and mouse scripts against a temporary season folder and checks how team
 * statistics are entered, corrected, confirmed and saved. Every run begins at start-up, so scripts
 * are built from shared key prefixes, and only the folder carries state from one run to the next.
 * Many tests therefore run twice: once stopping early to look at the screen, then again with the
 * confirming key to look at the stored record. The later tests follow the flow past entry, through
 * the play-off warning and on to the game selection.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "season/records.h"
#include "tests/support/headless_run.h"

namespace sss::testing {
namespace {

// Start-up: the proposed date, its week, YES, the vigorish and (in the
// regular season) the previous-year question; then the data section menu and
// its first choice.
const std::string kToDataEntry = "<Enter><Enter><Enter><Enter><Enter><F1><F1>";
// One Enter fewer than kToDataEntry, since the previous-year question is not asked in the
// play-offs. With the wrong prefix every later key would land one screen off.
const std::string kToPlayoffDataEntry = "<Enter><Enter><Enter><Enter><F1><F1>";
const std::string kWeekly = "<Enter>";
// The weekly box is chosen when the screen opens, so one Tab reaches the other box.
const std::string kYearToDate = "<Tab><Enter>";
const std::string kYes = "<Enter>";
const std::string kNo = "<Down><Enter>";

constexpr int kSanFrancisco = 1;  // letter A
constexpr int kChicago = 2;       // letter B

// An empty value becomes a bare Enter, which is how a row is left unanswered: {"120", ""} gives
// 120<Enter><Enter>.
std::string Typed(const std::vector<std::string>& values) {
  std::string keys;
  for (const std::string& value : values) keys += value + "<Enter>";
  return keys;
}

// Only the rushing offense varies. The other five totals are fixed, and the sums expected below
// rest on them: passing 2000, rushing against 1000, passing against 1800, points 200 and 150. The
// record is read first so that whatever else it holds is written back unchanged.
void StoreStats(const SeasonFolder& folder, TeamIndex team, float rushing_for) {
  SeasonFile file(folder.Path());
  TeamStats stats = file.ReadTeamRecord(team);
  stats.RushingYardsFor = rushing_for;
  stats.PassingYardsFor = 2000;
  stats.RushingYardsAgainst = 1000;
  stats.PassingYardsAgainst = 1800;
  stats.PointsFor = 200;
  stats.PointsAgainst = 150;
  file.WriteTeamStats(team, stats);
  file.Commit();
}

// Opens the file afresh on each call, so it reports what a finished run left on disk and not what
// the screen showed.
TeamStats StoredStats(const SeasonFolder& folder, TeamIndex team) {
  return SeasonFile(folder.Path()).ReadTeamRecord(team);
}

// Starts the program anew and plays the keys from the first screen. Calling it twice on one folder
// adds weekly figures twice if both scripts confirm them. The default date falls in the regular
// season, which kToDataEntry needs; play-off tests pass their own.
HeadlessResult RunSss(const SeasonFolder& folder, const std::string& keys,
                      const std::string& date = "1992-09-08") {
  HeadlessSetup setup;
  setup.keys = keys;
  setup.date = date;
  return RunHeadless(folder, setup);
}

// Each test gets its own folder, in which San Francisco starts with 1500 rushing yards and the
// fixed totals of StoreStats.
class EntryTest : public ::testing::Test {
 protected:
  void SetUp() override { StoreStats(folder_, kSanFrancisco, 1500); }
  SeasonFolder folder_;
};

TEST_F(EntryTest, WeeklyFiguresAreAddedToTheStoredTotalsAndSaved) {
  // Stops at the closing question without an answer, so the new totals are on the screen but the
  // file must still hold 1500.
  HeadlessResult shown =
      RunSss(folder_, kToDataEntry + kWeekly + "A" + Typed({"120", "300", "", "0", "21", "7"}));
  EXPECT_EQ(shown.Text(2, 34, 13), "San Francisco");
  EXPECT_EQ(shown.Text(7, 10, 31), "Yards Rushing Offense [ 1500 ]?");
  EXPECT_EQ(shown.Text(7, 44, 15), "120        1620");
  EXPECT_EQ(shown.Attr(7, 46), 7);
  EXPECT_EQ(shown.Text(8, 44, 15), "300        2300");
  // Figures end in column 46 and totals in column 58, so the start column moves with the length:
  // 120 begins at 44, 21 at 45 and 0 at 46. An empty entry shows as 0.
  EXPECT_EQ(shown.Text(9, 46, 13), "0        1000");
  EXPECT_EQ(shown.Text(11, 45, 14), "21         221");
  EXPECT_EQ(shown.Text(15, 15, 34), "Is All Of The Above Data Correct ?");
  EXPECT_EQ(StoredStats(folder_, kSanFrancisco).RushingYardsFor, 1500) << "nothing saved yet";

  RunSss(folder_, kToDataEntry + kWeekly + "A" + Typed({"120", "300", "", "0", "21", "7"}) + kYes);
  TeamStats saved = StoredStats(folder_, kSanFrancisco);
  EXPECT_EQ(saved.RushingYardsFor, 1620);
  EXPECT_EQ(saved.PassingYardsFor, 2300);
  EXPECT_EQ(saved.RushingYardsAgainst, 1000);
  EXPECT_EQ(saved.PassingYardsAgainst, 1800);
  EXPECT_EQ(saved.PointsFor, 221);
  // The sixth row: 150 stored plus 7 typed.
  EXPECT_EQ(saved.PointsAgainst, 157);
}

TEST_F(EntryTest, YearToDateFiguresReplaceTheTotalsAndZeroOrNothingKeepsThem) {
  const std::string keys =
      kToDataEntry + kYearToDate + "A" + Typed({"1600", "0", "", "1850", "230", "150"});
  HeadlessResult shown = RunSss(folder_, keys);
  // The typed total is on the right and the change it makes on the left: 1600 - 1500 = 100. In the
  // fourth row 1850 - 1800 = 50.
  EXPECT_EQ(shown.Text(7, 44, 15), "100        1600");
  EXPECT_EQ(shown.Text(8, 46, 13), "0        2000");
  EXPECT_EQ(shown.Text(9, 46, 13), "0        1000");
  EXPECT_EQ(shown.Text(10, 45, 14), "50        1850");
  EXPECT_EQ(shown.Text(8, 54, 6), " 2000 ") << "the entry field and its arrows are gone";
  RunSss(folder_, keys + kYes);
  TeamStats saved = StoredStats(folder_, kSanFrancisco);
  EXPECT_EQ(saved.RushingYardsFor, 1600);
  EXPECT_EQ(saved.PassingYardsFor, 2000);
  EXPECT_EQ(saved.RushingYardsAgainst, 1000);
  EXPECT_EQ(saved.PassingYardsAgainst, 1850);
  EXPECT_EQ(saved.PointsFor, 230);
}

TEST_F(EntryTest, ACorrectedRowIsRecomputedFromTheStoredValue) {
  const std::string keys = kToDataEntry + kWeekly + "A" + Typed({"120", "0", "0", "0", "0", "0"}) +
                           kNo + "<Enter>" + Typed({"200"});
  HeadlessResult corrected = RunSss(folder_, keys);
  // 1500 stored + 200 = 1700. Adding to the total already on screen would give 1820.
  EXPECT_EQ(corrected.Text(7, 44, 15), "200        1700");
  EXPECT_EQ(corrected.Text(15, 15, 34), "Is All Of The Above Data Correct ?");

  // The same path, stopped with a 2 typed but no Enter, to catch the row while its entry field is
  // open.
  HeadlessResult typing =
      RunSss(folder_, kToDataEntry + kWeekly + "A" + Typed({"120", "0", "0", "0", "0", "0"}) + kNo +
                          "<Enter>2");
  EXPECT_EQ(typing.Text(7, 42, 6), "►2   ◄");
  EXPECT_EQ(typing.Text(7, 55, 4), "1620") << "the old total stays until the row is entered";
  EXPECT_EQ(typing.Text(24, 24, 27), "     Enter Correct Data    ");
  EXPECT_EQ(typing.Text(25, 30, 17), std::string(17, ' '));

  RunSss(folder_, keys + kYes);
  EXPECT_EQ(StoredStats(folder_, kSanFrancisco).RushingYardsFor, 1700);
}

TEST_F(EntryTest, AYearToDateCorrectionTakesTheTypedTotalAsItStands) {
  // Nothing typed keeps the total on the first entry, not on a correction.
  const std::string keys = kToDataEntry + kYearToDate + "A" + Typed({"", "", "", "", "", ""}) +
                           kNo + "<Enter>" + Typed({""});
  HeadlessResult corrected = RunSss(folder_, keys);
  // An empty correction counts as a typed 0, so the change is 0 - 1500 = -1500, whose five
  // characters fill columns 42 to 46. The second row was not corrected and keeps its 2000.
  EXPECT_EQ(corrected.Text(7, 42, 17), "-1500           0");
  EXPECT_EQ(corrected.Text(8, 46, 13), "0        2000");
  RunSss(folder_, keys + kYes);
  EXPECT_EQ(StoredStats(folder_, kSanFrancisco).RushingYardsFor, 0);
  EXPECT_EQ(StoredStats(folder_, kSanFrancisco).PassingYardsFor, 2000);
}

TEST_F(EntryTest, TheCorrectionPointerMovesWithArrowsAndWrapsAndEscGoesBack) {
  const std::string typed = kToDataEntry + kWeekly + "A" + Typed({"1", "2", "3", "4", "5", "6"});
  HeadlessResult pointer = RunSss(folder_, typed + kNo + "<Up>");
  EXPECT_EQ(pointer.Text(12, 42, 1), "►") << "up from the first row wraps to the last";
  EXPECT_EQ(pointer.Text(12, 47, 1), "◄");
  // Attribute 0 is black on black: the arrow of the first row is hidden once the pointer has left
  // it.
  EXPECT_EQ(pointer.Attr(7, 42), 0);
  EXPECT_EQ(pointer.Text(24, 24, 29), "  Use (↑ ↓) To Move Pointer  ");

  // The last row corrected, then Esc out of a second correction and Yes.
  RunSss(folder_, typed + kNo + "<Up><Enter>" + Typed({"60"}) + kNo + "<Esc>" + kYes);
  TeamStats saved = StoredStats(folder_, kSanFrancisco);
  // 150 + 60: the correction replaced the 6 typed first, which would otherwise make 216. Esc
  // returned to the question with every figure kept, so Yes still saves the first row as 1500 + 1.
  EXPECT_EQ(saved.PointsAgainst, 210);
  EXPECT_EQ(saved.RushingYardsFor, 1501);
}

TEST_F(EntryTest, TheKeypadAndTheRowsAnswerClicks) {
  // The weekly box and team A clicked, "120" and Enter on the keypad, the
  // other rows typed, then the second row clicked for its correction.
  const std::string keypad_120 = "<Click 12 69><Click 12 73><Click 18 73><Click 20 75>";
  // Clicks give row, then column, as Text and Attr do. After Yes the team picker is back on the
  // screen, which the last check uses as the sign that the team was finished.
  HeadlessResult result = RunSss(folder_, kToDataEntry + "<Click 14 25>" + "<Click 6 7>" +
                                              keypad_120 + Typed({"0", "0", "0", "0", "0"}) + kNo +
                                              "<Click 8 44>" + Typed({"10"}) + kYes);
  TeamStats saved = StoredStats(folder_, kSanFrancisco);
  EXPECT_EQ(saved.RushingYardsFor, 1620);
  EXPECT_EQ(saved.PassingYardsFor, 2010);
  EXPECT_TRUE(result.ScreenContains("Press The Corresponding Key To Choose A Team"));
}

TEST_F(EntryTest, WithoutAMouseThereIsNoKeypad) {
  HeadlessSetup setup;
  setup.mouse = false;
  setup.keys = kToDataEntry + kWeekly + "A" + Typed({"120"});
  HeadlessResult typing = RunHeadless(folder_, setup);
  EXPECT_EQ(typing.Text(11, 67, 13), std::string(13, ' '));
  EXPECT_EQ(typing.Text(7, 44, 15), "120        1620");
  // The script grows and is played again from start-up. The first run confirmed nothing, so the
  // 120 is still added to 1500.
  setup.keys += Typed({"0", "0", "0", "0", "0"}) + kYes;
  RunHeadless(folder_, setup);
  EXPECT_EQ(StoredStats(folder_, kSanFrancisco).RushingYardsFor, 1620);
}

TEST_F(EntryTest, OnlyTheSixFiguresOfTheConfirmedTeamChange) {
  std::vector<std::uint8_t> before = folder_.Bytes("FOOTBALL.DAT");
  RunSss(folder_, kToDataEntry + kWeekly + "A" + Typed({"120", "0", "0", "0", "0", "0"}) + kYes);
  std::vector<std::uint8_t> after = folder_.Bytes("FOOTBALL.DAT");
  // The loop below indexes both copies by the size of the second, so a difference in length has to
  // stop the test here.
  ASSERT_EQ(after.size(), before.size());
  std::vector<std::size_t> changed;
  for (std::size_t i = 0; i < after.size(); ++i)
    if (after[i] != before[i]) changed.push_back(i);
  // Without this a run that saved nothing would pass the range check, as there would be no bytes
  // to look at.
  ASSERT_FALSE(changed.empty());
  // Record 1: bytes 0-7 hold the 1992 text, 8-31 the six figures.
  for (std::size_t i : changed) EXPECT_TRUE(i >= 8 && i < 32) << "byte " << i;
  // 1620 as a four-byte real of the file: 0x00 0x80 0x4A 0x8B.
  EXPECT_EQ(std::vector<std::uint8_t>(after.begin() + 8, after.begin() + 12),
            (std::vector<std::uint8_t>{0x00, 0x80, 0x4A, 0x8B}));
}

TEST_F(EntryTest, QuittingMidTeamLeavesItsRecordAsItWasAndKeepsEarlierTeams) {
  // Chicago needs the same starting record here as in the folders of the loop, because whole files
  // are compared.
  StoreStats(folder_, kChicago, 900);
  const std::string first_team =
      kToDataEntry + kWeekly + "A" + Typed({"120", "0", "0", "0", "0", "0"}) + kYes;
  std::vector<std::uint8_t> saved_first;
  {
    RunSss(folder_, first_team);
    saved_first = folder_.Bytes("FOOTBALL.DAT");
  }
  for (const std::string& quit :
       {"B" + Typed({"50", "60"}) + "<F10>",                          // in the keypad
        "B" + Typed({"1", "2", "3", "4", "5", "6"}) + "<F10>",        // Yes/No
        "B" + Typed({"1", "2", "3", "4", "5", "6"}) + kNo + "<F10>",  // correction pointer
        std::string("<F10>")}) {                                      // picker
    // A fresh folder for each way of quitting: in a reused one the first team's 120 would be added
    // again, giving 1740 and a file that differs for the wrong reason.
    SeasonFolder folder;
    StoreStats(folder, kSanFrancisco, 1500);
    StoreStats(folder, kChicago, 900);
    HeadlessResult result = RunSss(folder, first_team + quit);
    EXPECT_EQ(result.exit_code, 0) << quit;
    EXPECT_EQ(folder.Bytes("FOOTBALL.DAT"), saved_first) << quit;
  }
}

TEST_F(EntryTest, EscOnTheDataTypeGoesBackToTheDataSectionMenu) {
  // The right mouse button has to act as Esc does.
  for (const char* back : {"<Esc>", "<RClick 2 2>"}) {
    HeadlessResult result = RunSss(folder_, kToDataEntry + std::string(back));
    EXPECT_TRUE(result.ScreenContains("Data   Section")) << back;
    EXPECT_TRUE(result.ScreenContains("Team Schedules")) << back;
  }
}

TEST_F(EntryTest, TheDataTypeChoiceTogglesWithTabAndRefusesOtherKeys) {
  HeadlessResult weekly = RunSss(folder_, kToDataEntry + "x");
  // 240 marks the chosen box and 112 the other. The refused key sounds once and leaves the weekly
  // box chosen.
  EXPECT_EQ(weekly.Attr(13, 19), 240);
  EXPECT_EQ(weekly.Attr(13, 38), 112);
  EXPECT_EQ(ErrorSounds(weekly), 1);
  HeadlessResult toggled = RunSss(folder_, kToDataEntry + "<Tab>");
  EXPECT_EQ(toggled.Attr(13, 19), 112);
  EXPECT_EQ(toggled.Attr(13, 38), 240);
}

// Every team is taken with nothing typed and confirmed at once.
std::string EnterTeams(const std::string& letters) {
  std::string keys;
  for (char letter : letters)
    keys += std::string(1, letter) + Typed({"", "", "", "", "", ""}) + kYes;
  return keys;
}

struct PlayoffCase {
  const char* date;
  const char* warning;
  // How many teams must be entered before the program moves on by itself.
  int teams;
};

class PlayoffEntryTest : public ::testing::TestWithParam<PlayoffCase> {};

TEST_P(PlayoffEntryTest, WarnsThenTakesTheTeamsStillPlaying) {
  const PlayoffCase& c = GetParam();
  SeasonFolder folder;
  HeadlessResult warned = RunSss(folder, kToPlayoffDataEntry + kWeekly, c.date);
  EXPECT_TRUE(warned.ScreenContains(c.warning)) << c.date;
  EXPECT_TRUE(warned.ScreenContains("IMPORTANT:"));

  const std::string letters = "ABCDEFGH";
  // One team short, 7 of 8 or 3 of 4, the picker must still be asking. Together with the next run
  // this pins the count exactly.
  HeadlessResult one_short =
      RunSss(folder,
             kToPlayoffDataEntry + kWeekly + "<Enter>" + EnterTeams(letters.substr(0, c.teams - 1)),
             c.date);
  EXPECT_TRUE(one_short.ScreenContains("Press The Corresponding Key To Choose A Team"));

  HeadlessResult all = RunSss(
      folder, kToPlayoffDataEntry + kWeekly + "<Enter>" + EnterTeams(letters.substr(0, c.teams)),
      c.date);
  EXPECT_TRUE(all.ScreenContains("Game Selection Section")) << "on to the game selection";

  // Only the teams just entered are offered for the games.
  HeadlessResult offered = RunSss(folder,
                                  kToPlayoffDataEntry + kWeekly + "<Enter>" +
                                      EnterTeams(letters.substr(0, c.teams)) + "<Enter>",
                                  c.date);
  EXPECT_EQ(offered.Text(4, 10, 13), "San Francisco");
  EXPECT_EQ(offered.Attr(4, 10), 3);
  EXPECT_EQ(offered.Attr(8, 10), 0) << "Cincinnati was not entered";
}

// One date for each stage, as the number of teams and the warning text both depend on it.
INSTANTIATE_TEST_SUITE_P(Entry, PlayoffEntryTest,
                         ::testing::Values(PlayoffCase{"1993-01-03",
                                                       "FINAL STATISTICS For JUST The 8", 8},
                                           PlayoffCase{"1993-01-17", "NOT Recommended.", 4}));

TEST(PlayoffWarningTest, AClickedDataTypeFlashesOnlyItsOwnBox) {
  SeasonFolder folder;
  // The year-to-date box clicked while the weekly box is the chosen one: the
  // weekly frame keeps its look where the warning leaves it in sight.
  HeadlessResult result = RunSss(folder, kToPlayoffDataEntry + "<Click 14 45>", "1993-01-03");
  EXPECT_TRUE(result.ScreenContains("IMPORTANT:"));
  // Columns 19 and 20 are the part of the weekly frame left of the warning's shadow, which begins
  // at column 21.
  EXPECT_EQ(result.Attr(15, 19), 240);
  EXPECT_EQ(result.Attr(15, 20), 240);
  EXPECT_EQ(result.Attr(15, 21), 8) << "the warning's shadow";
}

// Esc at the warning goes back further than Esc at the data type, which stops at the data section
// menu.
TEST(PlayoffWarningTest, EscGoesToTheMainMenu) {
  SeasonFolder folder;
  HeadlessResult result = RunSss(folder, kToPlayoffDataEntry + kWeekly + "<Esc>", "1993-01-03");
  EXPECT_TRUE(result.ScreenContains("Data Section"));
  EXPECT_TRUE(result.ScreenContains("The Week In Review"));
}

TEST_F(EntryTest, APickedTeamIsRefusedLaterInTheVisit) {
  HeadlessResult result = RunSss(folder_, kToDataEntry + kWeekly + EnterTeams("A") + "a");
  EXPECT_EQ(ErrorSounds(result), 1);
  EXPECT_EQ(result.Attr(6, 10), 0) << "San Francisco is no longer shown";
}

TEST(RegularSeasonEntryTest, AllTwentyEightTeamsLeadOnToTheGameSelection) {
  SeasonFolder folder;
  // The letters A to Z cover 26 teams and the keys 1 and 2 the last two.
  HeadlessResult result =
      RunSss(folder, kToDataEntry + kWeekly + EnterTeams("ABCDEFGHIJKLMNOPQRSTUVWXYZ12"));
  EXPECT_TRUE(result.ScreenContains("Game Selection Section"));
}

}  // namespace
}  // namespace sss::testing
