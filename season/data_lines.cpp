/*
 * Turns blank-separated text tables into checked values and throws SeasonDataError at the first
 * fault. ReadDataLines splits a file into fields and stamps each line with its place, which Fault
 * later puts in front of its message. The field readers index a line's fields without a bounds
 * check, so RequireFields has to pass before they are called.
 */
#include "season/data_lines.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace sss::data_lines {

std::vector<DataLine> ReadDataLines(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw SeasonDataError(path.filename().string() + ": cannot be read");
  std::vector<DataLine> lines;
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    // Without a '#', find gives npos and substr keeps the whole line. A line that is all comment
    // yields no fields and is dropped below, yet it still counts in the numbering.
    text = text.substr(0, text.find('#'));
    std::istringstream words(text);
    DataLine line{path.filename().string() + ":" + std::to_string(number), {}};
    for (std::string word; words >> word;) line.fields.push_back(word);
    if (!line.fields.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

void Fault(const DataLine& line, const std::string& what) {
  throw SeasonDataError(line.where + ": " + what);
}

void RequireFields(const DataLine& line, std::size_t count) {
  if (line.fields.size() != count) {
    Fault(line, "expected " + std::to_string(count) + " fields, found " +
                    std::to_string(line.fields.size()));
  }
}

// Both bounds are allowed values. from_chars takes no leading blank or plus sign, so "+5" fails
// with an error, while "12a" parses as 12 and is caught because the end falls short of the text's.
int Integer(const DataLine& line, std::size_t field, int low, int high, const char* what) {
  const std::string& text = line.fields[field];
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) {
    Fault(line, std::string(what) + " \"" + text + "\" is not a whole number");
  }
  if (value < low || value > high) {
    Fault(line, std::string(what) + " " + text + " is outside " + std::to_string(low) + ".." +
                    std::to_string(high));
  }
  return value;
}

TeamIndex Team(const DataLine& line, std::size_t field, const char* what) {
  return static_cast<TeamIndex>(Integer(line, field, 1, kTeamCount, what));
}

// YYYY-MM-DD -> YYMMDD.
std::int32_t Date(const DataLine& line, std::size_t field) {
  const std::string& text = line.fields[field];
  int year = 0, month = 0, day = 0;
  char dash1 = 0, dash2 = 0;
  std::istringstream in(text);
  // Reading the day has to run into the end of the text: "1992-09-06x" stops at the x, eof is not
  // set and the date is refused.
  if (!(in >> year >> dash1 >> month >> dash2 >> day) || dash1 != '-' || dash2 != '-' ||
      !in.eof() || year < 1900 || year > 1999 || month < 1 || month > 12 || day < 1 || day > 31) {
    Fault(line, "date \"" + text + "\" is not a date YYYY-MM-DD of the 1900s");
  }
  return (year % 100) * 10000 + month * 100 + day;
}

// A spread as quoted ("-7", "2.5") in tenths of a point.
std::int16_t SpreadTenths(const DataLine& line, std::size_t field) {
  const std::string& text = line.fields[field];
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "-3.5" gives -35; "2.25" gives 22.5, which is half a tenth from a whole one and is refused.
  // The small tolerance is there because a decimal fraction is seldom exact in binary.
  const double tenths = value * 10;
  if (error != std::errc() || end != text.data() + text.size() || std::fabs(tenths) > 999 ||
      std::fabs(tenths - std::round(tenths)) > 1e-6) {
    Fault(line, "spread \"" + text + "\" is not a number of whole tenths");
  }
  // Rounded, not cast: a product just under a whole number would otherwise lose a tenth.
  return static_cast<std::int16_t>(std::lround(tenths));
}

void RequireLineCount(const std::vector<DataLine>& lines, std::size_t count, const char* file) {
  if (lines.size() != count) {
    throw SeasonDataError(std::string(file) + ": expected " + std::to_string(count) +
                          " lines, found " + std::to_string(lines.size()));
  }
}

}  // namespace sss::data_lines
