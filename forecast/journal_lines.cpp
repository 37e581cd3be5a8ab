/*
 * Turns a stored game and the season's state into a journal line. StoredGameEntry fills in the
 * week, teams, line, pick and bet; SettledGameEntry starts from that and adds scores, results and
 * money. The bet's result is read from the settlement's mark, the pick's from how the week's
 * counts moved.
 */
#include "forecast/journal_lines.h"

#include <cmath>

#include "season/number_form.h"
#include "season/season_state.h"

namespace sss {
namespace {

TeamIndex JournalTeam(float stored) {
  // A number that rounds to anything outside 1 to kTeamCount becomes team 0, which NameOf turns
  // into an empty name.
  const long team = std::lround(stored);
  return team >= 1 && team <= kTeamCount ? static_cast<TeamIndex>(team) : 0;
}

std::string NameOf(TeamIndex team) { return team == 0 ? "" : std::string(TeamName(team)); }

JournalResult PickResult(const JournalEntry& entry, const WeekCounts& before,
                         const WeekCounts& after) {
  if (entry.pick == Pick::NoPlay) return JournalResult::None;
  // The two counts must enclose this game alone, because a rise in either is credited to it. When
  // neither rose, the pick lost.
  if (after.pick_pushes > before.pick_pushes) return JournalResult::Pushed;
  return after.correct_picks > before.correct_picks ? JournalResult::Won : JournalResult::Lost;
}

JournalResult BetResult(char mark) {
  switch (mark) {
    case 'W':
      return JournalResult::Won;
    case 'L':
      return JournalResult::Lost;
    case 'T':
      return JournalResult::Pushed;
    default:
      return JournalResult::None;
  }
}

}  // namespace

JournalEntry StoredGameEntry(const StoredGame& stored, const SeasonState& season) {
  const PlayCode play = SettledPlayCode(stored.play_code);
  JournalEntry entry;
  entry.week = season.LastRunWeek;
  // Week 1 reads element 0; a week outside the table leaves the date as it was.
  if (season.LastRunWeek >= 1 && season.LastRunWeek <= static_cast<int>(season.WeekDates.size()))
    entry.date = JournalDate(season.WeekDates[static_cast<std::size_t>(season.LastRunWeek - 1)]);
  entry.visitor = JournalTeam(stored.visitor);
  entry.home = JournalTeam(stored.home);
  entry.visitor_name = NameOf(entry.visitor);
  entry.home_name = NameOf(entry.home);
  entry.home_spread = HomeHandicap(stored.spread, play);
  entry.home_field = stored.home_field;
  entry.pick = play.pick;
  entry.bet_side = play.bet;
  entry.bet = play.HasBet() ? stored.bet : 0;
  // The vigorish is stored as a fraction: 0.1 becomes 10, rounding away the float's error.
  entry.vigorish_percent = static_cast<int>(std::lround(season.StoredVigorish * 100.0));
  return entry;
}

JournalEntry SettledGameEntry(const StoredGame& stored, const SeasonState& season,
                              const Settlement& result, float home_score, float visitor_score,
                              const WeekCounts& before, const WeekCounts& after) {
  JournalEntry entry = StoredGameEntry(stored, season);
  entry.home_score = static_cast<int>(std::lround(home_score));
  entry.visitor_score = static_cast<int>(std::lround(visitor_score));
  entry.pick_result = PickResult(entry, before, after);
  entry.bet_result = BetResult(result.mark);
  if (entry.bet_result == JournalResult::Won) entry.money = entry.bet;
  // A win pays the bare stake, but a loss costs the vigorish too: at 0.1 a $50 bet loses about
  // $55.
  if (entry.bet_result == JournalResult::Lost)
    entry.money = -(static_cast<double>(season.StoredVigorish) + 1.0) * stored.bet;
  return entry;
}

}  // namespace sss
