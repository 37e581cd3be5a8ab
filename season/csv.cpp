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
    while (at_ < text_.size() && text_[at_] != ',' && text_[at_] != '\n' && !LineEndsAtCr()) {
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

  // CRLF ends a line; so does a lone CR that ends the text (an editor's last
  // line end cut short).
  bool LineEndsAtCr() const {
    return text_[at_] == '\r' && (at_ + 1 == text_.size() || text_[at_ + 1] == '\n');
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

// The length of the well-formed UTF-8 sequence of more than one byte at
// `at`; 1 for an ASCII byte or one that starts no such sequence.
std::size_t Utf8SequenceLength(const std::string& text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                            : 1;
  if (length == 1 || at + length > text.size()) return 1;
  for (std::size_t i = 1; i < length; ++i)
    if ((byte(at + i) & 0xC0) != 0x80) return 1;
  // No overlong forms, surrogates or code points past U+10FFFF.
  const unsigned char second = byte(at + 1);
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
      (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
    return 1;
  return length;
}

std::string ShownByte(unsigned char byte) {
  if (byte == '\n') return "\\n";
  if (byte == '\r') return "\\r";
  if (byte < 0x20) return "?";
  if (byte < 0x80) return std::string(1, static_cast<char>(byte));
  constexpr char kDigits[] = "0123456789ABCDEF";
  return std::string("\\x") + kDigits[byte >> 4] + kDigits[byte & 0xF];
}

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
  std::size_t at = 0;
  for (std::size_t characters = 0; at < field.size() && characters < kLongestShown; ++characters) {
    const std::size_t length = Utf8SequenceLength(field, at);
    if (length > 1) {
      shown.append(field, at, length);
      at += length;
    } else {
      shown += ShownByte(static_cast<unsigned char>(field[at++]));
    }
  }
  if (at < field.size()) shown += "...";
  return shown;
}

std::optional<TeamIndex> CsvTeam(const CsvRecord& record, std::map<TeamIndex, int>& seen,
                                 std::vector<CsvFault>& faults) {
  const std::optional<TeamIndex> team = FindTeam(record.fields.at(0));
  if (!team) {
    faults.push_back({record.line, "unknown team \"" + ShownField(record.fields[0]) +
                                       "\" (a number 1-28 or a team name)"});
    return std::nullopt;
  }
  if (const auto first = seen.find(*team); first != seen.end()) {
    faults.push_back({record.line, std::string(TeamName(*team)) + " twice (first on line " +
                                       std::to_string(first->second) + ")"});
    return std::nullopt;
  }
  seen.emplace(*team, record.line);
  return team;
}

void SortFaults(std::vector<CsvFault>& faults) {
  std::stable_sort(faults.begin(), faults.end(),
                   [](const CsvFault& a, const CsvFault& b) { return a.line < b.line; });
}

}  // namespace sss
