#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "screen/primitives.h"
#include "season/records.h"
#include "tests/support/headless_run.h"

namespace sss::testing {
namespace {

// Start-up (date, week, YES, vigorish, previous year), the data section menu.
const std::string kToDataMenu = "<Enter><Enter><Enter><Enter><Enter><F1>";
const std::string kToChart = kToDataMenu + "<F2><Enter>";
const std::string kToSchedules = kToDataMenu + "<F3><Enter>";

HeadlessResult RunSss(const SeasonFolder& folder, const std::string& keys) {
  HeadlessSetup setup;
  setup.keys = keys;
  return RunHeadless(folder, setup);
}

// The 1992 text a team record carries in its first eight bytes.
void StoreSeasonText(const SeasonFolder& folder, TeamIndex team, const std::string& text) {
  std::vector<std::uint8_t> bytes = folder.Bytes(kSeasonFileName);
  std::string padded = text;
  padded.resize(8, ' ');
  std::copy(padded.begin(), padded.end(), bytes.begin() + (team - 1) * 32);
  folder.WriteBytes(kSeasonFileName, bytes);
}

// The screen rows as printed (as code-page bytes, one a column): the page
// opens with 18 lines (blank lines and the asterisk rules) before the 25 rows
// of the screen.
std::vector<std::string> PrintedScreenRows(const std::string& printed) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = printed.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(ToCp437(printed.substr(start, end - start)));
  if (lines.size() < 18 + 25) return {};
  return {lines.begin() + 18, lines.begin() + 18 + 25};
}

class SpreadChartTest : public ::testing::Test {
 protected:
  SeasonFolder folder_;
};

TEST_F(SpreadChartTest, ShowsTheBuiltInRecordsAndEachTeamsTextFromTheFile) {
  StoreSeasonText(folder_, 6, "9-7-0");          // Atlanta, NFC row 1
  StoreSeasonText(folder_, 2, "10-6-0");         // Chicago, row 2
  StoreSeasonText(folder_, 17, " -  -");         // Dallas, row 3
  StoreSeasonText(folder_, 12, "");              // Detroit, row 4
  StoreSeasonText(folder_, 16, "9-10-0");        // Green Bay, row 5
  StoreSeasonText(folder_, 22, "\xC3\xA9-7-0");  // Minnesota, row 7: code-page bytes
  HeadlessResult chart = RunSss(folder_, kToChart);
  EXPECT_EQ(chart.Text(1, 28, 26), "│  Teams vs. The Spread  │");
  EXPECT_EQ(chart.Text(3, 39, 3), "NFC");
  EXPECT_EQ(chart.Text(5, 19, 45), "Team          1989     1990     1991     1992");
  EXPECT_EQ(chart.Text(7, 17, 48), "Atlanta        5-10-1    7-9-0    9-7-0    9-7-0");
  EXPECT_EQ(chart.Text(8, 59, 6), "10-6-0");
  EXPECT_EQ(chart.Text(9, 59, 6), " -  - ");
  EXPECT_EQ(chart.Text(10, 59, 6), "      ");
  EXPECT_EQ(chart.Text(11, 59, 6), "9-10-0");
  EXPECT_EQ(chart.Text(13, 59, 6), "├⌐-7-0");
  EXPECT_EQ(chart.Text(20, 17, 48), "Washington      6-9-1    8-8-0   11-5-0         ");
  EXPECT_EQ(chart.Attr(7, 17), 23);
  EXPECT_EQ(chart.Text(25, 22, 13), " ◄─┘  For AFC");
}

TEST_F(SpreadChartTest, EnterSwitchesBetweenTheConferences) {
  HeadlessResult afc = RunSss(folder_, kToChart + "<Enter>");
  EXPECT_EQ(afc.Text(3, 39, 3), "AFC");
  EXPECT_EQ(afc.Text(7, 17, 42), "Buffalo         8-8-0   10-5-1    9-7-0   ");
  EXPECT_EQ(afc.Text(20, 17, 42), "Seattle        6-10-0   10-6-0    9-5-2   ");
  EXPECT_EQ(afc.Text(25, 32, 3), "NFC");
  HeadlessResult nfc = RunSss(folder_, kToChart + "<Enter><Enter>");
  EXPECT_EQ(nfc.Text(3, 39, 3), "NFC");
  EXPECT_EQ(nfc.Text(7, 17, 7), "Atlanta");
  for (const char* click : {"<Click 25 23>", "<RClick 25 26>"}) {
    HeadlessResult clicked = RunSss(folder_, kToChart + click);
    EXPECT_EQ(clicked.Text(3, 39, 3), "AFC") << click;
  }
}

TEST_F(SpreadChartTest, LeavesToTheDataSectionMenuOrQuits) {
  for (const char* leave : {"C", "c", "<Esc>", "<Click 25 55>"}) {
    HeadlessResult result = RunSss(folder_, kToChart + leave);
    EXPECT_TRUE(result.ScreenContains("Data   Section")) << leave;
  }
  HeadlessResult wrong = RunSss(folder_, kToChart + "x");
  EXPECT_EQ(ErrorSounds(wrong), 1);
  // Keys after the quit are never read.
  for (const char* leave : {"<F10>C", "<Click 25 73>C"}) {
    HeadlessResult quit = RunSss(folder_, kToChart + leave);
    EXPECT_EQ(quit.exit_code, 0) << leave;
    EXPECT_EQ(quit.Attr(25, 72), 31) << "F10 lights up as it is taken: " << leave;
    EXPECT_FALSE(quit.ScreenContains("Data   Section")) << leave;
  }
  HeadlessResult intro_esc = RunSss(folder_, kToDataMenu + "<F2><Esc>");
  EXPECT_TRUE(intro_esc.ScreenContains("Data   Section"));
}

TEST_F(SpreadChartTest, PrintsThePageWithoutItsBottomRows) {
  StoreSeasonText(folder_, 6, "9-7-0");
  HeadlessResult result = RunSss(folder_, kToChart + "P");
  std::vector<std::string> rows = PrintedScreenRows(result.printed);
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_NE(rows[0].find("Teams vs. The Spread"), std::string::npos);
  EXPECT_EQ(rows[6].substr(16, 48), "Atlanta        5-10-1    7-9-0    9-7-0    9-7-0");
  EXPECT_EQ(rows[23], std::string(80, ' '));
  EXPECT_EQ(rows[24], std::string(80, ' '));
  EXPECT_NE(result.printed.find('\f'), std::string::npos);
  EXPECT_EQ(result.Text(25, 37, 16), " P  Print Chart ") << "the bottom row comes back";
}

// Gone, or a zombie for the system to reap, within a few seconds.
bool EndsSoon(pid_t pid) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string fields;
    if (!std::getline(stat, fields) || fields.substr(fields.rfind(')') + 2, 1) == "Z") return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// F10 while a slow job prints the page: the run ends without waiting out
// the job's 30 seconds, and the job ends with it, what it started included.
// The F10 may end the job before its shell has started the child (a loaded
// machine): the run is made again until the child was there to be ended,
// and whatever any run's job started must end with it.
TEST_F(SpreadChartTest, QuittingWhileAPagePrintsEndsTheJob) {
  const std::string pids = (folder_.Path() / "pids").string();
  HeadlessSetup setup;
  setup.keys = kToChart + "P<F10>";
  setup.extra_options = {"--print-command", "sh -c 'echo $$ > " + pids +
                                                "; sleep 303 & echo $! >> " + pids +
                                                "; cat >/dev/null; sleep 302'"};
  int count = 0;
  for (int run = 0; run < 20 && count < 2; ++run) {
    std::filesystem::remove(pids);
    const auto started = std::chrono::steady_clock::now();
    const HeadlessResult result = RunHeadless(folder_, setup);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20))
        << "the job's patience was waited out";
    EXPECT_EQ(result.exit_code, 0) << result.standard_error;
    std::ifstream in(pids);
    count = 0;
    for (pid_t pid; in >> pid; ++count)
      EXPECT_TRUE(EndsSoon(pid)) << "process " << pid << " of the job outlived the run";
  }
  EXPECT_EQ(count, 2) << "the job never started its child before the run ended";
}

