#pragma once
// Settling one stored game against the point spread: pure arithmetic on the
// play code, the two scores and the week's running counts.
#include <string>

#include "season/play_code.h"

namespace sss {

// The week's running counts that settlement changes (all single precision,
// as they are kept in the tally record).
struct WeekCounts {
  float correct_bets = 0;
  float decided_bets = 0;
  float correct_picks = 0;
  float decided_picks = 0;
  float bet_pushes = 0;
  float pick_pushes = 0;
  float week_profit = 0;
};

// The play code as stored (a real holding 1..9); anything else reads as 1,
// a game with neither pick nor bet, so that a damaged record moves nothing.
PlayCode SettledPlayCode(float stored);

// Points added to the home score to decide the game: the stored spread is the
// visitor's handicap when the program picked the visitor.
float HomeHandicap(float stored_spread, PlayCode play);

// Which side the game went to against the spread.
enum class Cover { Home, Visitor, Push };
Cover CoveringSide(float home_score, float visitor_score, float home_handicap);

// " + 3 ", " -3 ", " Pick 'em".
std::string SpreadText(float handicap);

struct Settlement {
  std::string text;  // nine characters, shown in the result box
  char mark = 'Y';   // W, L, T or Y
};

// Settles the game and updates the counts, including the decided counts.
Settlement SettleGame(PlayCode play, float home_score, float visitor_score, float home_handicap,
                      float bet, float vigorish, WeekCounts& week);

}  // namespace sss
