/*
 * Turns CSV text into StatisticsRow lists and back, and applies such rows to the team records of a
 * season file. Parsing gathers faults instead of stopping at the first, and keeps the good rows
 * beside them. StoreStatistics never sees the faults, so the caller has to check that list before
 * storing. The real season's games are brought into the same row form, so they can take the same
 * path as an imported file.
 */
#include "season/statistics_csv.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>

#include "season/number_form.h"

namespace sss {
namespace {

constexpr const char* kHeader =
    "team,rushing_for,passing_for,rushing_against,passing_against,points_for,points_against";
constexpr std::size_t kFields = 7;

// Same order as the header's columns after team, as StatisticsRow::figures and as kTeamFigures;
// the four must change together.
constexpr std::array<const char*, 6> kFigureNames = {"rushing_for",     "passing_for",
                                                     "rushing_against", "passing_against",
                                                     "points_for",      "points_against"};

// A figure the entry's field could take: digits only, 0..9999; an empty
// field is no figure.
bool ParseFigure(const std::string& text, std::optional<int>& figure, std::string& reason) {
  // Success with figure left unset, which StoreStatistics later reads as "keep the stored value".
  if (text.empty()) return true;
  int value = 0;
  // from_chars alone would accept a leading minus sign, so "-5" has to be turned away here.
  const bool digits = !text.empty() && std::all_of(text.begin(), text.end(),
                                                   [](char c) { return c >= '0' && c <= '9'; });
  if (!digits) {
    reason = "not a whole number";
    return false;
  }
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A number too large for int sets error, so it gets the same range message as 10000 does.
  if (error != std::errc() || end != text.data() + text.size() || value > kLargestEnteredFigure) {
    reason = "out of range 0-" + std::to_string(kLargestEnteredFigure);
    return false;
  }
  figure = value;
  return true;
}

void CheckRow(const CsvRecord& record, std::map<TeamIndex, int>& seen, StatisticsCsv& csv) {
  auto fault = [&](const std::string& reason) { csv.faults.push_back({record.line, reason}); };
  // With the wrong number of fields it is unknown which figure is which, so the row gets this one
  // fault and no further checks.
  if (record.fields.size() != kFields) {
    fault(std::string(record.fields.size() < kFields ? "missing" : "extra") + " field: " +
          std::to_string(record.fields.size()) + " fields, a row has " + std::to_string(kFields));
    return;
  }
  StatisticsRow row;
  const std::optional<TeamIndex> team = CsvTeam(record, seen, csv.faults);
  bool good = team.has_value();
  if (team) row.team = *team;
  // A bad figure does not end the loop, so one pass reports each faulty figure of the row. Field 0
  // is the team, hence i + 1.
  for (std::size_t i = 0; i < 6; ++i) {
    std::string reason;
    const std::string& text = record.fields[i + 1];
    if (!ParseFigure(text, row.figures[i], reason)) {
      fault(std::string(kFigureNames[i]) + " \"" + ShownField(text) + "\" is " + reason);
      good = false;
    }
  }
  if (good) csv.rows.push_back(row);
}

constexpr std::array<float TeamStats::*, 6> kTeamFigures = {
    &TeamStats::RushingYardsFor,     &TeamStats::PassingYardsFor, &TeamStats::RushingYardsAgainst,
    &TeamStats::PassingYardsAgainst, &TeamStats::PointsFor,       &TeamStats::PointsAgainst,
};

// One figure as the entry computes it from the stored value and the typed one.
float EnteredTotal(float stored_value, int typed, StatisticsView view) {
  // With 350 stored and 120 typed, the weekly view gives 470 and the year-to-date view 120; a
  // typed 0 gives 350 in both.
  const int stored = RoundToInt16(stored_value);
  if (view == StatisticsView::kWeekly) return static_cast<float>(stored + typed);
  return static_cast<float>(typed == 0 ? stored : typed);
}

StatisticsRow TeamWeek(TeamIndex team, int rushing_for, int passing_for, int rushing_against,
                       int passing_against) {
  // The points are a real 0, not an empty field, and in EnteredTotal a 0 leaves the stored points
  // at their rounded value in either view.
  return {team, {rushing_for, passing_for, rushing_against, passing_against, 0, 0}};
}

}  // namespace

StatisticsCsv ParseStatisticsCsv(std::string_view text) {
  StatisticsCsv csv;
  std::map<TeamIndex, int> seen;
  for (const CsvRecord& record : ReadCsvRows(text, kHeader, csv.faults))
    CheckRow(record, seen, csv);
  // Faults of the CSV reader and of the row checks share one list and are put in order here.
  SortFaults(csv.faults);
  return csv;
}

std::string StatisticsCsvText(const std::vector<StatisticsRow>& rows) {
  std::string text = std::string(kHeader) + "\r\n";
  for (const StatisticsRow& row : rows) {
    text += TeamName(row.team);
    // An unset figure becomes an empty field and a 0 becomes "0", so parsing the text again keeps
    // the two apart.
    for (const std::optional<int>& figure : row.figures)
      text += "," + (figure ? std::to_string(*figure) : std::string());
    text += "\r\n";
  }
  return text;
}

void StoreStatistics(SeasonFile& file, const std::vector<StatisticsRow>& rows,
                     StatisticsView view) {
  for (const StatisticsRow& row : rows) {
    // Starting from the record as read keeps the figures that the row leaves empty.
    TeamStats stats = file.ReadTeamRecord(row.team);
    for (std::size_t i = 0; i < 6; ++i) {
      if (row.figures[i])
        stats.*kTeamFigures[i] = EnteredTotal(stats.*kTeamFigures[i], *row.figures[i], view);
    }
    file.WriteTeamStats(row.team, stats);
  }
  file.Commit();
}

std::vector<StatisticsRow> RealWeekRows(const std::vector<RealSeasonGame>& season, int week) {
  std::vector<StatisticsRow> rows;
  for (const RealSeasonGame& g : season) {
    if (g.week != week) continue;
    // Each game gives two rows with the yards swapped: what the visitor gained is what the home
    // team allowed.
    rows.push_back(
        TeamWeek(g.visitor, g.visitor_rushing, g.visitor_passing, g.home_rushing, g.home_passing));
    rows.push_back(
        TeamWeek(g.home, g.home_rushing, g.home_passing, g.visitor_rushing, g.visitor_passing));
  }
  std::sort(rows.begin(), rows.end(),
            [](const StatisticsRow& a, const StatisticsRow& b) { return a.team < b.team; });
  return rows;
}

std::vector<StatisticsRow> RealTotalsRows(const std::vector<RealSeasonGame>& season, int week) {
  // week + 1 makes the requested week itself count: totals through week 3 are those before week 4.
  const RealSeasonTotals totals = RealSeasonBefore(season, week + 1);
  std::vector<StatisticsRow> rows;
  for (TeamIndex team = 1; team <= kTeamCount; ++team) {
    const TeamStats& t = totals[team];
    rows.push_back({team,
                    {RoundToInt16(t.RushingYardsFor), RoundToInt16(t.PassingYardsFor),
                     RoundToInt16(t.RushingYardsAgainst), RoundToInt16(t.PassingYardsAgainst),
                     std::nullopt, std::nullopt}});
  }
  return rows;
}

}  // namespace sss
