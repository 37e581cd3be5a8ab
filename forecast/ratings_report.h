#pragma once
// The rating model for people (a table of 80 columns) and for programs (CSV,
// JSON): the ratings with which a week of 1992 begins and that week's games,
// or every game rated in the order played.
#include <string>

#include "forecast/least_squares.h"

namespace sss {

enum class RatingsKind { kElo, kLeastSquares };

struct RatingsView {
  std::vector<EloGame> games;  // in the order played
  RatingsKind kind = RatingsKind::kElo;
  Ratings start = EvenRatings();  // Elo's
  std::string start_file;         // where the start ratings came from; empty: 1505 for every team
  int home_field = 3;             // least squares', in points
};

// Week 1..17 of 1992, or 18 for the ratings after the regular season; the
// view's kind of ratings.
std::string RatingsWeekTable(const RatingsView& view, int week);
std::string RatingsWeekJson(const RatingsView& view, int week);

// Elo's every game.
std::string RatingsHistoryCsv(const RatingsView& view);
std::string RatingsHistoryJson(const RatingsView& view);

}  // namespace sss
