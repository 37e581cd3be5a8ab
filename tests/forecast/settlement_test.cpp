// Settling one game: every play code against both covers and the push, the
// money with and without the vigorish, and the handicap a stored spread
// stands for.
#include "forecast/settlement.h"

#include <gtest/gtest.h>

#include <string>

namespace sss {
namespace {

// One table row: a play code and the side that covers, with the text, the mark and the changes to
// the week's counts that settling must give. The scores are not stored, since Scores derives them
// from the cover.
struct SettleCase {
  // As the rows below show, 2 and 3 are a bet on the home side or the visitor, and 4 and 7 a pick
  // without a bet. 5 and 9 put bet and pick on the same side. 6 bets against a home pick and 8
  // against a visitor pick. 1 has neither.
  int play_code;
  Cover cover;
  // Compared blank for blank: code 4 loses as "  I Lost " but code 7 as " I Lost  ", so the
  // padding belongs to the expected value.
  std::string text;
  // Follows the bet alone: W, L or T with a bet, Y without one. Code 6 with a home cover reads "
  // I Won  " for the pick and is still marked L for the bet.
  char mark;
  // Changes to: correct bets, decided bets, correct picks, decided picks,
  // bet pushes, pick pushes, week profit.
  WeekCounts change;
};

// With a home handicap of -3 against 10 visitor points: 20 covers, 12 does
// not, 13 is a push.
void Scores(Cover cover, float& home, float& visitor) {
  visitor = 10;
  // The 12 wins the game by two points yet fails to cover, as 12 - 3 = 9 is under 10. A settlement
  // that ignored the handicap would fail on it.
  home = cover == Cover::Home ? 20 : cover == Cover::Visitor ? 12 : 13;
}

// The tables name play codes by their numbers, as the stored week does.
PlayCode Code(int number) { return DecodePlayCode(number).value(); }

class SettleGameTest : public ::testing::TestWithParam<SettleCase> {};

TEST_P(SettleGameTest, GivesTheTextMarkAndCounts) {
  const SettleCase& c = GetParam();
  float home = 0, visitor = 0;
  Scores(c.cover, home, visitor);
  WeekCounts week;
  // A start other than zero shows that settling adds to the week's profit and does not overwrite
  // it: a lost bet must leave 50 - 110 = -60.
  week.week_profit = 50;
  const Settlement result = SettleGame(Code(c.play_code), home, visitor, -3, 100, 0.1f, week);
  EXPECT_EQ(result.text, c.text);
  // A text of another width would fail here even if the table carried the same slip.
  EXPECT_EQ(result.text.size(), 9u);
  EXPECT_EQ(result.mark, c.mark);
  EXPECT_EQ(week.correct_bets, c.change.correct_bets);
  EXPECT_EQ(week.decided_bets, c.change.decided_bets);
  EXPECT_EQ(week.correct_picks, c.change.correct_picks);
  EXPECT_EQ(week.decided_picks, c.change.decided_picks);
  EXPECT_EQ(week.bet_pushes, c.change.bet_pushes);
  EXPECT_EQ(week.pick_pushes, c.change.pick_pushes);
  // An exact comparison of reals, without a tolerance, so the stake and the vigorish have to
  // combine to the whole amount.
  EXPECT_EQ(week.week_profit, 50 + c.change.week_profit);
}

// A won bet pays the stake of 100 alone. A lost one costs the stake and 10% of it, 100 + 10 = 110.
constexpr float kWon = 100;
constexpr float kLost = -110;

// {correct bets, decided bets, correct picks, decided picks, bet pushes, pick pushes, profit}
INSTANTIATE_TEST_SUITE_P(
    EveryPlayCode, SettleGameTest,
    ::testing::Values(SettleCase{1, Cover::Home, "No Action", 'Y', {0, 0, 0, 0, 0, 0, 0}},
                      SettleCase{1, Cover::Visitor, "No Action", 'Y', {0, 0, 0, 0, 0, 0, 0}},
                      SettleCase{1, Cover::Push, "   Tie   ", 'Y', {0, 0, 0, 0, 0, 0, 0}},
                      SettleCase{2, Cover::Home, " You Won ", 'W', {1, 1, 0, 0, 0, 0, kWon}},
                      SettleCase{2, Cover::Visitor, " You Lost", 'L', {0, 1, 0, 0, 0, 0, kLost}},
                      SettleCase{2, Cover::Push, "   Tie   ", 'T', {0, 0, 0, 0, 1, 0, 0}},
                      SettleCase{3, Cover::Home, " You Lost", 'L', {0, 1, 0, 0, 0, 0, kLost}},
                      SettleCase{3, Cover::Visitor, " You Won ", 'W', {1, 1, 0, 0, 0, 0, kWon}},
                      SettleCase{3, Cover::Push, "   Tie   ", 'T', {0, 0, 0, 0, 1, 0, 0}},
                      SettleCase{4, Cover::Home, "  I Won  ", 'Y', {0, 0, 1, 1, 0, 0, 0}},
                      SettleCase{4, Cover::Visitor, "  I Lost ", 'Y', {0, 0, 0, 1, 0, 0, 0}},
                      SettleCase{4, Cover::Push, "   Tie   ", 'Y', {0, 0, 0, 0, 0, 1, 0}},
                      SettleCase{5, Cover::Home, " We Won !", 'W', {1, 1, 1, 1, 0, 0, kWon}},
                      SettleCase{5, Cover::Visitor, " We Lost ", 'L', {0, 1, 0, 1, 0, 0, kLost}},
                      SettleCase{5, Cover::Push, "   Tie   ", 'T', {0, 0, 0, 0, 1, 1, 0}},
                      SettleCase{6, Cover::Home, "  I Won  ", 'L', {0, 1, 1, 1, 0, 0, kLost}},
                      SettleCase{6, Cover::Visitor, " You Won ", 'W', {1, 1, 0, 1, 0, 0, kWon}},
                      SettleCase{6, Cover::Push, "   Tie   ", 'T', {0, 0, 0, 0, 1, 1, 0}},
                      SettleCase{7, Cover::Home, " I Lost  ", 'Y', {0, 0, 0, 1, 0, 0, 0}},
                      SettleCase{7, Cover::Visitor, " I Won   ", 'Y', {0, 0, 1, 1, 0, 0, 0}},
                      SettleCase{7, Cover::Push, "   Tie   ", 'Y', {0, 0, 0, 0, 0, 1, 0}},
                      SettleCase{8, Cover::Home, " You Won ", 'W', {1, 1, 0, 1, 0, 0, kWon}},
                      SettleCase{8, Cover::Visitor, " You Lost", 'L', {0, 1, 1, 1, 0, 0, kLost}},
                      SettleCase{8, Cover::Push, "   Tie   ", 'T', {0, 0, 0, 0, 1, 1, 0}},
                      SettleCase{9, Cover::Home, " We Lost ", 'L', {0, 1, 0, 1, 0, 0, kLost}},
                      SettleCase{9, Cover::Visitor, " We Won !", 'W', {1, 1, 1, 1, 0, 0, kWon}},
                      SettleCase{9, Cover::Push, "   Tie   ", 'T', {0, 0, 0, 0, 1, 1, 0}}));

struct VigorishCase {
  float vigorish;
  float bet;
  float profit_after_loss;
};

class VigorishTest : public ::testing::TestWithParam<VigorishCase> {};

TEST_P(VigorishTest, ALostBetCostsTheStakeAndTheVigorish) {
  WeekCounts week;
  // Code 2 bets on the home side, which loses 10 to 20 with no handicap, so each row takes the
  // losing path.
  SettleGame(Code(2), 10, 20, 0, GetParam().bet, GetParam().vigorish, week);
  EXPECT_EQ(week.week_profit, GetParam().profit_after_loss);
}

// The row without vigorish loses the bare stake. The stake of 37 gives a loss that is not whole,
// 37 + 3.7 = 40.7, so rounding to whole money would show.
INSTANTIATE_TEST_SUITE_P(Stakes, VigorishTest,
                         ::testing::Values(VigorishCase{0.1f, 100, -110},
                                           VigorishCase{0, 100, -100},
                                           VigorishCase{0.1f, 37, -40.7f},
                                           VigorishCase{0.1f, 1000, -1100}));

// Code 3 bets on the visitor, who wins 20 to 10. The vigorish of 0.1 is passed but must not reduce
// the 100.
TEST(SettleGameTest, AWonBetPaysTheStakeWhateverTheVigorish) {
  WeekCounts week;
  SettleGame(Code(3), 10, 20, 0, 100, 0.1f, week);
  EXPECT_EQ(week.week_profit, 100);
}

// The stored spread belongs to the picked team, so a visitor pick has its sign turned to give the
// home side's handicap. A home pick, or no pick, leaves it as it is.
TEST(HomeHandicapTest, AVisitorPickStoresTheVisitorsHandicap) {
  EXPECT_EQ(HomeHandicap(3.5f, Code(7)), -3.5f);
  EXPECT_EQ(HomeHandicap(3.5f, Code(9)), -3.5f);
  // Code 6 bets on the visitor but picks the home side: the pick decides the sign, not the bet.
  EXPECT_EQ(HomeHandicap(3.5f, Code(6)), 3.5f);
  EXPECT_EQ(HomeHandicap(-3.5f, Code(1)), -3.5f);
  // Home 20 with -3.5 is 16.5 against 17: the visitor covers.
  WeekCounts week;
  // With the sign left unturned the home side would stand at 23.5 against 17 and the visitor pick
  // would be lost, so this catches a missing conversion. The stake is 0 because code 7 has no bet.
  const Settlement result = SettleGame(Code(7), 20, 17, HomeHandicap(3.5f, Code(7)), 0, 0.1f, week);
  EXPECT_EQ(result.text, " I Won   ");
  EXPECT_EQ(week.correct_picks, 1);
  EXPECT_EQ(week.decided_picks, 1);
}

// With a handicap of 0 a single point decides, 14 to 13, and only equal scores push. Both calls
// add to the same week, but just the texts are compared.
TEST(HomeHandicapTest, PickEmDecidesEveryUntiedScore) {
  WeekCounts week;
  EXPECT_EQ(SettleGame(Code(5), 14, 13, 0, 10, 0, week).text, " We Won !");
  EXPECT_EQ(SettleGame(Code(5), 13, 13, 0, 10, 0, week).text, "   Tie   ");
}

// A plus sign is followed by a blank and a minus sign is not. A whole spread shows no decimal, and
// the zero spread is words with no blank at the end.
TEST(SpreadTextTest, SignStandsApartFromTheDigits) {
  EXPECT_EQ(SpreadText(3), " + 3 ");
  EXPECT_EQ(SpreadText(3.5f), " + 3.5 ");
  EXPECT_EQ(SpreadText(-3), " -3 ");
  EXPECT_EQ(SpreadText(-10.5f), " -10.5 ");
  EXPECT_EQ(SpreadText(0), " Pick 'em");
}

TEST(PlayCodeTest, ReadsTheStoredRealAndClassifiesIt) {
  EXPECT_EQ(SettledPlayCode(9.0f), Code(9));
  // A stored number outside 1 to 9, here 0 and 12, settles as code 1, which has neither bet nor
  // pick, so it cannot change money or counts.
  EXPECT_EQ(SettledPlayCode(0.0f), Code(1));
  EXPECT_EQ(SettledPlayCode(12.0f), Code(1));
  // The two loops on bets cover all nine codes between them, as do the two on picks, so a code
  // classified wrongly fails by its number.
  for (int code : {1, 4, 7}) EXPECT_FALSE(Code(code).HasBet()) << code;
  for (int code : {2, 3, 5, 6, 8, 9}) EXPECT_TRUE(Code(code).HasBet()) << code;
  for (int code : {1, 2, 3}) EXPECT_FALSE(Code(code).HasPick()) << code;
  for (int code : {4, 5, 6, 7, 8, 9}) EXPECT_TRUE(Code(code).HasPick()) << code;
}

}  // namespace
}  // namespace sss
