// The date and week entry end to end: proposals, typing, the table's lines,
// the week keypad and the confirmation.
#include "tests/shell/shell_fixture.h"

namespace sss::testing {
namespace {

struct ProposalCase {
  std::string date;
  std::string proposal;
  int first_table_week;
};

class ProposalTest : public ::testing::TestWithParam<ProposalCase> {};

TEST_P(ProposalTest, ProposesTheWeekOfTheDay) {
  SeasonFolder folder;
  const ProposalCase& c = GetParam();
  const HeadlessResult result = RunSss(folder, "", c.date);
  EXPECT_EQ(result.Text(6, 24, 32), "Please Enter This Sunday's Date ");
  EXPECT_EQ(result.Text(9, 36, 8), c.proposal);
  EXPECT_EQ(result.Text(8, 32, 16), "┌──────────────┐");
  EXPECT_EQ(result.Text(6, 63, 17), "╔════╤══════════╗");
  EXPECT_EQ(result.Text(7, 63, 17), "║ WK#│   Date   ║");
  const std::string week = std::to_string(c.first_table_week);
  const std::string first_line = "║" + std::string(week.size() == 1 ? 2 : 1, ' ') + week + " ";
  EXPECT_EQ(result.Text(9, 63, 5), first_line);
  EXPECT_EQ(result.Text(16, 63, 17), "╚════╧══════════╝");
  EXPECT_EQ(result.Attr(9, 70), 0x47);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, ProposalTest,
    ::testing::Values(ProposalCase{"1992-09-06", "09/06/92", 1},  // a week's own date
                      ProposalCase{"1992-09-07", "09/06/92", 1},  // the day after it
                      ProposalCase{"1992-09-08", "09/13/92", 1},
                      ProposalCase{"1992-05-25", "09/06/92", 1},
                      ProposalCase{"1992-10-31", "11/01/92", 8},
                      ProposalCase{"1993-01-18", "01/17/93", 18},  // the day after week 20
                      // After the season a fresh one starts at week 1.
                      ProposalCase{"1993-02-01", "09/06/92", 1},
                      ProposalCase{"2026-12-20", "09/06/92", 1}));

TEST(DateEntryTest, WeekTableLinesShowWeekAndDate) {
  SeasonFolder folder;
  const HeadlessResult result = RunSss(folder, "", "1992-11-08");
  EXPECT_EQ(result.Text(9, 63, 17), "║  9 │ 11/01/92 ║");
  EXPECT_EQ(result.Text(10, 63, 17), "╟────┼──────────╢");
  EXPECT_EQ(result.Text(11, 63, 17), "║ 10 │ 11/08/92 ║");
  EXPECT_EQ(result.Text(15, 63, 17), "║ 12 │ 11/22/92 ║");
}

TEST(DateEntryTest, TypingFillsTheDateAroundTheSlashes) {
  SeasonFolder folder;
  const HeadlessResult typed = RunSss(folder, "1004927");
  EXPECT_EQ(typed.Text(9, 36, 8), "10/04/92");
  EXPECT_EQ(ErrorSounds(typed), 1);  // the seventh digit

  const HeadlessResult confirmed = RunSss(folder, "100492<Enter><Enter>");
  EXPECT_EQ(confirmed.Text(12, 32, 13), "Week #  │  2 ");
  EXPECT_EQ(confirmed.Text(15, 19, 42), "The Correct Date & Week Are VERY Important");
  EXPECT_EQ(confirmed.Text(16, 23, 34), "Are 10/04/92 & Week # 2  Correct ?");
}

TEST(DateEntryTest, BackspacePutsTheProposalBack) {
  SeasonFolder folder;
  const HeadlessResult result = RunSss(folder, "12<BS>");
  EXPECT_EQ(result.Text(9, 36, 8), "19/13/92");
  const HeadlessResult at_start = RunSss(folder, "<Left>");
  EXPECT_EQ(ErrorSounds(at_start), 1);
}

TEST(DateEntryTest, ArrowsSkipTheSlashes) {
  SeasonFolder folder;
  // Right twice lands past the first "/" on the day's first digit.
  const HeadlessResult result = RunSss(folder, "<Right><Right>2");
  EXPECT_EQ(result.Text(9, 36, 8), "09/23/92");
  const HeadlessResult past_end = RunSss(folder, "<Right><Right><Right><Right><Right><Right>");
  EXPECT_EQ(ErrorSounds(past_end), 1);
}

// Where the next digit lands after each editing key (proposal 09/13/92).
TEST(DateEntryTest, EditingKeysLeaveTheCursorOnTheRightCell) {
  struct Case {
    std::string keys;
    std::string field;
    int error_sounds;
  };
  for (const Case& c : {
           Case{"1<Left>5", "59/13/92", 0},
           Case{"12<Left>5", "15/13/92", 0},            // back over the "/"
           Case{"123456<Left>7", "12/34/57", 0},        // from the end to column 43
           Case{"123456<BS><BS><BS>9", "12/39/92", 0},  // each step puts the proposal back
           Case{"<Right><Right><Right><Right><Right><Right><Right>1", "09/13/91", 2},
           Case{"1234567<BS>8", "12/34/58", 1},
       }) {
    SeasonFolder folder;
    const HeadlessResult result = RunSss(folder, c.keys);
    EXPECT_EQ(result.Text(9, 36, 8), c.field) << c.keys;
    EXPECT_EQ(ErrorSounds(result), c.error_sounds) << c.keys;
  }
}

TEST(DateEntryTest, ClickedTableLineTakesItsDateAndWeek) {
  SeasonFolder folder;
  const HeadlessResult result = RunSss(folder, "<Click 13 70>");
  EXPECT_EQ(result.Text(9, 36, 8), "09/20/92");
  EXPECT_EQ(result.Text(12, 42, 3), " 3 ");
  EXPECT_EQ(result.Text(16, 23, 34), "Are 09/20/92 & Week # 3  Correct ?");
}

TEST(DateEntryTest, PressOffTheTableTakesTheWeekFromThePointersRow) {
  SeasonFolder folder;
  // Pressed on the date field's row, the pointer stays on the first line's
  // row: its week (s - 1 = 1) is taken without the keypad.
  const HeadlessResult field_row = RunSss(folder, "<Click 9 40>4<Enter>");
  EXPECT_EQ(field_row.Text(9, 36, 8), "49/13/92");
  EXPECT_EQ(field_row.Text(12, 42, 3), " 1 ");
  EXPECT_EQ(field_row.Text(16, 23, 34), "Are 49/13/92 & Week # 1  Correct ?");

  // Off every line the week stays unset: 0 on the week line, the date's
  // week in the question.
  const HeadlessResult elsewhere = RunSss(folder, "<Click 20 10><Enter>");
  EXPECT_EQ(elsewhere.Text(12, 32, 13), "Week #  │  0 ");
  EXPECT_EQ(elsewhere.Text(16, 23, 34), "Are 09/13/92 & Week # 2  Correct ?");
  const HeadlessResult confirmed = RunSss(folder, "<Click 20 10><Enter><Enter>");
  EXPECT_TRUE(confirmed.ScreenContains(" Enter Vigorish % :"));
}

TEST(DateEntryTest, WeekAboveTwentyTwoIsRefused) {
  SeasonFolder folder;
  const HeadlessResult result = RunSss(folder, "<Enter>23<Enter>5<Enter>");
  EXPECT_EQ(ErrorSounds(result), 1);
  EXPECT_EQ(result.Text(16, 23, 34), "Are 09/13/92 & Week # 5  Correct ?");
}

TEST(DateEntryTest, WeekZeroMeansTheDatesWeek) {
  SeasonFolder folder;
  const HeadlessResult result = RunSss(folder, "<Enter>0<Enter>");
  EXPECT_EQ(result.Text(16, 23, 34), "Are 09/13/92 & Week # 2  Correct ?");
}

TEST(DateEntryTest, NoReopensTheEntryWithTheProposal) {
  SeasonFolder folder;
  const HeadlessResult result = RunSss(folder, "1004<Enter>7<Enter><Down><Enter>");
  EXPECT_EQ(result.Text(9, 36, 8), "09/13/92");
  EXPECT_EQ(result.Text(15, 19, 42), std::string(42, ' '));
  EXPECT_EQ(result.Text(12, 32, 16), std::string(16, ' '));
  EXPECT_EQ(result.Text(9, 63, 17), "║  1 │ 09/06/92 ║");

  const HeadlessResult again = RunSss(folder, "1004<Enter>7<Enter><Down><Enter><Enter><Enter>");
  EXPECT_EQ(again.Text(16, 23, 34), "Are 09/13/92 & Week # 2  Correct ?");
}

// Long after the season (a replay today) the week after the last one run is
// proposed, with its date, and the table follows it; the week after the
// final has no date to propose, and the question names the date taken for
// it, today's.
TEST(ReplayDateEntryTest, ProposesTheWeekAfterTheLastRun) {
  struct Case {
    int last_run_week;  // 0: a fresh season
    std::string proposal;
    int first_table_week;
    std::string question;
  };
  for (const Case& c : {
           Case{0, "09/06/92", 1, "Are 09/06/92 & Week # 1  Correct ?"},
           Case{5, "10/11/92", 5, "Are 10/11/92 & Week # 6  Correct ?"},
           Case{20, "01/31/93", 18, "Are 01/31/93 & Week # 21  Correct ?"},
           Case{21, "MM/DD/YY", 18, "Are 12/20/26 & Week # 22  Correct ?"},
       }) {
    SeasonFolder folder;
    if (c.last_run_week != 0) StoreWeek(folder, c.last_run_week, 0, 0);
    const HeadlessResult result = RunSss(folder, "<Enter><Enter>", "2026-12-20");
    EXPECT_EQ(result.Text(9, 36, 8), c.proposal) << c.last_run_week;
    const std::string week = std::to_string(c.first_table_week);
    EXPECT_EQ(result.Text(9, 63, 5), "║" + std::string(week.size() == 1 ? 2 : 1, ' ') + week + " ")
        << c.last_run_week;
    EXPECT_EQ(result.Text(16, 23, static_cast<int>(c.question.size())), c.question)
        << c.last_run_week;
  }
}

TEST(ReplayDateEntryTest, ProposedWeekIsTheWeekPlayed) {
  SeasonFolder folder;
  StoreWeek(folder, 5, 0, 3);
  const HeadlessResult menu = RunSss(folder, kToMainMenu, "2026-12-20");
  EXPECT_EQ(menu.Text(4, 31, 25), "      Data Section       ");
  // Week 5 is reviewed in week 6, the week after it: no warning of an older week.
  const HeadlessResult review = RunSss(folder, kToMainMenu + "<F4><Enter>", "2026-12-20");
  EXPECT_FALSE(review.ScreenContains("WARNING:"));
}

// In a replay the typed date is the only "today": Enter alone at the week
// prompt takes that date's week.
TEST(ReplayDateEntryTest, TypedDateProposesItsOwnWeek) {
  struct Case {
    std::string typed;
    std::string question;
  };
  for (const Case& c : {
           Case{"092092", "Are 09/20/92 & Week # 3  Correct ?"},  // a week's own date
           Case{"092192", "Are 09/21/92 & Week # 3  Correct ?"},  // the day after it
           Case{"092292", "Are 09/22/92 & Week # 4  Correct ?"},
           Case{"020193", "Are 02/01/93 & Week # 22  Correct ?"},  // after the final
           Case{"023092", "Are 02/30/92 & Week # 1  Correct ?"},   // no such day
           Case{"12", "Are 12/06/92 & Week # 14  Correct ?"},      // over the proposal
       }) {
    SeasonFolder folder;
    const HeadlessResult result = RunSss(folder, c.typed + "<Enter><Enter>", "2026-12-20");
    EXPECT_EQ(result.Text(16, 23, static_cast<int>(c.question.size())), c.question) << c.typed;
  }
}

TEST(ReplayDateEntryTest, NoGoesBackToTheProposalsWeek) {
  SeasonFolder folder;
  const HeadlessResult result =
      RunSss(folder, "092292<Enter><Enter><Down><Enter><Enter><Enter>", "2026-12-20");
  EXPECT_EQ(result.Text(16, 23, 34), "Are 09/06/92 & Week # 1  Correct ?");
}

// Inside the season a typed date leaves the week of the system date.
TEST(DateEntryTest, InsideTheSeasonTheTypedDateLeavesTheWeek) {
  SeasonFolder folder;
  const HeadlessResult result = RunSss(folder, "102592<Enter><Enter>", "1993-01-31");
  EXPECT_EQ(result.Text(16, 23, 35), "Are 10/25/92 & Week # 21  Correct ?");
}

}  // namespace
}  // namespace sss::testing
