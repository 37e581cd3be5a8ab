/*
 * Packs a pick and a bet into one number as two base-three digits plus one and unpacks it again,
 * while the tests at the end compare the stored real directly and so also answer for values that
 * decode to none.
 */
#include "season/play_code.h"

namespace sss {
namespace {

// 0 none, 1 home, 2 visitor: the digits the number is made of.
int SideDigit(std::optional<Side> side) {
  if (!side) return 0;
  return *side == Side::Home ? 1 : 2;
}

std::optional<Side> SideOfDigit(int digit) {
  if (digit == 0) return std::nullopt;
  return digit == 1 ? Side::Home : Side::Visitor;
}

}  // namespace

std::optional<Side> PickedSide(Pick pick) {
  if (pick == Pick::NoPlay) return std::nullopt;
  return pick == Pick::Home ? Side::Home : Side::Visitor;
}

Pick PickOf(Side side) { return side == Side::Home ? Pick::Home : Pick::Visitor; }

int EncodePlayCode(PlayCode play) {
  // A visitor pick with a home bet gives 1 + 3 x 2 + 1 = 8; decoding gets them back as 7 / 3 = 2
  // and 7 % 3 = 1.
  return 1 + 3 * SideDigit(PickedSide(play.pick)) + SideDigit(play.bet);
}

int PickCode(Pick pick) { return EncodePlayCode(PlayCode{pick, std::nullopt}); }

std::optional<PlayCode> DecodePlayCode(int code) {
  if (code < 1 || code > 9) return std::nullopt;
  const std::optional<Side> picked = SideOfDigit((code - 1) / 3);
  return PlayCode{picked ? PickOf(*picked) : Pick::NoPlay, SideOfDigit((code - 1) % 3)};
}

std::optional<PlayCode> DecodeStoredPlayCode(float stored) {
  for (int code = 1; code <= 9; ++code) {
    // Comparing as reals avoids converting an arbitrary stored value to an integer; 4.5 or NaN
    // equals no code.
    if (stored == static_cast<float>(code)) return DecodePlayCode(code);
  }
  return std::nullopt;
}

bool TalliedAsPick(float stored) { return stored >= 4; }

bool TalliedAsBet(float stored) { return stored >= 4 ? stored != 4 && stored != 7 : stored != 1; }

bool HoldsVisitorSpread(float stored) { return stored >= 7; }

}  // namespace sss
