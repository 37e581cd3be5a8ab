// Bets placed, changed and cancelled on the analysis screen, and the week's
// betting summary.
#include <gtest/gtest.h>

#include "tests/analysis/analysis_fixture.h"

namespace sss::testing {
namespace {

// Week 20: Buffalo (X) at Miami (M), then Dallas (Q) at San Francisco (A).
// With the empty statistics a pick 'em line and the usual 3 points make the
// home team the pick (play code 4).
constexpr int kWeek = 20;
// Runs from the title to the first game's analysis screen, where the option keys are read, so a
// test appends B, N or H directly. Week 20 asks no previous-year question. The letters go visitor
// first, and the empty spread counts as zero.
const std::string kFirstGame =
    KeysToGameSelection(kWeek) + PlayoffGame('X', 'M') + SpreadAndHomeField("", "");
// Holds no menu keys, so it works only after the first game has been left with N.
const std::string kSecondGame = PlayoffGame('Q', 'A') + SpreadAndHomeField("", "");

TEST(PlaceBet, DialogOffersBothTeams) {
  SeasonFolder folder;
  const HeadlessResult result = RunWeek(folder, kWeek, kFirstGame + "B");
  // The dialogs on the way to the analysis click too. Taking the count of the same run without B
  // leaves just the bet dialog's own click.
  EXPECT_EQ(Clicks(result), Clicks(RunWeek(folder, kWeek, kFirstGame)) + 1);
  ExpectText(result, {16, 6, "■══════════════════════════════╗"});
  ExpectText(result, {17, 7, " Bet On:   1) MIAMI"});
  ExpectText(result, {18, 7, "           2) Buffalo"});
  // With no bet in hand the cancel line is absent, so its row inside the dialog is blank but
  // already in the dialog's colour.
  ExpectText(result, {19, 7, std::string(28, ' ')});
  EXPECT_EQ(result.Attr(19, 7), 0x17);
  EXPECT_EQ(result.Attr(16, 6), 0x17);
}

// The play code is the pick's code plus 1 for a bet on the home team or 2 for one on the visitor:
// the home pick's 4 becomes 4 + 2 = 6, and cancelling takes it back to 4.
TEST(PlaceBet, VisitorOfAHomePickGivesPlayCodeSixAndCancelGivesFourAgain) {
  SeasonFolder folder;
  const HeadlessResult bet = RunWeek(folder, kWeek, kFirstGame + BetOn('2', "50"));
  ExpectText(bet, {17, 1, " Bet:  $ 50     Team: Buffalo"});
  const HeadlessResult stored =
      RunWeek(folder, kWeek, kFirstGame + BetOn('2', "50") + "N" + kSecondGame + "N");
  EXPECT_EQ(ReadStored(folder, 1).play_code, 6);
  EXPECT_EQ(ReadStored(folder, 1).bet, 50);

  // A fresh folder keeps the bet stored by the run above out of the cancel checks. The cancel key
  // is tried in both cases, c here and C in the run whose record is read.
  SeasonFolder again;
  const HeadlessResult open = RunWeek(again, kWeek, kFirstGame + BetOn('2', "50") + "B");
  ExpectText(open, {19, 7, " [C] To Cancel Current Bet "});
  const HeadlessResult cancelled = RunWeek(again, kWeek, kFirstGame + BetOn('2', "50") + "Bc");
  ExpectText(cancelled, {17, 1, " Bet:  $ 0      Team:              "});
  RunWeek(again, kWeek, kFirstGame + BetOn('2', "50") + "BC" + "N" + kSecondGame + "N");
  EXPECT_EQ(ReadStored(again, 1).play_code, 4);
  EXPECT_EQ(ReadStored(again, 1).bet, 0);
}

TEST(PlaceBet, CancelWithoutABetIsRefused) {
  SeasonFolder folder;
  // This run stops with the dialog open, so the C is the only difference between the two and the
  // one extra error sound is its refusal. The dialog must still be on the screen afterwards.
  const int baseline = ErrorSounds(RunWeek(folder, kWeek, kFirstGame + "B"));
  const HeadlessResult result = RunWeek(folder, kWeek, kFirstGame + "BC");
  EXPECT_EQ(ErrorSounds(result), baseline + 1);
  ExpectText(result, {17, 7, " Bet On:   1) MIAMI"});
}

TEST(PlaceBet, AmountPromptShowsTheLineOfTheTeamBetOn) {
  SeasonFolder folder;
  const HeadlessResult result = RunWeek(
      folder, kWeek,
      KeysToGameSelection(kWeek) + PlayoffGame('X', 'M') + SpreadAndHomeField("-6.5", "") + "B2");
  // The typed spread is the home team's line. A bet on the visitor turns its sign, so -6.5 for
  // Miami is shown as + 6.5 for Buffalo, while Miami keeps the text -6.5.
  ExpectText(result, {17, 8, "Bet On: Buffalo + 6.5 "});
  ExpectText(result, {19, 8, "Amount Bet:  $ 0"});
  const HeadlessResult home = RunWeek(
      folder, kWeek,
      KeysToGameSelection(kWeek) + PlayoffGame('X', 'M') + SpreadAndHomeField("-6.5", "") + "B1");
  ExpectText(home, {17, 8, "Bet On: MIAMI -6.5 "});
}

TEST(PlaceBet, EmptyAmountRecordsANothingBet) {
  SeasonFolder folder;
  // A confirmed empty amount is still a bet: the code goes from 4 to 4 + 1 = 5 with 0 dollars.
  // Only the code tells it from no bet, and the summary then prints $0 where a game without a bet
  // has No Bet.
  RunWeek(folder, kWeek, kFirstGame + BetOn('1', "") + "N" + kSecondGame + "N");
  EXPECT_EQ(ReadStored(folder, 1).play_code, 5);
  EXPECT_EQ(ReadStored(folder, 1).bet, 0);
  const HeadlessResult summary =
      RunWeek(folder, kWeek, kFirstGame + BetOn('1', "") + "N" + kSecondGame + "NV");
  ExpectText(summary, {6, 11, "   1         $0     MIAMI"});
}

TEST(PlaceBet, WeekTotalWithAndWithoutTheBetInHand) {
  SeasonFolder folder;
  const std::string first = kFirstGame + BetOn('1', "150") + "N";
  const HeadlessResult before = RunWeek(folder, kWeek, first + kSecondGame);
  // The first figure is the total of the week's other games. The one in parentheses adds the bet
  // in hand, and is 0 while there is none: 150 before, then 150 + 50 = 200. The summary counts
  // both bets.
  ExpectText(before, {19, 1, " $ Bet This Week:   $ 150 ( 0 )"});
  const HeadlessResult placed = RunWeek(folder, kWeek, first + kSecondGame + BetOn('1', "50"));
  ExpectText(placed, {19, 1, " $ Bet This Week:   $ 150    ( 200 )    "});
  const HeadlessResult summary =
      RunWeek(folder, kWeek, first + kSecondGame + BetOn('1', "50") + "NV");
  ExpectText(summary, {9, 18, "    $200   Total Amount Bet"});
}

TEST(BettingSummary, EveryGameWithItsBetAndTheSpreadOfItsSide) {
  SeasonFolder folder;
  // The second game: the home team favoured by 3 without an advantage, so the
  // visitor is the pick (play code 7, stored spread 3).
  const std::string keys = kFirstGame + BetOn('2', "1500") + "N" + PlayoffGame('Q', 'A') +
                           SpreadAndHomeField("-3", "0") + "NV";
  const HeadlessResult result = RunWeek(folder, kWeek, keys);
  // Empty statistics and no advantage give a margin of 0, below the 3 by which the home team is
  // favoured. With no bet nothing is added to the visitor pick's 7, and the spread is stored from
  // the visitor's side, -3 turned to 3.
  EXPECT_EQ(ReadStored(folder, 2).play_code, 7);
  EXPECT_EQ(ReadStored(folder, 2).spread, 3);
  // A game with a bet lists the team bet on first, with that team's spread. The second game has
  // none and lists the home team with - 3, although its pick is the visitor and its stored spread
  // is 3.
  const Cell cells[] = {
      {1, 27, "Betting Summary - Week # 20 "},
      {4, 11, "GAME #      BET      YOUR TEAM     SPREAD         VS."},
      {6, 11, "   1     $1,500     Buffalo"},
      {6, 45, "Pick 'em      MIAMI"},
      {7, 11, "   2     No Bet     SAN FRANCISCO"},
      {7, 46, "- 3          Dallas"},
      {8, 18, "--------"},
      {9, 18, "  $1,500   Total Amount Bet"},
      {10, 18, "========"},
      {25, 19, " V  View Picks "},
  };
  for (const Cell& cell : cells) ExpectText(result, cell);
  // The V cap clicked does the same.
  const std::string to_end = keys.substr(0, keys.size() - 1);
  EXPECT_EQ(RunWeek(folder, kWeek, to_end + "<Click 25 20>").screen, result.screen);
  // V again shows the plays: the visitor Dallas with its line.
  const HeadlessResult plays = RunWeek(folder, kWeek, keys + "<Enter>");
  // Enter after the V brings up the plays. They follow the pick and not the bet, so Dallas now
  // stands first with + 3, and the cap offers the way back to the bets.
  ExpectText(plays, {7, 20, "Dallas          + 3      vs. SAN FRANCISCO"});
  ExpectText(plays, {25, 19, " V  View Bets  "});
}

TEST(BettingSummary, TotalsOfAHundredThousandStayWhole) {
  SeasonFolder folder;
  // Week 18: four games, the eight teams in letter order.
  std::string keys = KeysToGameSelection(18);
  // Each pair is visitor then home, and each letter is used once. Four bets of 99,999 make
  // 399,996, which fills the eight columns of the total that smaller sums pad with blanks.
  for (const char* teams : {"AB", "CD", "EF", "GH"}) {
    keys +=
        PlayoffGame(teams[0], teams[1]) + SpreadAndHomeField("", "") + BetOn('1', "99999") + "N";
  }
  const HeadlessResult result = RunWeek(folder, 18, keys + "V");
  ExpectText(result, {6, 11, "   1    $99,999"});
  ExpectText(result, {11, 18, "$399,996   Total Amount Bet"});
}

TEST(PlaceBet, ByMouse) {
  SeasonFolder folder;
  // The B cap, the visitor's line, 5 and 0 on the keypad, its Enter key,
  // then the N cap.
  const std::string clicks =
      "<Click 25 4><Click 18 20><Click 14 73><Click 18 73><Click 20 75><Click 25 28>";
  // The clicks, given as row then column, stand for the keys B, 2, 5, 0, Enter and N, so the
  // record must equal that of a typed $50 bet on the visitor: code 4 + 2 = 6.
  RunWeek(folder, kWeek, kFirstGame + clicks + kSecondGame + "N");
  EXPECT_EQ(ReadStored(folder, 1).play_code, 6);
  EXPECT_EQ(ReadStored(folder, 1).bet, 50);
  // The close box leaves the bet as it was.
  const HeadlessResult closed =
      RunWeek(folder, kWeek, kFirstGame + BetOn('1', "20") + "<Click 25 4><Click 16 6>");
  ExpectText(closed, {17, 1, " Bet:  $ 20     Team: MIAMI"});
  // The dialog's top border began here, so blanks show that closing it also restored the screen
  // beneath.
  ExpectText(closed, {16, 6, std::string(32, ' ')});
}

// Without a mouse the dialog has a plain corner in place of the close box and no keypad is drawn,
// yet the same keys must store the same bet.
TEST(PlaceBet, WithoutAMouse) {
  SeasonFolder folder;
  const HeadlessResult dialog = RunWeek(folder, kWeek, kFirstGame + "B", false);
  ExpectText(dialog, {16, 6, "╔═══"});
  const HeadlessResult amount = RunWeek(folder, kWeek, kFirstGame + "B2", false);
  ExpectText(amount, {11, 67, std::string(13, ' ')});  // no keypad
  RunWeek(folder, kWeek, kFirstGame + BetOn('2', "50") + "N" + kSecondGame + "N", false);
  EXPECT_EQ(ReadStored(folder, 1).play_code, 6);
  EXPECT_EQ(ReadStored(folder, 1).bet, 50);
}

}  // namespace
}  // namespace sss::testing
