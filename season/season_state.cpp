/*
 * Answers what is left to review in the stored week by reading its game records one by one. The
 * tally is added to the SeasonState it is given, without clearing it first, so a second call would
 * count the games twice.
 */
#include "season/season_state.h"

#include <cmath>
#include <utility>

#include "season/play_code.h"
#include "season/records.h"

namespace sss {

// Adds the stored week's games to the tallies; an unreviewed game ("N") means
// there is something to review.
void TallyStoredWeek(const SeasonFile& file, SeasonState& state) {
  // The count is kept as a float, so it is rounded; the loop also stops at kMaxWeekGames.
  const int games = static_cast<int>(std::nearbyint(state.GamesInStoredWeek));
  for (int game = 1; game <= games && game <= kMaxWeekGames; ++game) {
    const StoredGame stored = file.ReadStoredGame(game);
    if (TalliedAsPick(stored.play_code)) state.StoredPicks += 1;
    if (TalliedAsBet(stored.play_code)) {
      state.StoredGamesBet += 1;
      state.StoredStake += stored.bet;
    }
    if (stored.mark[0] == 'N') {
      state.ReviewState = 1;
    } else {
      state.StoredGamesReviewed += 1;
    }
  }
}

bool StoringGivesUpStoredWeek(const SeasonState& state) {
  // With a review open and LastRunWeek 5, storing week 6 gives true, storing week 5 again false.
  return state.ReviewState != 0 && state.LastRunWeek < state.CurrentWeek;
}

std::vector<StoredGame> UnsettledStoredGames(const SeasonFile& file, const SeasonState& state) {
  std::vector<StoredGame> games;
  const int stored = static_cast<int>(std::nearbyint(state.GamesInStoredWeek));
  for (int game = 1; game <= stored && game <= kMaxWeekGames; ++game) {
    StoredGame stored_game = file.ReadStoredGame(game);
    if (!stored_game.mark.empty() && stored_game.mark[0] == 'N')
      games.push_back(std::move(stored_game));
  }
  return games;
}

}  // namespace sss
