#include "forecast/opinions_row.h"

#include "forecast/text_columns.h"

namespace sss {
namespace {

// Wide enough for "  Elo -12.5 pick SAN FRANCISCO" and a blank.
constexpr std::size_t kHalf = 40;
constexpr std::size_t kLineWidth = 5;  // "-12.5"

// "  Elo  -5.1 pick ATLANTA      1422/1483": the ratings end the half when a
// blank still parts them from the pick.
std::string Half(const char* label, const GameOpinion& opinion, const std::string& visitor_name,
                 const std::string& home_name) {
  const std::string pick = opinion.pick == Pick::Home      ? home_name
                           : opinion.pick == Pick::Visitor ? visitor_name
                                                           : std::string("No play");
  const std::string fields = "  " + std::string(label) + " " +
                             Right(Fixed1(-opinion.home_margin, true), kLineWidth) + " pick " +
                             pick;
  if (fields.size() + 1 + opinion.ratings.size() > kHalf) return Left(fields, kHalf);
  return fields + Right(opinion.ratings, kHalf - fields.size());
}

}  // namespace

std::string OpinionsRow(const std::string& visitor_name, const std::string& home_name,
                        const GameOpinion& elo, const GameOpinion& least_squares) {
  return Half("Elo", elo, visitor_name, home_name) +
         Half("LSq", least_squares, visitor_name, home_name);
}

}  // namespace sss
