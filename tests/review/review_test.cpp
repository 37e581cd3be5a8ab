// The week in review end to end: from start-up through the main menu into
// the review, scores typed or clicked, the screen and FOOTBALL.DAT after.
#include <string>

#include "tests/review/review_fixture.h"

namespace sss::testing {
namespace {

// Team numbers as the stored games and the team records use them. The screen shows the home side's
// name in capitals and the visitor's in mixed case, so the expected texts differ for the same
// team.
constexpr int kDallas = 17, kNyGiants = 7, kSanFrancisco = 1, kChicago = 2;
constexpr int kIndianapolis = 3, kDenver = 4;

// Week 5, reviewed in week 6: a bet on each of three games, two won.
WeekSetup ThreeBetsWeek() {
  WeekSetup week;
  week.week = 5;
  week.vigorish = 0.1f;
  week.view = 1;
  week.games = {
      {kDallas, kNyGiants, -3, 100, 5},        // home covers 20-10: " We Won !"
      {kSanFrancisco, kChicago, 3.5f, 50, 9},  // the visitor's 3.5: 20-17 covers for it
      {kIndianapolis, kDenver, 0, 100, 2},     // 10-14 loses: 110 at 10%
  };
  return week;
}

// Each "N" leaves the prompt after a settled game. The last one moves past the slots stored as
// reviewed and brings up the end of the week.
const std::string kThreeBetsScores =
    Scores(20, 10) + "N" + Scores(20, 17) + "N" + Scores(10, 14) + "N";

TEST(ReviewTest, ThreeBetsTwoWonSettleAndCompleteTheWeek) {
  SeasonFolder folder;
  StoreWeek(folder, ThreeBetsWeek());
  {
    SeasonFile file(folder.Path());
    file.WriteTeamReview(kDallas, 0, 0, "9-6-0");  // Dallas's record so far
    file.Commit();
  }
  // Read after the record was seeded, so the later comparisons measure what the review adds and
  // don't depend on what the seeding wrote.
  const TeamStats dallas_before = SeasonFile(folder.Path()).ReadTeamRecord(kDallas);
  const HeadlessResult result = RunReview(folder, 6, KeysToReview(6, 5) + kThreeBetsScores);

  EXPECT_EQ(result.Text(2, 6, 9), "Week # 5 ");
  EXPECT_EQ(result.Text(13, 6, 9), "Vig: 10 %");
  // "N" after the last stored game brought the bar back.
  EXPECT_EQ(result.Text(13, 36, 9), "▒▒▒▒▒▒▒▒▒");
  EXPECT_EQ(result.Text(7, 10, 12), "INDIANAPOLIS");
  EXPECT_EQ(result.Text(7, 52, 6), "Denver");
  EXPECT_EQ(result.Text(10, 13, 31), "$ 100 on INDIANAPOLIS  Pick 'em");
  EXPECT_EQ(result.Text(10, 53, 4), "None");
  EXPECT_EQ(result.Text(15, 6, 32), "Games Bet: │  3 │  Stake: $ 250 ");
  // The count includes the filler slots that StoreWeek marks as reviewed, not just the three games
  // settled here.
  EXPECT_EQ(result.Text(15, 44, 34), "Picks: │  2 │  Games Reviewed:  12");
  EXPECT_EQ(result.Text(17, 6, 35), "# Of Correct Bets: │  2 │ of │  3 │");
  EXPECT_EQ(result.Text(17, 44, 35), "SSS Correct Picks: │  2 │ of │  2 │");
  // Two of three is 66.66..., and the screen cuts it to 66.6 where rounding would give 66.7.
  EXPECT_EQ(result.Text(19, 6, 28), "Player Last Week % :  66.6 %");
  EXPECT_EQ(result.Text(21, 6, 31), "Player Year To Date % :  66.6 %");
  EXPECT_EQ(result.Text(19, 44, 26), "SSS Last Week % :  100.0 %");
  EXPECT_EQ(result.Text(21, 44, 29), "SSS Year To Date % :  100.0 %");
  EXPECT_EQ(result.Attr(19, 30), 0x1F);
  EXPECT_EQ(result.Attr(19, 6), 0x17);
  // An earlier week's completion still offers the main menu.
  EXPECT_EQ(result.Text(25, 21, 60),
            " P  Print   Tab  $ Statistics   M  Main Menu  F10 Quit      ");
  EXPECT_EQ(result.Text(23, 16, 28), "Please enter your choice  P ");
  EXPECT_EQ(result.Attr(23, 42), 0xF0);

  SeasonFile file(folder.Path());
  EXPECT_EQ(file.ReadStoredGame(1).mark, "W   ");
  EXPECT_EQ(file.ReadStoredGame(2).mark, "W   ");
  EXPECT_EQ(file.ReadStoredGame(3).mark, "L   ");
  const WeekTally week = file.ReadWeekTally();
  // Completing the week clears its counters, while the money and the season's figures stay.
  EXPECT_EQ(week.counters, "00000000");
  // The wins pay 100 + 50 and the loss costs 100 plus 10% vigorish: 150 - 110 = 40. The season's
  // money is the same because this is the first week tallied.
  EXPECT_EQ(week.money, 40);
  EXPECT_EQ(week.season_money, 40);
  EXPECT_EQ(week.season_bets_won, 2);
  // The last character is the view, 1 for percentages and 0 for money; the 5 before it is the
  // stored week.
  EXPECT_EQ(week.settings, "1 51");
  const SeasonTally season = file.ReadSeasonTally();
  EXPECT_EQ(season.games_bet, 3);
  EXPECT_EQ(season.picks_won, 2);
  EXPECT_EQ(season.picks, 2);
  const TeamStats dallas = file.ReadTeamRecord(kDallas);
  // Against the spread: Dallas and Chicago (the visitor's 3.5) covered, and
  // Denver (a pick 'em game it won).
  EXPECT_EQ(dallas.AtsRecord, "10-6-0  ");
  EXPECT_EQ(file.ReadTeamRecord(kNyGiants).AtsRecord, "0-1-0   ");
  EXPECT_EQ(file.ReadTeamRecord(kChicago).AtsRecord, "1-0-0   ");
  EXPECT_EQ(file.ReadTeamRecord(kSanFrancisco).AtsRecord, "0-1-0   ");
  EXPECT_EQ(file.ReadTeamRecord(kDenver).AtsRecord, "1-0-0   ");
  EXPECT_EQ(file.ReadTeamRecord(kIndianapolis).AtsRecord, "0-1-0   ");
  EXPECT_EQ(dallas.PointsFor, dallas_before.PointsFor + 20);
  EXPECT_EQ(dallas.PointsAgainst, dallas_before.PointsAgainst + 10);
  // The review adds the score to the points but has no yardage to add, so the other statistics
  // must come through unchanged.
  EXPECT_EQ(dallas.RushingYardsFor, dallas_before.RushingYardsFor);
}

TEST(ReviewTest, MainMenuAfterAnEarlierWeekShowsTheReviewDone) {
  SeasonFolder folder;
  StoreWeek(folder, ThreeBetsWeek());
  const HeadlessResult result = RunReview(folder, 6, KeysToReview(6, 5) + kThreeBetsScores + "M");
  EXPECT_EQ(result.Text(19, 31, 25), "   The Week In Review    ");
  // Attribute 24 is 0x18, dark grey on blue, the look of a menu entry that can't be chosen.
  EXPECT_EQ(result.Attr(19, 34), 24);  // nothing left to review
}

TEST(ReviewTest, SevenOfTenPicksShow70ForTheWeekAndTheSeason) {
  SeasonFolder folder;
  WeekSetup week;
  week.week = 10;
  std::string keys = KeysToReview(10, 10);
  for (int game = 1; game <= 10; ++game) {
    week.games.push_back(
        {static_cast<TeamIndex>(game), static_cast<TeamIndex>(game + 14), -3, 0, 4});
    // At -3 the home side covers with 21-7 (18 against 7) and fails with 7-21, giving seven right
    // picks and then three wrong ones.
    keys += game <= 7 ? Scores(21, 7) : Scores(7, 21);
    keys += "N";
  }
  StoreWeek(folder, week);
  const HeadlessResult result = RunReview(folder, 10, keys);
  EXPECT_EQ(result.Text(17, 44, 35), "SSS Correct Picks: │  7 │ of │ 10 │");
  // Percentages are cut after one decimal, so a quotient a hair under 0.7 would show as 69.9. The
  // label reads "This Week" because the stored week is the current one.
  EXPECT_EQ(result.Text(19, 44, 26), "SSS This Week % :   70.0 %");
  EXPECT_EQ(result.Text(21, 44, 29), "SSS Year To Date % :   70.0 %");
  // The current week, completely reviewed: no way back to the menu.
  EXPECT_EQ(result.Text(25, 21, 60),
            " P  Print   Tab  $ Statistics                 F10 Quit      ");
}

TEST(ReviewTest, CompletedCurrentWeekRefusesM) {
  SeasonFolder folder;
  WeekSetup week;
  week.week = 10;
  week.games = {{kDallas, kNyGiants, -3, 0, 4}};
  StoreWeek(folder, week);
  const HeadlessResult result =
      RunReview(folder, 10, KeysToReview(10, 10) + Scores(21, 7) + "N" + "Mm");
  // One error sound for each key: the capital and the small letter are both refused, and the
  // prompt stays.
  EXPECT_EQ(ErrorSounds(result), 2);
  EXPECT_TRUE(result.ScreenContains("Please enter your choice"));
}

TEST(ReviewTest, AWeekWhoseOnlyBetPushedCountsNoDecidedBet) {
  SeasonFolder folder;
  WeekSetup week;
  week.week = 5;
  week.games = {{kDallas, kNyGiants, -3, 100, 2}};
  StoreWeek(folder, week);
  // The run stops at the prompt without "N", so the figures below are those written on settling
  // the game, before the week is completed.
  const HeadlessResult result = RunReview(folder, 6, KeysToReview(6, 5) + Scores(13, 10));
  EXPECT_EQ(result.Text(13, 36, 9), "   Tie   ");
  EXPECT_EQ(result.Text(17, 6, 35), "# Of Correct Bets: │  0 │ of │  0 │");
  // With the push left out no bet is decided, and the percentage must come out as 0.0 instead of
  // dividing by zero.
  EXPECT_EQ(result.Text(19, 6, 28), "Player Last Week % :   0.0 %");
  EXPECT_EQ(result.Text(16, 41, 1), "*");
  // 0x9F is bright white on blue with the blink bit set; the star blinks while the note it points
  // to is steady.
  EXPECT_EQ(result.Attr(16, 41), 0x9F);
  EXPECT_EQ(result.Text(24, 4, 15), "* Plus 1 Tie(s)");
  EXPECT_EQ(result.Attr(24, 4), 0x1F);
  EXPECT_EQ(result.Text(16, 79, 2), "  ");  // no pick, no pick note

  SeasonFile file(folder.Path());
  EXPECT_EQ(file.ReadStoredGame(1).mark, "T   ");
  EXPECT_EQ(file.ReadTeamRecord(kDallas).AtsRecord, "0-0-1   ");
  EXPECT_EQ(file.ReadTeamRecord(kNyGiants).AtsRecord, "0-0-1   ");
  EXPECT_EQ(file.ReadWeekTally().tied_bets, 1);
  EXPECT_EQ(file.ReadWeekTally().money, 0);
  // The stored count includes the tied bet, though the screen shows 0 of 0. The ties are kept
  // beside it, so 1 bet less 1 tie leaves none decided.
  EXPECT_EQ(file.ReadSeasonTally().games_bet, 1);
  EXPECT_EQ(file.ReadSeasonTally().tied_bets, 1);
}

TEST(ReviewTest, PickPushMarksBothStarsAndTheSecondNote) {
  SeasonFolder folder;
  WeekSetup week;
  // Play code 5 makes one game both a bet and a pick, so a single 13-10 pushes both and brings up
  // both notes. The second game stays open and keeps the week from ending.
  week.games = {{kDallas, kNyGiants, -3, 100, 5}, {kChicago, kDenver, 0, 0, 4}};
  StoreWeek(folder, week);
  const HeadlessResult result = RunReview(folder, 6, KeysToReview(6, 5) + Scores(13, 10));
  EXPECT_EQ(result.Text(16, 41, 1), "*");
  EXPECT_EQ(result.Text(16, 79, 2), "**");
  EXPECT_EQ(result.Text(25, 3, 16), "** Plus 1 Tie(s)");
  EXPECT_EQ(result.Text(17, 44, 35), "SSS Correct Picks: │  0 │ of │  0 │");
}

TEST(ReviewTest, MoneyViewShowsTheLossWithTheVigorish) {
  SeasonFolder folder;
  WeekSetup week = ThreeBetsWeek();
  week.view = 0;
  // Play code 6 bets on the visitor against a pick on the home side. At 20-10 the visitor's 10 + 3
  // = 13 falls short of 20, so the bet costs 110 while the pick is right.
  week.games[0].play_code = 6;  // the bet on the visitor loses while the pick wins
  StoreWeek(folder, week);
  const HeadlessResult result = RunReview(folder, 6, KeysToReview(6, 5) + Scores(20, 10));
  EXPECT_EQ(result.Text(13, 36, 9), "  I Won  ");
  EXPECT_EQ(result.Text(10, 13, 25), "$ 100 on NY Gnts  + 3    ");
  EXPECT_EQ(result.Text(10, 53, 11), "DALLAS  -3 ");
  EXPECT_EQ(result.Text(19, 6, 29), "P/L Last Week:     -$110.00  ");
  EXPECT_EQ(result.Text(21, 6, 21), "P/L YTD:     -$110.00");
  // The Tab button names the view it leads to, not the one shown.
  EXPECT_EQ(result.Text(25, 32, 19), " Tab  % Statistics ");
  EXPECT_EQ(SeasonFile(folder.Path()).ReadStoredGame(1).mark, "L   ");
}

TEST(ReviewTest, TabSwitchesTheViewAndTwiceSwitchesBack) {
  SeasonFolder folder;
  StoreWeek(folder, ThreeBetsWeek());
  const std::string to_prompt = KeysToReview(6, 5) + Scores(20, 10);
  const HeadlessResult once = RunReview(folder, 6, to_prompt + "<Tab>");
  EXPECT_EQ(once.Text(19, 6, 29), "P/L Last Week:     +$100.00  ");
  EXPECT_EQ(once.Text(21, 6, 32), "P/L YTD:     +$100.00           ");
  EXPECT_EQ(once.Text(25, 37, 14), " % Statistics ");
  // Not written before the next write of the tally record.
  EXPECT_EQ(SeasonFile(folder.Path()).ReadWeekTally().settings, "1 51");

  SeasonFolder again;
  StoreWeek(again, ThreeBetsWeek());
  // The second game's settlement writes the tally record again, which shows that two Tabs store
  // the original view.
  const HeadlessResult twice = RunReview(again, 6, to_prompt + "<Tab><Tab>N" + Scores(20, 17));
  EXPECT_EQ(twice.Text(19, 6, 28), "Player Last Week % : 100.0 %");
  EXPECT_EQ(twice.Text(25, 37, 14), " $ Statistics ");
  EXPECT_EQ(SeasonFile(again.Path()).ReadWeekTally().settings, "1 51");

  SeasonFolder saved;
  StoreWeek(saved, ThreeBetsWeek());
  RunReview(saved, 6, to_prompt + "<Tab>N" + Scores(20, 17));
  // One Tab followed by a settled game stores the new view: the last character goes from 1 to 0.
  EXPECT_EQ(SeasonFile(saved.Path()).ReadWeekTally().settings, "1 50");
}

TEST(ReviewTest, NoOrEscAtTheConfirmationAsksForBothScoresAgain) {
  // The loop variable is a std::string so that each literal can be appended to the keys and shown
  // in a failure message.
  for (const std::string no : {"N", "n", "<Esc>"}) {
    SeasonFolder folder;
    StoreWeek(folder, ThreeBetsWeek());
    const HeadlessResult result =
        RunReview(folder, 6, KeysToReview(6, 5) + "21<Enter>14<Enter>" + no);
    // Both scores are back at zero and the keypad is drawn again, so typing restarts with the home
    // score.
    EXPECT_EQ(result.Text(7, 31, 2), "0 ") << no;
    EXPECT_EQ(result.Text(7, 70, 2), "0 ") << no;
    EXPECT_EQ(result.Text(11, 67, 13), "╔═══╤═══╤═══╗") << no;
    EXPECT_FALSE(result.ScreenContains("Scores Correct ?")) << no;
    EXPECT_EQ(SeasonFile(folder.Path()).ReadStoredGame(1).mark, "N   ") << no;
  }
}

TEST(ReviewTest, ConfirmationShowsBrightInitialsAndRefusesOtherKeys) {
  SeasonFolder folder;
  StoreWeek(folder, ThreeBetsWeek());
  const HeadlessResult result = RunReview(folder, 6, KeysToReview(6, 5) + "21<Enter>14<Enter>x");
  EXPECT_EQ(result.Text(14, 25, 31), "Scores Correct ?  (Yes/No/Skip)");
  // The text starts at column 25 and the Y is its twentieth character, hence column 44. Just the
  // initial is bright (0x4F); the next letter has the box's plain 0x47.
  EXPECT_EQ(result.Attr(14, 44), 0x4F);
  EXPECT_EQ(result.Attr(14, 45), 0x47);
  EXPECT_EQ(result.Text(13, 22, 1), "╔");
  EXPECT_EQ(result.Attr(16, 30), 8);  // shadow
  EXPECT_EQ(ErrorSounds(result), 1);
  // The keypad is gone while the question is asked.
  EXPECT_EQ(result.Text(11, 67, 13), "             ");
}

TEST(ReviewTest, SkipLeavesTheGameForALaterVisit) {
  SeasonFolder folder;
  StoreWeek(folder, ThreeBetsWeek());
  const HeadlessResult result =
      RunReview(folder, 6, KeysToReview(6, 5) + "21<Enter>14<Enter>S" + Scores(20, 17));
  EXPECT_EQ(result.Text(2, 64, 8), "Game # 2");
  SeasonFile file(folder.Path());
  EXPECT_EQ(file.ReadStoredGame(1).mark, "N   ");
  EXPECT_EQ(file.ReadStoredGame(2).mark, "W   ");
  // Game 2 alone was settled, with its bet and its pick both won, so each two-character counter
  // stands at 1. They aren't cleared, because the skipped game keeps the week incomplete.
  EXPECT_EQ(file.ReadWeekTally().counters, " 1 1 1 1");
}

TEST(ReviewTest, ReviewedGamesArePassedOverSilently) {
  SeasonFolder folder;
  WeekSetup week = ThreeBetsWeek();
  week.games[0].mark = 'W';
  StoreWeek(folder, week);
  // Without a mouse no keypad covers the statistics.
  const HeadlessResult result = RunReview(folder, 6, KeysToReview(6, 5), false);
  EXPECT_EQ(result.Text(2, 64, 8), "Game # 2");
  EXPECT_EQ(result.Text(7, 10, 13), "SAN FRANCISCO");
  EXPECT_EQ(result.Text(10, 13, 22), "$ 50 on Chicago  + 3.5");
  EXPECT_EQ(result.Text(10, 53, 15), "Chicago  + 3.5 ");
  // Of the 12 slots counted in a finished week, two games are still open here, which leaves 10.
  EXPECT_EQ(result.Text(15, 75, 3), " 10");
}

TEST(ReviewTest, PlayOffReviewLeavesTheTeamRecordsAlone) {
  SeasonFolder folder;
  WeekSetup week;
  week.week = 18;
  week.games = {{kDallas, kNyGiants, -3, 100, 5},
                {kSanFrancisco, kChicago, 3.5f, 50, 9},
                {kIndianapolis, kDenver, 0, 100, 2},
                {5, 6, 1, 0, 1}};
  StoreWeek(folder, week);
  const std::vector<std::uint8_t> before = folder.Bytes("FOOTBALL.DAT");
  const HeadlessResult result =
      RunReview(folder, 18, KeysToReview(18, 18) + kThreeBetsScores + Scores(3, 3));
  EXPECT_TRUE(result.ScreenContains("Please enter your choice  P "));
  const std::vector<std::uint8_t> after = folder.Bytes("FOOTBALL.DAT");
  // The sizes must match before the ranges are compared, since std::equal takes the second range's
  // length on trust.
  ASSERT_EQ(after.size(), before.size());
  // The first 28 * 32 = 896 bytes must be identical, while the marks and tallies stored elsewhere
  // in the file do change.
  EXPECT_TRUE(std::equal(before.begin(), before.begin() + 28 * 32, after.begin()));
  SeasonFile file(folder.Path());
  EXPECT_EQ(file.ReadStoredGame(4).mark, "Y   ");
  EXPECT_EQ(file.ReadWeekTally().money, 40);
  EXPECT_EQ(file.ReadWeekTally().counters, "00000000");
}

TEST(ReviewEntryTest, AnOlderWeekIsReviewedAfterTheWarning) {
  SeasonFolder folder;
  StoreWeek(folder, ThreeBetsWeek());
  std::string to_warning = KeysToReview(7, 5);
  // Week 5 is two weeks behind week 7, so the key path ends with an extra <Enter> for the warning.
  // Cutting it off stops the run with the warning on the screen.
  to_warning.resize(to_warning.size() - std::string("<Enter>").size());
  const HeadlessResult warned = RunReview(folder, 7, to_warning);
  EXPECT_EQ(warned.Text(9, 21, 34), "WARNING: You Will Review Week # 5.");
  EXPECT_EQ(warned.Text(11, 30, 17), "This Is Week # 7.");

  // Neither the warning nor leaving it settles a game, so one folder serves the three runs.
  const HeadlessResult back = RunReview(folder, 7, to_warning + "<Esc>");
  EXPECT_EQ(back.Text(4, 31, 25), "      Data Section       ");

  const HeadlessResult reviewed = RunReview(folder, 7, to_warning + "<Enter>");
  EXPECT_EQ(reviewed.Text(3, 28, 26), "    The Week In Review    ");
  EXPECT_EQ(reviewed.Text(2, 64, 8), "Game # 1");
}

TEST(ReviewEntryTest, LastWeekNeedsNoWarningAndEscLeavesTheIntroduction) {
  SeasonFolder folder;
  StoreWeek(folder, ThreeBetsWeek());
  const HeadlessResult reviewed = RunReview(folder, 6, KeysToReview(6, 5));
  EXPECT_EQ(reviewed.Text(2, 64, 8), "Game # 1");
  std::string to_intro = KeysToReview(6, 5);
  // Here the last <Enter> is the one that leaves the introduction, because week 5 in week 6 brings
  // no warning.
  to_intro.resize(to_intro.size() - std::string("<Enter>").size());
  const HeadlessResult back = RunReview(folder, 6, to_intro + "<Esc>");
  EXPECT_EQ(back.Text(4, 31, 25), "      Data Section       ");
}

TEST(ReviewQuitTest, F10LeavesTheShownGameUnsettled) {
  const std::string first_game = KeysToReview(6, 5) + Scores(20, 10);
  SeasonFolder at_prompt;
  StoreWeek(at_prompt, ThreeBetsWeek());
  const std::vector<std::uint8_t> stored = at_prompt.Bytes("FOOTBALL.DAT");
  EXPECT_EQ(RunReview(at_prompt, 6, first_game + "<F10>").exit_code, 0);
  // This is the state with game 1 settled, and the quits below must reproduce it byte for byte.
  const std::vector<std::uint8_t> after_first = at_prompt.Bytes("FOOTBALL.DAT");
  EXPECT_NE(after_first, stored);

  // The three quits come while the home score is asked for, while the visitor's score is asked
  // for, and at the confirmation. Scores that were typed but not confirmed must not reach the
  // file.
  for (const std::string quit : {"N<F10>", "N21<Enter><F10>", "N21<Enter>17<Enter><F10>"}) {
    SeasonFolder folder;
    StoreWeek(folder, ThreeBetsWeek());
    const HeadlessResult result = RunReview(folder, 6, first_game + quit);
    EXPECT_EQ(result.exit_code, 0) << quit;
    EXPECT_EQ(folder.Bytes("FOOTBALL.DAT"), after_first) << quit;
  }
}

TEST(ReviewMouseTest, AWeekReviewedByMouse) {
  SeasonFolder folder;
  StoreWeek(folder, ThreeBetsWeek());
  // Keypad: "2" (12,73), "0" (18,73), Enter (20,75), "1" (12,69); then Yes,
  // Next Game, Tab.
  const std::string clicks =
      "<Click 12 73><Click 18 73><Click 20 75><Click 12 69><Click 18 73><Click 20 75>"
      "<Click 14 44><Click 25 33>";
  const HeadlessResult result = RunReview(folder, 6, KeysToReview(6, 5) + clicks);
  EXPECT_EQ(result.Text(7, 31, 2), "20");
  EXPECT_EQ(result.Text(7, 70, 2), "10");
  EXPECT_EQ(result.Text(13, 36, 9), " We Won !");
  EXPECT_EQ(result.Text(19, 6, 14), "P/L Last Week:");
  EXPECT_EQ(SeasonFile(folder.Path()).ReadStoredGame(1).mark, "W   ");
}

TEST(ReviewMouseTest, NextGameAndPrintButtons) {
  SeasonFolder folder;
  WeekSetup week = ThreeBetsWeek();
  // Without the third game, which loses, both bets are won and the printout shows 100.0 %.
  week.games.resize(2);
  StoreWeek(folder, week);
  const HeadlessResult result = RunReview(folder, 6,
                                          KeysToReview(6, 5) + Scores(20, 10) + "<Click 25 53>" +
                                              Scores(20, 17) + "<Click 25 53>" + "<Click 25 22>");
  EXPECT_NE(result.printed.find("    The Week In Review    "), std::string::npos);
  EXPECT_NE(result.printed.find("Player Last Week % : 100.0 %"), std::string::npos);
  EXPECT_EQ(result.printed.back(), '\n');
  // A form feed in the output shows that the page is ejected after printing.
  EXPECT_NE(result.printed.find('\f'), std::string::npos);
  EXPECT_EQ(result.Text(25, 21, 10), " P  Print ");
}

TEST(ReviewTest, PrintKeyPrintsTheEndOfWeekScreen) {
  SeasonFolder folder;
  StoreWeek(folder, ThreeBetsWeek());
  const HeadlessResult result = RunReview(folder, 6, KeysToReview(6, 5) + kThreeBetsScores + "P");
  EXPECT_NE(result.printed.find("Player Year To Date % :  66.6 %"), std::string::npos);
  EXPECT_EQ(result.Text(23, 16, 28), "Please enter your choice  P ");
}

}  // namespace
}  // namespace sss::testing