// The key caps of a report's bottom row are blinking black on light grey
// (console colours 16 or 0 on 15), their labels white on black.
struct BottomRowCase {
  std::string keys;
  std::vector<std::pair<int, int>> caps;  // first and last column of each cap
};

class ReportBottomRowTest : public ::testing::TestWithParam<BottomRowCase> {};

TEST_P(ReportBottomRowTest, KeyCapsBlinkOverLightGrey) {
  SeasonFolder folder;
  HeadlessResult result = RunSss(folder, GetParam().keys);
  int column = 1;
  for (auto [first, last] : GetParam().caps) {
    for (; column < first; ++column) EXPECT_NE(result.Attr(25, column), 240) << column;
    for (; column <= last; ++column) EXPECT_EQ(result.Attr(25, column), 240) << column;
    EXPECT_EQ(result.Attr(25, column), 15) << "the label after column " << last;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Reports, ReportBottomRowTest,
    ::testing::Values(BottomRowCase{kToChart, {{22, 26}, {37, 39}, {54, 56}, {72, 74}}},
                      BottomRowCase{kToSchedules + "Q", {{10, 12}, {34, 36}, {54, 56}, {72, 74}}}));

class TeamSchedulesTest : public ::testing::Test {
 protected:
  SeasonFolder folder_;
};

TEST_F(TeamSchedulesTest, TheTeamChoiceScreenOffersEveryTeam) {
  HeadlessResult result = RunSss(folder_, kToSchedules);
  EXPECT_EQ(result.Text(2, 19, 39), " * *  T E A M   S C H E D U L E S  * * ");
  EXPECT_EQ(result.Text(6, 6, 17), " A  San Francisco");
  EXPECT_EQ(result.Text(20, 6, 12), "F10 Exit SSS");
  EXPECT_EQ(result.Text(23, 17, 44), "Press The Corresponding Key To Choose A Team");
}

TEST_F(TeamSchedulesTest, ShowsDatesByesMondayGamesAndHomeTeamsInCapitals) {
  HeadlessResult dallas = RunSss(folder_, kToSchedules + "q");
  EXPECT_EQ(dallas.Text(1, 24, 31), "│  Dallas 1992 Team Schedule  │");
  EXPECT_EQ(dallas.Text(3, 17, 48), "Date       Visitor     Score   Home Team   Score");
  // Week 1: the week's last game, on the Monday.
  EXPECT_EQ(dallas.Text(5, 15, 9), "09/07/92m");
  EXPECT_EQ(dallas.Attr(5, 23), 31);
  EXPECT_EQ(dallas.Text(5, 26, 10), "Washington");
  EXPECT_EQ(dallas.Attr(5, 26), 23);
  EXPECT_EQ(dallas.Text(5, 47, 6), "DALLAS");
  EXPECT_EQ(dallas.Attr(5, 47), 31) << "the chosen team at home stands out";
  // Week 2: a Sunday game away.
  EXPECT_EQ(dallas.Text(6, 15, 9), "09/13/92 ");
  EXPECT_EQ(dallas.Text(6, 26, 6), "Dallas");
  EXPECT_EQ(dallas.Attr(6, 26), 31);
  EXPECT_EQ(dallas.Text(6, 47, 7), "NY GNTS");
  EXPECT_EQ(dallas.Attr(6, 47), 23);
  // Week 4: the bye.
  EXPECT_EQ(dallas.Text(8, 15, 36), "09/27/92         ***  Open Week  ***");
  EXPECT_EQ(dallas.Text(21, 15, 8), "12/27/92");
  // A date takes the colour the week before left: white after a home game,
  // and still white after the open week that follows one.
  for (auto [row, attr] : {std::pair{5, 23}, {6, 31}, {7, 23}, {8, 31}, {9, 31}, {10, 23}})
    EXPECT_EQ(dallas.Attr(row, 15), attr) << "row " << row;
  EXPECT_EQ(dallas.Attr(8, 32), 31) << "the open week after a home game";
  EXPECT_EQ(dallas.Text(22, 12, 1), "╚");

  HeadlessResult denver = RunSss(folder_, kToSchedules + "D");
  EXPECT_EQ(denver.Text(17, 15, 9), "11/30/92m") << "week 13's Monday";
}

TEST_F(TeamSchedulesTest, NextTeamEscAndTheDigitKeys) {
  HeadlessResult next = RunSss(folder_, kToSchedules + "Q<Enter>1");
  EXPECT_EQ(next.Text(1, 22, 36), "│  New Orleans 1992 Team Schedule  │");
  HeadlessResult by_n = RunSss(folder_, kToSchedules + "QN");
  EXPECT_TRUE(by_n.ScreenContains("Press The Corresponding Key To Choose A Team"));
  HeadlessResult wrong = RunSss(folder_, kToSchedules + "3Q!");
  EXPECT_EQ(ErrorSounds(wrong), 2);
  for (const char* leave : {"<Esc>", "Q<Esc>", "QC", "Q<Click 25 55>"}) {
    HeadlessResult result = RunSss(folder_, kToSchedules + leave);
    EXPECT_TRUE(result.ScreenContains("Data   Section")) << leave;
  }
}

TEST_F(TeamSchedulesTest, ClicksChooseTeamsAndQuit) {
  HeadlessResult clicked = RunSss(folder_, kToSchedules + "<Click 6 25>");
  EXPECT_TRUE(clicked.ScreenContains("Chicago 1992 Team Schedule"));
  // Keys after the quit are never read.
  for (const char* quit : {"<Click 20 7>Q", "<F10>Q"}) {
    HeadlessResult result = RunSss(folder_, kToSchedules + quit);
    EXPECT_EQ(result.exit_code, 0) << quit;
    EXPECT_FALSE(result.ScreenContains("1992 Team Schedule")) << quit;
  }
  for (const char* quit : {"Q<Click 25 73>N", "Q<F10>N"}) {
    HeadlessResult result = RunSss(folder_, kToSchedules + quit);
    EXPECT_EQ(result.exit_code, 0) << quit;
    EXPECT_TRUE(result.ScreenContains("Dallas 1992 Team Schedule")) << quit;
    EXPECT_EQ(result.Attr(25, 72), 31) << quit;
  }
}

TEST_F(TeamSchedulesTest, PrintsTheScheduleWithoutItsBottomRows) {
  HeadlessResult result = RunSss(folder_, kToSchedules + "QP");
  std::vector<std::string> rows = PrintedScreenRows(result.printed);
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[7].substr(14, 36), "09/27/92         ***  Open Week  ***");
  EXPECT_EQ(rows[23], std::string(80, ' '));
  EXPECT_EQ(rows[24], std::string(80, ' '));
  EXPECT_EQ(result.Text(25, 10, 23), " N  Next Team Schedule ");
}

}  // namespace
}  // namespace sss::testing
