/*
 * Settles one game against the spread and keeps the week's counts. A play code packs the picked
 * side and the side bet on, which PickSide and BetSide unpack. SettleGame finds the covering side,
 * lets SettlePush or SettleDecided choose text and mark, then raises the decided counts. The
 * WeekCounts passed in change in place, so settling a game twice counts it twice.
 */
#include "review/settlement.h"

#include <array>

#include "season/number_form.h"

namespace sss {
namespace {

enum Side { kNoSide = 0, kHomeSide = 1, kVisitorSide = 2 };

// The code is 3 * pick + bet + 1: code 6 gives 5 / 3 = 1, a home pick, and 5 % 3 = 2, a bet on the
// visitor.
Side PickSide(int play_code) { return static_cast<Side>((play_code - 1) / 3); }
Side BetSide(int play_code) { return static_cast<Side>((play_code - 1) % 3); }

// The texts by play code: [code - 1][0] when the home team covers, [1] when
// the visitor does. The pick texts of codes 4 and 7 differ in their blanks.
constexpr std::array<std::array<const char*, 2>, 9> kResultTexts = {{
    {"No Action", "No Action"},
    {" You Won ", " You Lost"},
    {" You Lost", " You Won "},
    {"  I Won  ", "  I Lost "},
    {" We Won !", " We Lost "},
    {"  I Won  ", " You Won "},
    {" I Lost  ", " I Won   "},
    {" You Won ", " You Lost"},
    {" We Lost ", " We Won !"},
}};

constexpr const char* kPushText = "   Tie   ";

Settlement SettlePush(int play_code, WeekCounts& week) {
  Settlement result{kPushText, 'Y'};
  if (HasBet(play_code)) {
    week.bet_pushes += 1;
    week.decided_bets -= 1;
    result.mark = 'T';
  }
  if (HasPick(play_code)) {
    week.pick_pushes += 1;
    week.decided_picks -= 1;
  }
  return result;
}

Settlement SettleDecided(int play_code, Side covering, float bet, float vigorish,
                         WeekCounts& week) {
  Settlement result{kResultTexts[play_code - 1][covering == kHomeSide ? 0 : 1], 'Y'};
  if (HasPick(play_code) && PickSide(play_code) == covering) week.correct_picks += 1;
  if (HasBet(play_code)) {
    // One step in double, held in single precision, as the tally is kept.
    if (BetSide(play_code) == covering) {
      week.correct_bets += 1;
      week.week_profit = static_cast<float>(static_cast<double>(week.week_profit) + bet);
      result.mark = 'W';
    } else {
      // A lost bet costs the stake and the vigorish on it: 50 at a vigorish of 0.1 takes off 55,
      // while a win adds just 50.
      week.week_profit = static_cast<float>(static_cast<double>(week.week_profit) -
                                            (static_cast<double>(vigorish) + 1.0) * bet);
      result.mark = 'L';
    }
  }
  return result;
}

}  // namespace

// Matches exactly, so 0, 2.5 or 12 becomes code 1, which has neither pick nor bet; the result is a
// valid row of kResultTexts.
int PlayCodeNumber(float stored) {
  for (int code = 1; code <= 9; ++code) {
    if (stored == static_cast<float>(code)) return code;
  }
  return 1;
}

bool HasPick(int play_code) { return PickSide(play_code) != kNoSide; }
bool HasBet(int play_code) { return BetSide(play_code) != kNoSide; }

// The stored spread is the picked team's, so a visitor pick flips its sign: -3 under code 7
// becomes +3 for the home team.
float HomeHandicap(float stored_spread, int play_code) {
  return PickSide(play_code) == kVisitorSide ? -stored_spread : stored_spread;
}

std::string SpreadText(float handicap) {
  if (handicap > 0) return " +" + NumberForm(handicap);
  if (handicap < 0) return " " + NumberForm(handicap);
  return " Pick 'em";
}

// Home 20, visitor 23 and a handicap of +3 make 23 against 23, a push; +3.5 gives the home team
// the cover.
Cover CoveringSide(float home_score, float visitor_score, float home_handicap) {
  const float home_side = home_score + home_handicap;
  if (home_side == visitor_score) return Cover::Push;
  return home_side > visitor_score ? Cover::Home : Cover::Visitor;
}

Settlement SettleGame(int play_code, float home_score, float visitor_score, float home_handicap,
                      float bet, float vigorish, WeekCounts& week) {
  const Cover cover = CoveringSide(home_score, visitor_score, home_handicap);
  Settlement result =
      cover == Cover::Push
          ? SettlePush(play_code, week)
          : SettleDecided(play_code, cover == Cover::Home ? kHomeSide : kVisitorSide, bet, vigorish,
                          week);
  // Raised after the push correction, so a push leaves both counts unchanged.
  if (HasPick(play_code)) week.decided_picks += 1;
  if (HasBet(play_code)) week.decided_bets += 1;
  return result;
}

}  // namespace sss
