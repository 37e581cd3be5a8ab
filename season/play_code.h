#pragma once
// The play code of a stored game: what the program picked and which side the
// user bet on, held in one number, 1 + 3 x pick + bet (pick and bet each 0 for
// none, 1 the home team, 2 the visiting team). Everything that reads or forms
// the number goes through here; file_map.h says where it is stored.
#include <optional>

namespace sss {

enum class Side { Home, Visitor };

// The forecast's choice of a game against the spread.
enum class Pick { NoPlay, Home, Visitor };

// The side a pick points to; none for no play.
std::optional<Side> PickedSide(Pick pick);
Pick PickOf(Side side);

struct PlayCode {
  Pick pick = Pick::NoPlay;
  std::optional<Side> bet;  // none: no bet

  bool HasPick() const { return pick != Pick::NoPlay; }
  bool HasBet() const { return bet.has_value(); }
  friend bool operator==(const PlayCode&, const PlayCode&) = default;
};

int EncodePlayCode(PlayCode play);  // 1..9
// The pick's part of the number: 1 no play, 4 home, 7 visitor.
int PickCode(Pick pick);
// None for a number outside 1..9.
std::optional<PlayCode> DecodePlayCode(int code);
// A stored value (a real) that holds exactly one of 1..9; none otherwise.
std::optional<PlayCode> DecodeStoredPlayCode(float stored);

// How the start-up tally and the review's counts read any stored value, the
// numbers that are no play code included: a pick at 4 or more, a bet unless
// the value is 1, 4 or 7.
bool TalliedAsPick(float stored);
bool TalliedAsBet(float stored);
// The stored spread is the visiting team's from 7 on.
bool HoldsVisitorSpread(float stored);

}  // namespace sss
