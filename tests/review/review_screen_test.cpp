// The review screen's colours and the prompts' buttons: the game half as it
// opens, the next-choice prompt and what "N" clears, printing and a printer
// given up on, and the buttons of the confirmation and the prompts.
#include <string>

#include "tests/review/review_fixture.h"

namespace sss::testing {
namespace {

// Week 5 reviewed in week 6: a bet that pushes 13-10 at -3, then a pick.
WeekSetup PushThenPickWeek() {
  WeekSetup week;
  week.week = 5;
  // Play code 2 bets on the home side without a pick: at -3, 13-10 comes to 13 - 3 - 10 = 0,
  // neither won nor lost. Play code 7 is a pick on the visitor with no stake, so a second game is
  // still open after the first is settled.
  week.games = {{17, 7, -3, 100, 2}, {1, 2, 3.5f, 0, 7}};
  return week;
}

// Rows and columns count from 1 on the 25 by 80 text screen. The attribute's high digit is the
// background and its low digit the ink, so 0x17 is light grey on blue.
struct CellColour {
  int row;
  int column;
  int attr;
  const char* what;
};

TEST(ReviewScreenTest, TheGameHalfOpensInItsColours) {
  SeasonFolder folder;
  StoreWeek(folder, PushThenPickWeek());
  const HeadlessResult result = RunReview(folder, 6, KeysToReview(6, 5));
  // The title's shadow lies one row down and two columns right of its box: the box ends at column
  // 54, the shadow takes 55 and 56, and column 57 must be blue again. The bet and play lines carry
  // 0x15 where they are blank, unlike their text.
  const CellColour cells[] = {
      {2, 27, 0x47, "title box"},
      {3, 28, 0x47, "title"},
      {3, 55, 0x00, "title shadow"},
      {4, 56, 0x00, "title shadow"},
      {5, 29, 0x00, "title shadow"},
      {5, 57, 0x17, "past the shadow"},
      {6, 7, 0x17, "home name box"},
      {7, 9, 0x70, "home name bar"},
      {7, 23, 0x70, "home name bar"},
      {7, 48, 0x70, "visitor name bar"},
      {6, 74, 0x17, "visitor score box"},
      {7, 31, 0x17, "home score"},
      {7, 38, 0x17, "versus"},
      {2, 6, 0x17, "week label"},
      {2, 13, 0x1F, "week number"},
      {2, 71, 0x1F, "game number"},
      {13, 6, 0x17, "vigorish label"},
      {13, 11, 0x1F, "vigorish"},
      {13, 14, 0x17, "per cent sign"},
      {13, 36, 0x17, "result bar"},
      {12, 34, 0x17, "result box"},
      {10, 13, 0x17, "bet line"},
      {10, 40, 0x15, "blank bet line"},
      {10, 79, 0x15, "blank play line"},
      {11, 67, 0x4F, "keypad"},
      {15, 20, 0x1F, "games bet"},
      {15, 33, 0x1F, "stake"},
      {14, 17, 0x17, "games bet box"},
  };
  for (const CellColour& cell : cells) {
    // EXPECT lets the loop go on after a mismatch, and the label says which cell it was.
    EXPECT_EQ(result.Attr(cell.row, cell.column), cell.attr) << cell.what;
  }
  EXPECT_EQ(result.Text(3, 55, 2), "  ");
  EXPECT_EQ(result.Text(7, 38, 6), "- VS -");
}

TEST(ReviewScreenTest, NextGameClearsThePromptButKeepsTheTieNote) {
  SeasonFolder folder;
  StoreWeek(folder, PushThenPickWeek());
  const std::string settled = KeysToReview(6, 5) + Scores(13, 10);
  const HeadlessResult prompt = RunReview(folder, 6, settled);
  EXPECT_EQ(prompt.Text(23, 26, 28), "Please enter your choice  N ");
  EXPECT_EQ(prompt.Attr(23, 26), 0x1F);
  // Column 51 is the blank before the N, so the highlight with the blink bit (0xF0) has to cover
  // the padding as well as the letter.
  EXPECT_EQ(prompt.Attr(23, 51), 0xF0);
  EXPECT_EQ(prompt.Text(25, 32, 44), " Tab  $ Statistics   N  Next Game  F10 Quit ");
  EXPECT_EQ(prompt.Attr(25, 32), 0x70);
  EXPECT_EQ(prompt.Attr(25, 37), 0x17);
  EXPECT_EQ(prompt.Attr(25, 52), 0x70);
  EXPECT_EQ(prompt.Attr(25, 67), 0x70);
  EXPECT_EQ(prompt.Text(13, 36, 9), "   Tie   ");

  // A second folder is needed because the first run already stored game 1 as tied; rerun there,
  // the review would open at game 2.
  SeasonFolder again;
  StoreWeek(again, PushThenPickWeek());
  const HeadlessResult next = RunReview(again, 6, settled + "N");
  EXPECT_EQ(next.Text(23, 26, 49), std::string(49, ' '));
  EXPECT_EQ(next.Text(25, 26, 49), std::string(49, ' '));
  // Blanks alone don't prove the prompt is gone: a leftover 0xF0 would still show as a blinking
  // bar, so the colours are checked too.
  EXPECT_EQ(next.Attr(23, 51), 0x17);
  EXPECT_EQ(next.Attr(25, 32), 0x17);
  EXPECT_EQ(next.Text(13, 36, 9), "▒▒▒▒▒▒▒▒▒");
  // The tie note counts for the week and not for the game shown, so it outlives the result bar's
  // text.
  EXPECT_EQ(next.Text(24, 4, 15), "* Plus 1 Tie(s)");
  EXPECT_EQ(next.Text(2, 64, 8), "Game # 2");
}

// The week's only game settled, then on past the reviewed slots to the end
// of the week.
std::string EndOfWeekKeys() { return KeysToReview(6, 5) + Scores(20, 10) + "N"; }

TEST(ReviewScreenTest, PrintingBlanksItsMessageAndRedrawsTheChoices) {
  SeasonFolder folder;
  WeekSetup week;
  week.games = {{17, 7, -3, 100, 5}};
  StoreWeek(folder, week);
  // The lower-case p must work like the capital.
  const HeadlessResult result = RunReview(folder, 6, EndOfWeekKeys() + "p");
  EXPECT_NE(result.printed.find("Player Last Week % : 100.0 %"), std::string::npos);
  EXPECT_EQ(result.Text(22, 47, 27), std::string(27, ' '));
  for (int column = 47; column <= 73; ++column) EXPECT_EQ(result.Attr(22, column), 0x17) << column;
  EXPECT_EQ(result.Text(23, 41, 3), " P ");
  EXPECT_EQ(result.Attr(23, 42), 0xF0);
}

TEST(ReviewScreenTest, APrinterGivenUpOnPrintsNothing) {
  SeasonFolder folder;
  WeekSetup week;
  week.games = {{17, 7, -3, 100, 5}};
  StoreWeek(folder, week);
  // The run is set up by hand because RunReview has no way to pass extra options.
  HeadlessSetup setup;
  setup.keys = EndOfWeekKeys() + "P<Esc>";
  setup.date = SundayOfWeek(6);
  setup.extra_options = {"--printer-ready", "never"};
  const HeadlessResult result = RunHeadless(folder, setup);
  EXPECT_EQ(result.printed, "");
  EXPECT_EQ(result.Text(23, 16, 28), "Please enter your choice  P ");
  EXPECT_EQ(result.Attr(23, 42), 0xF0);
  EXPECT_EQ(result.Text(25, 21, 10), " P  Print ");
  EXPECT_FALSE(result.ScreenContains("Printer Not Ready"));
}

// C at "Scores Correct ?" (Yes, then the choice between games) is --replay's
// alone: without it the bottom row stays blank and C is refused.
TEST(ReviewScreenTest, TheConfirmationHasNoChoiceKeyWithoutReplay) {
  SeasonFolder folder;
  StoreWeek(folder, PushThenPickWeek());
  // Scores() would add the "Y" that answers the question, so the two scores are spelled out here.
  const HeadlessResult result = RunReview(folder, 6, KeysToReview(6, 5) + "13<Enter>10<Enter>C");
  EXPECT_EQ(ErrorSounds(result), 1);
  EXPECT_EQ(result.Text(14, 25, 16), "Scores Correct ?");
  EXPECT_EQ(result.Text(25, 1, 80), std::string(80, ' '));
}

TEST(ReviewMouseTest, ConfirmationButtonsAnswerNoAndSkip) {
  SeasonFolder folder;
  StoreWeek(folder, PushThenPickWeek());
  const std::string typed = KeysToReview(6, 5) + "21<Enter>14<Enter>";
  // The answers start at column 44 as Yes/No/Skip, which puts column 49 on the o of No and column
  // 54 on the p of Skip. Clicks on letters other than the initials must count.
  const HeadlessResult no = RunReview(folder, 6, typed + "<Click 14 49>");
  EXPECT_EQ(no.Text(7, 31, 2), "0 ");
  EXPECT_EQ(no.Text(11, 67, 13), "╔═══╤═══╤═══╗");
  EXPECT_EQ(no.Text(2, 64, 8), "Game # 1");

  // The same folder serves again, since answering No stores nothing and game 1 is still open.
  const HeadlessResult skip = RunReview(folder, 6, typed + "<Click 14 54>");
  EXPECT_EQ(skip.Text(2, 64, 8), "Game # 2");
  EXPECT_EQ(SeasonFile(folder.Path()).ReadStoredGame(1).mark, "N   ");
}

TEST(ReviewMouseTest, QuitButtonAtTheNextChoiceKeepsTheSettledGame) {
  SeasonFolder folder;
  StoreWeek(folder, PushThenPickWeek());
  const HeadlessResult result =
      RunReview(folder, 6, KeysToReview(6, 5) + Scores(13, 10) + "<Click 25 68>");
  EXPECT_EQ(result.exit_code, 0);
  SeasonFile file(folder.Path());
  // The mark is written when the scores are confirmed, before any next choice, so quitting at the
  // prompt can't lose it.
  EXPECT_EQ(file.ReadStoredGame(1).mark, "T   ");
  EXPECT_EQ(file.ReadStoredGame(2).mark, "N   ");
}

TEST(ReviewMouseTest, MainMenuPlaceIsDeadWhenNotOffered) {
  SeasonFolder folder;
  WeekSetup week;
  week.week = 6;
  week.games = {{17, 7, -3, 100, 5}};
  StoreWeek(folder, week);
  const HeadlessResult result =
      RunReview(folder, 6, KeysToReview(6, 6) + Scores(20, 10) + "N<Click 25 53>");
  EXPECT_EQ(ErrorSounds(result), 0);
  EXPECT_EQ(result.Text(23, 16, 28), "Please enter your choice  P ");
  EXPECT_EQ(result.Text(25, 52, 14), std::string(14, ' '));
}

}  // namespace
}  // namespace sss::testing