namespace sss::testing {
namespace {

// One play code with both texts at full width, so characters left over to the right of a short
// text also fail the test.
struct LinesCase {
  int play_code;
  std::string bet_line;   // row 10 from column 13
  std::string play_line;  // row 10 from column 53
};

class BetAndPlayLinesTest : public ::testing::TestWithParam<LinesCase> {};

// Dallas at home with a stored spread of 3 (for codes 7 to 9 the visitor's).
TEST_P(BetAndPlayLinesTest, ShowWhatWasBetAndPicked) {
  SeasonFolder folder;
  WeekSetup week;
  // A spread of 3 belongs to Dallas for codes 1 to 6 and to the visitor for 7 to 9. Code 5
  // therefore shows DALLAS + 3, while code 8 shows DALLAS -3 against NY Gnts + 3.
  week.games = {{17, 7, 3, 25, GetParam().play_code}};
  StoreWeek(folder, week);
  const HeadlessResult result = RunReview(folder, 6, KeysToReview(6, 5));
  EXPECT_EQ(result.Text(10, 13, 34), GetParam().bet_line);
  EXPECT_EQ(result.Text(10, 53, 27), GetParam().play_line);
  // Column 46 is the last of the bet line's 34 cells (13 + 34 - 1), and 21 is 0x15, the colour of
  // its blank part.
  EXPECT_EQ(result.Attr(10, 46), 21);
  // The home name is centred in its bar, so DALLAS starts at column 13 where the longer
  // INDIANAPOLIS starts at 10. The visitor's name starts at column 52 whatever its length.
  EXPECT_EQ(result.Text(7, 13, 6), "DALLAS");
  EXPECT_EQ(result.Text(7, 52, 7), "NY Gnts");
}

// The text must not be longer than the width: the subtraction is unsigned and would wrap to a huge
// count, making the string constructor throw. Lengths are in bytes, which equal screen cells for
// plain ASCII.
std::string Padded(const std::string& text, std::size_t width) {
  return text + std::string(width - text.size(), ' ');
}

// Codes 2, 3 and 4 have a bet or a pick alone, 5 and 9 have both on one side, and 6 and 8 set the
// bet against the pick. A positive spread is written with a blank after its sign, a negative one
// without.
INSTANTIATE_TEST_SUITE_P(
    EveryPlayCode, BetAndPlayLinesTest,
    ::testing::Values(LinesCase{1, Padded("None  {DALLAS  + 3 }", 34), Padded(" None", 27)},
                      LinesCase{2, Padded("$ 25 on DALLAS  + 3 ", 34), Padded("None", 27)},
                      LinesCase{3, Padded("$ 25 on NY Gnts  -3 ", 34), Padded("None", 27)},
                      LinesCase{4, Padded("None", 34), Padded("DALLAS  + 3 ", 27)},
                      LinesCase{5, Padded("$ 25 on DALLAS  + 3 ", 34), Padded("DALLAS  + 3 ", 27)},
                      LinesCase{6, Padded("$ 25 on NY Gnts  -3 ", 34), Padded("DALLAS  + 3 ", 27)},
                      LinesCase{7, Padded("None", 34), Padded("NY Gnts  + 3 ", 27)},
                      LinesCase{8, Padded("$ 25 on DALLAS  -3 ", 34), Padded("NY Gnts  + 3 ", 27)},
                      LinesCase{9, Padded("$ 25 on NY Gnts  + 3 ", 34),
                                Padded("NY Gnts  + 3 ", 27)}));

}  // namespace
}  // namespace sss::testing
