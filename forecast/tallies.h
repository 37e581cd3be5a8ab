#pragma once
// The review's tallies: the stored week's counts and the season totals as
// read at the start of a visit, the percentages shown, and the rewrite of
// both tally records after every settled game.
#include "forecast/settlement.h"
#include "season/records.h"

namespace sss {

struct SeasonState;

// What the stored week adds to the season totals; zero unless the week is
// completed during this visit.
struct WeekContribution {
  float correct_bets = 0;
  float games_bet = 0;
  float correct_picks = 0;
  float picks = 0;
  float bet_pushes = 0;
  float pick_pushes = 0;
  float profit = 0;
};

// As shown: the whole counts' percentage truncated to one decimal (7 of 10
// is 70.0, 18 of 28 is 64.2).
struct Percentages {
  float sss_week = 0;
  float player_week = 0;
  float player_season = 0;
  float sss_season = 0;
};

struct ReviewTallies {
  WeekCounts week;
  WeekTally week_record;      // record 30 as read: its season fields are the base of every write
  SeasonTally season_record;  // record 45 as read
  WeekContribution contribution;
  Percentages percentages;
  // The visit began after the stored week had been folded into the season
  // totals: its profit is then already part of the season profit.
  bool began_completed = false;
};

ReviewTallies LoadTallies(const SeasonFile& file, const SeasonState& season);

// Keeps a value whose divisor is not above 0 as it was.
void ComputePercentages(ReviewTallies& tallies);

// The money of all completed weeks plus the stored week's, counted once.
float YearToDateProfit(const ReviewTallies& tallies);

// A two-character counter of record 30: the last two characters of the
// number's text form (5 gives " 5"); read back as the characters' value.
std::string CounterText(float value);
float CounterValue(const std::string& counters, int index);  // index 0..3

// Rewrites records 30 and 45 in the file image; completes the week (season
// contribution, counters reset, nothing left to review) when its last
// unreviewed game has just been settled.
void StoreTallies(SeasonFile& file, ReviewTallies& tallies, SeasonState& season);

// Called, in the file image, before a new week is stored over a stored week
// whose review was begun and not completed: its settled games go into the
// season totals as completing the week would have put them, every unsettled
// game counting as one without pick or bet (a game not played voids its
// bets). Otherwise its results would be lost with the records.
void FoldUnfinishedWeek(SeasonFile& file, const SeasonState& season);

}  // namespace sss
