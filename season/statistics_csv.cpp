#include "season/statistics_csv.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "season/number_form.h"

namespace sss {
namespace {

constexpr const char* kHeader =
    "team,rushing_for,passing_for,rushing_against,passing_against,points_for,points_against";
constexpr std::size_t kFields = 7;

struct CsvRecord {
  int line = 0;  // where the record starts
  std::vector<std::string> fields;
};

// Splits RFC 4180 text into records; a quoted field may hold commas, doubled
// quotes and line breaks. LF alone ends a record as CRLF does.
class CsvReader {
 public:
  CsvReader(std::string_view text, std::vector<CsvFault>& faults) : text_(text), faults_(faults) {}

  std::vector<CsvRecord> Records() {
    std::vector<CsvRecord> records;
    while (at_ < text_.size()) {
      CsvRecord record{line_, {}};
      if (!ReadRecord(record.fields)) continue;
      // A blank line holds no team: left out, as an editor's last empty line.
      const bool blank_line = record.fields.size() == 1 && record.fields[0].empty();
      if (!blank_line) records.push_back(std::move(record));
    }
    return records;
  }

 private:
  // False when the record is faulty (the fault is noted and the rest of its
  // line skipped).
  bool ReadRecord(std::vector<std::string>& fields) {
    const int first_line = line_;
    for (;;) {
      std::string field;
      if (!ReadField(field)) {
        faults_.push_back({first_line, fault_});
        SkipLine();
        return false;
      }
      fields.push_back(std::move(field));
      if (at_ >= text_.size()) return true;
      const char next = text_[at_++];
      if (next == ',') continue;
      if (next == '\r' && at_ < text_.size() && text_[at_] == '\n') ++at_;
      ++line_;
      return true;
    }
  }

