#pragma once
// Start-of-1991 ratings a user brings (published ones, say): CSV with the
// header line team,rating and one row for each of the 28 teams, a team being
// its number or its name. A file with any fault is refused whole.
#include <string_view>
#include <vector>

#include "forecast/ratings.h"
#include "season/csv.h"

namespace sss {

// From 1000 to 2000, as published ratings of pro teams are: every game's
// update stays defined, since its divisor 0.001 d_w + 2.2 would reach zero
// when an underdog 2200 points behind wins, sending ratings to infinity.
inline constexpr double kSmallestStartRating = 1000;
inline constexpr double kLargestStartRating = 2000;

struct StartRatingsCsv {
  Ratings ratings{};
  std::vector<CsvFault> faults;  // in line order
};

StartRatingsCsv ParseStartRatingsCsv(std::string_view text);

}  // namespace sss
