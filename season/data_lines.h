#pragma once
// The plain-text tables of data/: blank-separated fields, '#' comments.
// Every fault names the file and the line ("schedule-1992.txt:12: ...").
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "season/season_build.h"
#include "season/teams.h"

namespace sss::data_lines {

struct DataLine {
  std::string where;  // "file:line"
  std::vector<std::string> fields;
};

// The file's data lines, comments and blank lines left out.
std::vector<DataLine> ReadDataLines(const std::filesystem::path& path);

[[noreturn]] void Fault(const DataLine& line, const std::string& what);
void RequireFields(const DataLine& line, std::size_t count);
void RequireLineCount(const std::vector<DataLine>& lines, std::size_t count, const char* file);

int Integer(const DataLine& line, std::size_t field, int low, int high, const char* what);
TeamIndex Team(const DataLine& line, std::size_t field, const char* what);
std::int32_t Date(const DataLine& line, std::size_t field);          // YYYY-MM-DD -> YYMMDD
std::int16_t SpreadTenths(const DataLine& line, std::size_t field);  // "-3.5" -> -35

}  // namespace sss::data_lines
