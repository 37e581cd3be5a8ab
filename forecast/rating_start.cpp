/*
 * Reads starting ratings from CSV text, collecting faults as it goes instead of stopping at the
 * first. Team and rating of a row are checked separately, so one row can report both. The ratings
 * may be used only when the fault list is empty, since a team without a good row stays at 0.
 */
#include "forecast/rating_start.h"

#include <charconv>
#include <cmath>
#include <map>
#include <optional>

namespace sss {
namespace {

constexpr const char* kHeader = "team,rating";

// A rating written as a plain decimal number, from 1000 to 2000.
bool ParseRating(const std::string& text, double& rating, std::string& reason) {
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), rating, std::chars_format::fixed);
  // Parsing must use up the whole text: "1.5e3" stops at the e and is refused. from_chars also
  // accepts "inf" and "nan", and a NaN would slip through both range comparisons below, hence the
  // finite test.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
      !std::isfinite(rating)) {
    reason = "is not a number";
    return false;
  }
  if (rating < kSmallestStartRating || rating > kLargestStartRating) {
    reason = "is out of range 1000-2000";
    return false;
  }
  return true;
}

std::string MissingTeams(const std::map<TeamIndex, int>& seen) {
  std::string names;
  for (TeamIndex team = 1; team <= kTeamCount; ++team)
    if (!seen.contains(team)) names += (names.empty() ? "" : ", ") + std::string(TeamName(team));
  return names;
}

}  // namespace

StartRatingsCsv ParseStartRatingsCsv(std::string_view text) {
  StartRatingsCsv csv;
  std::map<TeamIndex, int> seen;
  const std::vector<CsvRecord> rows = ReadCsvRows(text, kHeader, csv.faults);
  int last_line = 1;
  for (const CsvRecord& record : rows) {
    last_line = record.line;
    if (record.fields.size() != 2) {
      csv.faults.push_back({record.line, std::to_string(record.fields.size()) +
                                             " fields, a row has 2 (team,rating)"});
      continue;
    }
    // Runs before the rating is judged, so a row with a bad rating still has its team looked up.
    const std::optional<TeamIndex> team = CsvTeam(record, seen, csv.faults);
    double rating = 0;
    std::string reason;
    if (!ParseRating(record.fields[1], rating, reason)) {
      csv.faults.push_back(
          {record.line, "rating \"" + ShownField(record.fields[1]) + "\" " + reason});
    } else if (team) {
      csv.ratings[*team] = rating;
    }
  }
  // An empty file or a lone faulty header says all there is to say.
  const bool nothing_read = rows.empty() && !csv.faults.empty();
  if (seen.size() != kTeamCount && !nothing_read)
    csv.faults.push_back({last_line + 1, "the file ends without " + MissingTeams(seen)});
  SortFaults(csv.faults);
  return csv;
}

}  // namespace sss
