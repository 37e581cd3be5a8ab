#pragma once
// CSV (RFC 4180) as the data files' imports take it: records split, faults
// noted with their line, the header line checked, a team field looked up.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "season/teams.h"

namespace sss {

struct CsvFault {
  int line = 0;
  std::string reason;
};

struct CsvRecord {
  int line = 0;  // where the record starts
  std::vector<std::string> fields;
};

// The records of the text; a quoted field may hold commas, doubled quotes and
// line breaks, and LF alone ends a record as CRLF does. A faulty record is
// noted in `faults` and left out; blank lines are left out.
std::vector<CsvRecord> ReadCsvRecords(std::string_view text, std::vector<CsvFault>& faults);

// The records after the header line, which must be `header` (after a
// byte-order mark, if any): an empty text, a blank first line or another
// header is a fault.
std::vector<CsvRecord> ReadCsvRows(std::string_view text, std::string_view header,
                                   std::vector<CsvFault>& faults);

// A field as a fault quotes it: a line break inside quotes must not split
// the one-line message, bytes that are not UTF-8 show as \xFF (they would
// garble the terminal), other controls (NUL too) as "?", and a long field
// shows only its first 40 characters.
std::string ShownField(const std::string& field);

// The team of a row's first field (its number or its name), each team once:
// none and a fault otherwise. `seen` holds the line of each team found so far.
std::optional<TeamIndex> CsvTeam(const CsvRecord& record, std::map<TeamIndex, int>& seen,
                                 std::vector<CsvFault>& faults);

// The faults in line order, as they are reported.
void SortFaults(std::vector<CsvFault>& faults);

}  // namespace sss
