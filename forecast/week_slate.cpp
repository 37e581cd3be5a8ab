/*
 * Reads the bet out of a stored play code and enters a pick in the week's slate.
 */
#include "forecast/week_slate.h"

#include "season/number_form.h"

namespace sss {

std::optional<Side> StoredGameValues::Bet() const {
  const std::optional<PlayCode> stored = DecodePlayCode(Code);
  return stored ? stored->bet : std::nullopt;
}

void RecordPick(WeekSlate& slate, WeekGame& entry, const GameInput& game, Pick pick) {
  const float margin = game.HomeMargin;
  // With a home margin of 3 the visitor's spread is 3 and the home team's -3.
  entry.Spread = pick == Pick::Visitor ? margin : Negated(margin);
  if (pick == Pick::Visitor) slate.Plays.push_back({game.VisitorName, game.HomeName, margin});
  if (pick == Pick::Home) slate.Plays.push_back({game.HomeName, game.VisitorName, Negated(margin)});
}

}  // namespace sss
