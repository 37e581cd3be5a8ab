// The play code: every number 1..9 stands for one pick and one bet and is
// formed back from them; anything else is no play code.
#include "season/play_code.h"

#include <gtest/gtest.h>

namespace sss {
namespace {

TEST(PlayCodeTest, EachNumberIsOnePickAndOneBet) {
  const struct {
    int code;
    Pick pick;
    std::optional<Side> bet;
  } cases[] = {
      {1, Pick::NoPlay, std::nullopt},   {2, Pick::NoPlay, Side::Home},
      {3, Pick::NoPlay, Side::Visitor},  {4, Pick::Home, std::nullopt},
      {5, Pick::Home, Side::Home},       {6, Pick::Home, Side::Visitor},
      {7, Pick::Visitor, std::nullopt},  {8, Pick::Visitor, Side::Home},
      {9, Pick::Visitor, Side::Visitor},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const PlayCode play{c.pick, c.bet};
    EXPECT_EQ(DecodePlayCode(c.code), play);
    EXPECT_EQ(EncodePlayCode(play), c.code);
    EXPECT_EQ(DecodeStoredPlayCode(static_cast<float>(c.code)), play);
  }
  EXPECT_EQ(PickCode(Pick::NoPlay), 1);
  EXPECT_EQ(PickCode(Pick::Home), 4);
  EXPECT_EQ(PickCode(Pick::Visitor), 7);
}

TEST(PlayCodeTest, OtherNumbersAreNoPlayCode) {
  for (int code : {0, -1, 10, 32767}) EXPECT_FALSE(DecodePlayCode(code)) << code;
  for (float stored : {0.0f, 4.5f, 10.0f, -5.0f})
    EXPECT_FALSE(DecodeStoredPlayCode(stored)) << stored;
}

}  // namespace
}  // namespace sss
