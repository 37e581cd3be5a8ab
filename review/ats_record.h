#pragma once
// A team's 1992 record against the spread, kept in the text field of its
// team record: wins, losses and ties joined by "-" ("9-7-0").
#include <string>

#include "forecast/settlement.h"

namespace sss {

enum class TeamSide { Home, Visitor };

// The team's text once one more game is counted: no padding ("1-0-0",
// "10-6-0"). A text that is not such a record (" -  -", blanks, anything
// else) counts as no games yet.
std::string AtsRecordAfter(const std::string& text, TeamSide team, Cover cover);

}  // namespace sss