  bool ReadField(std::string& field) {
    if (at_ < text_.size() && text_[at_] == '"') return ReadQuoted(field);
    while (at_ < text_.size() && text_[at_] != ',' && text_[at_] != '\n' &&
           !(text_[at_] == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n')) {
      if (text_[at_] == '"') {
        fault_ = "a quote inside an unquoted field";
        return false;
      }
      field += text_[at_++];
    }
    return true;
  }

  bool ReadQuoted(std::string& field) {
    ++at_;
    for (;;) {
      if (at_ >= text_.size()) {
        fault_ = "a quoted field is not closed";
        return false;
      }
      const char c = text_[at_++];
      if (c == '"') {
        if (at_ < text_.size() && text_[at_] == '"') {
          field += '"';
          ++at_;
          continue;
        }
        if (at_ < text_.size() && text_[at_] != ',' && text_[at_] != '\r' && text_[at_] != '\n') {
          fault_ = "text after a closing quote";
          return false;
        }
        return true;
      }
      if (c == '\n') ++line_;
      field += c;
    }
  }

  void SkipLine() {
    while (at_ < text_.size() && text_[at_++] != '\n') {
    }
    ++line_;
  }

  std::string_view text_;
  std::vector<CsvFault>& faults_;
  std::size_t at_ = 0;
  int line_ = 1;
  std::string fault_;
};

constexpr std::array<const char*, 6> kFigureNames = {"rushing_for",     "passing_for",
                                                     "rushing_against", "passing_against",
                                                     "points_for",      "points_against"};

// A figure the entry's field could take: digits only, 0..9999; an empty
// field is no figure.
bool ParseFigure(const std::string& text, std::optional<int>& figure, std::string& reason) {
  if (text.empty()) return true;
  int value = 0;
  const bool digits = !text.empty() && std::all_of(text.begin(), text.end(),
                                                   [](char c) { return c >= '0' && c <= '9'; });
  if (!digits) {
    reason = "not a whole number";
    return false;
  }
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value > kLargestEnteredFigure) {
    reason = "out of range 0-" + std::to_string(kLargestEnteredFigure);
    return false;
  }
  figure = value;
  return true;
}

// A field as a fault quotes it: a line break inside quotes must not split
// the one-line message.
std::string Shown(const std::string& field) {
  std::string shown;
  for (char c : field) {
    if (c == '\n')
      shown += "\\n";
    else if (c == '\r')
      shown += "\\r";
    else
      shown += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
  }
  return shown;
}

void CheckRow(const CsvRecord& record, std::map<TeamIndex, int>& seen, StatisticsCsv& csv) {
  auto fault = [&](const std::string& reason) { csv.faults.push_back({record.line, reason}); };
  if (record.fields.size() != kFields) {
    fault(std::string(record.fields.size() < kFields ? "missing" : "extra") + " field: " +
          std::to_string(record.fields.size()) + " fields, a row has " + std::to_string(kFields));
    return;
  }
  StatisticsRow row;
  row.team = FindTeam(record.fields[0]);
  bool good = true;
  if (row.team == 0) {
    fault("unknown team \"" + Shown(record.fields[0]) + "\" (a number 1-28 or a team name)");
    good = false;
  } else if (const auto first = seen.find(row.team); first != seen.end()) {
    fault(std::string(TeamName(row.team)) + " twice (first on line " +
          std::to_string(first->second) + ")");
    good = false;
  } else {
    seen.emplace(row.team, record.line);
  }
  for (std::size_t i = 0; i < 6; ++i) {
    std::string reason;
    const std::string& text = record.fields[i + 1];
    if (!ParseFigure(text, row.figures[i], reason)) {
      fault(std::string(kFigureNames[i]) + " \"" + Shown(text) + "\" is " + reason);
      good = false;
    }
  }
  if (good) csv.rows.push_back(row);
}

std::string HeaderText(const std::vector<std::string>& fields) {
  std::string text;
  for (const std::string& field : fields) text += (text.empty() ? "" : ",") + field;
  return text;
}

constexpr std::array<float TeamStats::*, 6> kTeamFigures = {
    &TeamStats::RushingYardsFor,     &TeamStats::PassingYardsFor, &TeamStats::RushingYardsAgainst,
    &TeamStats::PassingYardsAgainst, &TeamStats::PointsFor,       &TeamStats::PointsAgainst,
};

// One figure as the entry computes it from the stored value and the typed one.
float EnteredTotal(float stored_value, int typed, StatisticsView view) {
  const int stored = RoundToInt16(stored_value);
  if (view == StatisticsView::kWeekly) return static_cast<float>(stored + typed);
  return static_cast<float>(typed == 0 ? stored : typed);
}

StatisticsRow TeamWeek(TeamIndex team, int rushing_for, int passing_for, int rushing_against,
                       int passing_against) {
  return {team, {rushing_for, passing_for, rushing_against, passing_against, 0, 0}};
}

}  // namespace

StatisticsCsv ParseStatisticsCsv(std::string_view text) {
  StatisticsCsv csv;
  std::vector<CsvRecord> records = CsvReader(text, csv.faults).Records();
  if (records.empty()) {
    if (csv.faults.empty()) csv.faults.push_back({1, "empty: no header line"});
    return csv;
  }
  // A header spoilt by a stray quote is already a fault; every record is then a row.
  std::size_t first_row = 0;
  if (records.front().line == 1) {
    if (HeaderText(records.front().fields) != kHeader)
      csv.faults.push_back({1, "wrong header: expected " + std::string(kHeader)});
    first_row = 1;
  }
  std::map<TeamIndex, int> seen;
  for (std::size_t i = first_row; i < records.size(); ++i) CheckRow(records[i], seen, csv);
  std::stable_sort(csv.faults.begin(), csv.faults.end(),
                   [](const CsvFault& a, const CsvFault& b) { return a.line < b.line; });
  return csv;
}

std::string StatisticsCsvText(const std::vector<StatisticsRow>& rows) {
  std::string text = std::string(kHeader) + "\r\n";
  for (const StatisticsRow& row : rows) {
    text += TeamName(row.team);
    for (const std::optional<int>& figure : row.figures)
      text += "," + (figure ? std::to_string(*figure) : std::string());
    text += "\r\n";
  }
  return text;
}

void StoreStatistics(SeasonFile& file, const std::vector<StatisticsRow>& rows,
                     StatisticsView view) {
  for (const StatisticsRow& row : rows) {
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
