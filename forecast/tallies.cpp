#include "forecast/tallies.h"

#include <cmath>

#include "forecast/journal_lines.h"
#include "season/number_form.h"
#include "season/play_code.h"
#include "season/season_state.h"

namespace sss {
namespace {

constexpr const char* kClearedCounters = "00000000";

// INT(correct x 1000 / divisor) / 10 of whole counts. The product is exact
// and a quotient that is not whole lies at least 1 / divisor from the next
// whole number, so the truncation never falls on the wrong side (a ratio
// formed first would make 7 of 10 into 69.9).
float TruncatedPercent(double correct, double divisor) {
  return static_cast<float>(std::floor(correct * 1000.0 / divisor) / 10.0);
}

std::string CountersText(const WeekCounts& week) {
  return CounterText(week.correct_picks) + CounterText(week.correct_bets) +
         CounterText(week.decided_bets) + CounterText(week.decided_picks);
}

WeekContribution WeekAdded(const WeekCounts& week, float games_bet, float picks) {
  return WeekContribution{week.correct_bets, games_bet,        week.correct_picks, picks,
                          week.bet_pushes,   week.pick_pushes, week.week_profit};
}

WeekTally WeekRecord(const ReviewTallies& tallies, const std::string& counters,
                     const SeasonState& season) {
  const WeekTally& read = tallies.week_record;
  const WeekContribution& added = tallies.contribution;
  WeekTally record;
  record.counters = counters;
  record.money = tallies.week.week_profit;
  record.season_money = read.season_money + added.profit;
  record.tied_bets = tallies.week.bet_pushes;
  record.settings = EncodeSettingsCode(season.StoredVigorish, season.LastRunWeek, season.StatsView);
  record.tied_picks = tallies.week.pick_pushes;
  record.season_bets_won = read.season_bets_won + added.correct_bets;
  return record;
}

SeasonTally SeasonRecord(const ReviewTallies& tallies) {
  const SeasonTally& read = tallies.season_record;
  const WeekContribution& added = tallies.contribution;
  SeasonTally record = read;
  record.games_bet = read.games_bet + added.games_bet;
  record.tied_bets = read.tied_bets + added.bet_pushes;
  record.tied_picks = read.tied_picks + added.pick_pushes;
  record.picks_won = read.picks_won + added.correct_picks;
  record.picks = read.picks + added.picks;
  return record;
}

// The stored week's games by their marks, and the games bet and the picks
// of the settled ones, counted as the start-up tally counts them.
struct StoredWeekGames {
  int settled = 0;
  int unsettled = 0;
  float settled_games_bet = 0;
  float settled_picks = 0;
};

StoredWeekGames CountStoredWeekGames(const SeasonFile& file, const SeasonState& season) {
  StoredWeekGames games;
  const int count = static_cast<int>(std::nearbyint(season.GamesInStoredWeek));
  for (int game = 1; game <= count && game <= kMaxWeekGames; ++game) {
    const StoredGame stored = file.ReadStoredGame(game);
    if (stored.mark[0] == 'N') {
      games.unsettled += 1;
      continue;
    }
    games.settled += 1;
    if (TalliedAsBet(stored.play_code)) games.settled_games_bet += 1;
    if (TalliedAsPick(stored.play_code)) games.settled_picks += 1;
  }
  return games;
}

}  // namespace

std::string CounterText(float value) {
  const std::string text = TextForm(value);
  return text.size() >= 2 ? text.substr(text.size() - 2) : std::string(2 - text.size(), ' ') + text;
}

float CounterValue(const std::string& counters, int index) {
  // The value of the two characters as typed numbers are read: blanks are
  // passed over, the first other non-digit ends the number.
  const std::size_t start = static_cast<std::size_t>(index) * 2;
  float value = 0;
  bool negative = false;
  for (std::size_t i = start; i < start + 2 && i < counters.size(); ++i) {
    const char c = counters[i];
    if (c == ' ') continue;
    if (c == '-' && value == 0 && !negative) {
      negative = true;
      continue;
    }
    if (c < '0' || c > '9') break;
    value = value * 10 + static_cast<float>(c - '0');
  }
  return negative ? -value : value;
}

ReviewTallies LoadTallies(const SeasonFile& file, const SeasonState& season) {
  ReviewTallies tallies;
  tallies.week_record = file.ReadWeekTally();
  tallies.season_record = file.ReadSeasonTally();
  const WeekTally& read = tallies.week_record;
  tallies.week.correct_picks = CounterValue(read.counters, 0);
  tallies.week.correct_bets = CounterValue(read.counters, 1);
  tallies.week.decided_bets = CounterValue(read.counters, 2);
  tallies.week.decided_picks = CounterValue(read.counters, 3);
  tallies.week.week_profit = read.money;
  tallies.week.bet_pushes = read.tied_bets;
  tallies.week.pick_pushes = read.tied_picks;
  tallies.began_completed = season.StoredGamesReviewed >= season.GamesInStoredWeek;
  return tallies;
}

void ComputePercentages(ReviewTallies& tallies) {
  const WeekCounts& week = tallies.week;
  const WeekTally& week_record = tallies.week_record;
  const SeasonTally& season = tallies.season_record;
  Percentages& shown = tallies.percentages;
  if (week.decided_picks > 0)
    shown.sss_week = TruncatedPercent(week.correct_picks, week.decided_picks);
  if (week.decided_bets > 0)
    shown.player_week = TruncatedPercent(week.correct_bets, week.decided_bets);
  const double bets_divisor =
      static_cast<double>(season.games_bet) + week.decided_bets - season.tied_bets;
  if (bets_divisor > 0) {
    shown.player_season = TruncatedPercent(
        static_cast<double>(week_record.season_bets_won) + week.correct_bets, bets_divisor);
  }
  const double picks_divisor =
      static_cast<double>(season.picks) + week.decided_picks - season.tied_picks;
  if (picks_divisor > 0) {
    shown.sss_season =
        TruncatedPercent(static_cast<double>(season.picks_won) + week.correct_picks, picks_divisor);
  }
}

float YearToDateProfit(const ReviewTallies& tallies) {
  if (tallies.began_completed) return tallies.week_record.season_money;
  return tallies.week.week_profit + tallies.week_record.season_money;
}

void StoreTallies(SeasonFile& file, ReviewTallies& tallies, SeasonState& season) {
  std::string counters = CountersText(tallies.week);
  if (season.StoredGamesReviewed == season.GamesInStoredWeek) {
    tallies.contribution = WeekAdded(tallies.week, season.StoredGamesBet, season.StoredPicks);
    counters = kClearedCounters;
    season.ReviewState = 0;
  }
  file.WriteWeekTally(WeekRecord(tallies, counters, season));
  file.WriteSeasonTally(SeasonRecord(tallies));
}

namespace {

// The unsettled games of the stored week, as no action, in the journal.
void JournalFoldedGames(SeasonFile& file, const SeasonState& season) {
  const int count = static_cast<int>(std::nearbyint(season.GamesInStoredWeek));
  for (int game = 1; game <= count && game <= kMaxWeekGames; ++game) {
    const StoredGame stored = file.ReadStoredGame(game);
    if (stored.mark[0] != 'N') continue;
    JournalEntry entry = StoredGameEntry(stored, season);
    if (entry.home == 0 && entry.visitor == 0) continue;  // a slot without a game
    file.AddJournalEntry(entry);
  }
}

}  // namespace

void FoldUnfinishedWeek(SeasonFile& file, const SeasonState& season) {
  // A completed week is in the season totals already.
  const StoredWeekGames games = CountStoredWeekGames(file, season);
  if (games.unsettled == 0) return;
  // An earlier week never reviewed is given up whole: its games go into the
  // journal as no action, and nothing of it was in the totals.
  if (games.settled == 0) {
    if (StoringGivesUpStoredWeek(season)) JournalFoldedGames(file, season);
    return;
  }
  JournalFoldedGames(file, season);
  ReviewTallies tallies = LoadTallies(file, season);
  tallies.contribution = WeekAdded(tallies.week, games.settled_games_bet, games.settled_picks);
  file.WriteWeekTally(WeekRecord(tallies, kClearedCounters, season));
  file.WriteSeasonTally(SeasonRecord(tallies));
}

}  // namespace sss
