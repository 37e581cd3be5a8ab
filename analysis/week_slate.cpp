/*
 * Decodes two markings: the asterisk ending a no-bet name, and the bet within a play code.
 */
#include "analysis/week_slate.h"

namespace sss {

bool MarksNoBet(const std::string& bet_team_name) {
  return !bet_team_name.empty() && bet_team_name.back() == '*';
}

std::int16_t StoredGameValues::BetPart() const {
  if (PlayCode < 1 || PlayCode > 9) return 0;
  // Codes run in threes: 6 gives (6 - 1) % 3 = 2.
  return static_cast<std::int16_t>((PlayCode - 1) % 3);
}

}  // namespace sss
