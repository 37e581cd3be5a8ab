#pragma once
// The journal's lines of the stored week's games: settled by the review, or
// folded as no action when the next week is stored.
#include "forecast/settlement.h"
#include "season/journal.h"
#include "season/records.h"

namespace sss {

struct SeasonState;

// The game as stored, nothing settled yet: its teams, line, pick and bet.
JournalEntry StoredGameEntry(const StoredGame& stored, const SeasonState& season);

// The game settled with these scores; `before` and `after` are the week's
// counts around its settlement.
JournalEntry SettledGameEntry(const StoredGame& stored, const SeasonState& season,
                              const Settlement& result, float home_score, float visitor_score,
                              const WeekCounts& before, const WeekCounts& after);

}  // namespace sss
