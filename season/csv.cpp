#include "season/csv.h"

#include <algorithm>

namespace sss {
namespace {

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

std::string HeaderText(const std::vector<std::string>& fields) {
  std::string text;
  for (const std::string& field : fields) text += (text.empty() ? "" : ",") + field;
  return text;
}

}  // namespace

std::vector<CsvRecord> ReadCsvRecords(std::string_view text, std::vector<CsvFault>& faults) {
  return CsvReader(text, faults).Records();
}

std::vector<CsvRecord> ReadCsvRows(std::string_view text, std::string_view header,
                                   std::vector<CsvFault>& faults) {
  // Spreadsheet programs start the files they save with a byte-order mark.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  std::vector<CsvRecord> records = ReadCsvRecords(text, faults);
  if (records.empty()) {
    if (faults.empty()) faults.push_back({1, "empty: no header line"});
    return records;
  }
  // A header spoilt by a stray quote is already a fault; a blank first line
  // is no header. Every record is then a row.
  if (records.front().line == 1) {
    if (HeaderText(records.front().fields) != header)
      faults.push_back({1, "wrong header: expected " + std::string(header)});
    records.erase(records.begin());
  } else if (faults.empty() || faults.front().line != 1) {
    faults.push_back({1, "no header: the first line is blank, expected " + std::string(header)});
  }
  return records;
}

std::string ShownField(const std::string& field) {
  constexpr std::size_t kLongestShown = 40;
  std::string shown;
  for (char c : field.substr(0, kLongestShown)) {
    if (c == '\n')
      shown += "\\n";
    else if (c == '\r')
      shown += "\\r";
    else
      shown += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
  }
  if (field.size() > kLongestShown) shown += "...";
  return shown;
}

TeamIndex CsvTeam(const CsvRecord& record, std::map<TeamIndex, int>& seen,
                  std::vector<CsvFault>& faults) {
  const TeamIndex team = FindTeam(record.fields.at(0));
  if (team == 0) {
    faults.push_back({record.line, "unknown team \"" + ShownField(record.fields[0]) +
                                       "\" (a number 1-28 or a team name)"});
    return 0;
  }
  if (const auto first = seen.find(team); first != seen.end()) {
    faults.push_back({record.line, std::string(TeamName(team)) + " twice (first on line " +
                                       std::to_string(first->second) + ")"});
    return 0;
  }
  seen.emplace(team, record.line);
  return team;
}

void SortFaults(std::vector<CsvFault>& faults) {
  std::stable_sort(faults.begin(), faults.end(),
                   [](const CsvFault& a, const CsvFault& b) { return a.line < b.line; });
}

}  // namespace sss
