/*
 * Decides a stored game against the spread and moves the week's counts to match. SettleGame leads:
 * CoveringSide compares the scores, SettlePush or SettleDecided chooses text and mark and changes
 * its own counts, and the decided counts are raised last. No state is kept here, so settling the
 * same game twice counts it twice.
 */
#include "forecast/settlement.h"

#include <array>

#include "season/number_form.h"

namespace sss {
namespace {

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

// The mark becomes 'T' only when there was a bet; a push on a mere pick keeps 'Y'.
Settlement SettlePush(PlayCode play, WeekCounts& week) {
  Settlement result{kPushText, 'Y'};
  if (play.HasBet()) {
    week.bet_pushes += 1;
    week.decided_bets -= 1;
    result.mark = 'T';
  }
  if (play.HasPick()) {
    week.pick_pushes += 1;
    week.decided_picks -= 1;
  }
  return result;
}

Settlement SettleDecided(PlayCode play, Side covering, float bet, float vigorish,
                         WeekCounts& week) {
  // The table has rows for codes 1..9 only, hence the - 1.
  Settlement result{kResultTexts[EncodePlayCode(play) - 1][covering == Side::Home ? 0 : 1], 'Y'};
  if (PickedSide(play.pick) == covering) week.correct_picks += 1;
  if (play.HasBet()) {
    // One step in double, held in single precision, as the tally is kept.
    if (play.bet == covering) {
      week.correct_bets += 1;
      week.week_profit = static_cast<float>(static_cast<double>(week.week_profit) + bet);
      result.mark = 'W';
    } else {
      // A lost bet costs the stake and the vigorish on it: 50 at 0.1 takes off 55, while a win
      // adds just 50.
      week.week_profit = static_cast<float>(static_cast<double>(week.week_profit) -
                                            (static_cast<double>(vigorish) + 1.0) * bet);
      result.mark = 'L';
    }
  }
  return result;
}

}  // namespace

PlayCode SettledPlayCode(float stored) { return DecodeStoredPlayCode(stored).value_or(PlayCode{}); }

// A stored 3 on a visitor pick becomes -3 for the home team.
float HomeHandicap(float stored_spread, PlayCode play) {
  return play.pick == Pick::Visitor ? -stored_spread : stored_spread;
}

// Only the plus is added here, as a negative number brings its own sign.
std::string SpreadText(float handicap) {
  if (handicap > 0) return " +" + NumberForm(handicap);
  if (handicap < 0) return " " + NumberForm(handicap);
  return " Pick 'em";
}

// Exact comparison works because whole and half points are exact in a float. At 24 to 21, a
// handicap of -3 gives 21 and a push; -3.5 gives 20.5 and the visitor covers.
Cover CoveringSide(float home_score, float visitor_score, float home_handicap) {
  const float home_side = home_score + home_handicap;
  if (home_side == visitor_score) return Cover::Push;
  return home_side > visitor_score ? Cover::Home : Cover::Visitor;
}

Settlement SettleGame(PlayCode play, float home_score, float visitor_score, float home_handicap,
                      float bet, float vigorish, WeekCounts& week) {
  const Cover cover = CoveringSide(home_score, visitor_score, home_handicap);
  Settlement result = cover == Cover::Push
                          ? SettlePush(play, week)
                          : SettleDecided(play, cover == Cover::Home ? Side::Home : Side::Visitor,
                                          bet, vigorish, week);
  // Raised after the push correction, so a push leaves both counts unchanged.
  if (play.HasPick()) week.decided_picks += 1;
  if (play.HasBet()) week.decided_bets += 1;
  return result;
}

}  // namespace sss
