#pragma once
// The analysis screen's row of second opinions under --replay: for the Elo
// model and the least-squares ratings, each its line (the home team's spread
// the model would set, negative when it favours the home team), its pick
// against the entered spread, and both teams' ratings where they fit.
#include <string>

#include "forecast/ratings.h"

namespace sss {

struct GameOpinion {
  double home_margin = 0;  // the model's expected home margin
  Pick pick = Pick::NoPlay;
  std::string ratings;  // the visitor's and the home team's, "1422/1483"
};

// "Elo" in columns 1-40, the least-squares ratings in 41-80; names as the
// screen shows them (the home team's in capitals).
std::string OpinionsRow(const std::string& visitor_name, const std::string& home_name,
                        const GameOpinion& elo, const GameOpinion& least_squares);

}  // namespace sss
