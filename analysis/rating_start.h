#pragma once
// Start-of-1991 ratings a user brings (published ones, say): CSV with the
// header line team,rating and one row for each of the 28 teams, a team being
// its number or its name. A file with any fault is refused whole.
#include <string_view>
#include <vector>

#include "analysis/ratings.h"
#include "season/csv.h"

namespace sss {

inline constexpr double kLargestStartRating = 9999;

struct StartRatingsCsv {
  Ratings ratings{};
  std::vector<CsvFault> faults;  // in line order
};

StartRatingsCsv ParseStartRatingsCsv(std::string_view text);

}  // namespace sss
