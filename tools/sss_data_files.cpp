// sss-data init, and the checks and formats the other commands share.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <system_error>

#include "platform/cp437.h"
#include "season/records.h"
#include "season/season_folder.h"
#include "tools/sss_data.h"

namespace sss::data_tool {

// Called before a data file is read, so that a bad file is told by name. The faults are looked for
// in order: several names that differ in case, no regular file, too few bytes. `needed` is a
// minimum, and a longer file passes. `holding` is a plural phrase for the message, as in "the 28
// team records need 896".
void RequireDataFile(const std::filesystem::path& folder, const char* name, std::uintmax_t needed,
                     const char* holding) {
  const DataFileLookup lookup = FindDataFile(folder, name);
  if (lookup.Ambiguous()) {
    std::string names;
    for (const std::string& other : lookup.other_cases) names += " " + other;
    throw DataFileError(std::string(name) + ": more than one name in " + folder.string() +
                        " differs from it only in case:" + names);
  }
  const std::filesystem::path& path = lookup.path;
  std::error_code error;
  // With an error code given, is_regular_file returns false instead of throwing, so a folder of
  // that name or a path that cannot be examined is also told as not found.
  const bool regular = std::filesystem::is_regular_file(path, error);
  if (!regular) {
    throw DataFileError(std::string(name) + ": not found in " + folder.string());
  }
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  // Must come before the size test: on failure file_size returns the largest uintmax_t, which
  // would pass as long enough.
  if (error) throw DataFileError(std::string(name) + ": " + error.message());
  if (size < needed) {
    throw DataFileError(std::string(name) + ": too short, " + std::to_string(size) + " bytes; " +
                        holding + " need " + std::to_string(needed));
  }
}

namespace {

std::string JoinedNames(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
  return joined;
}

}  // namespace

void RunInit(const Options& options, std::ostream& out) {
  RequireArguments(options, 1, "init needs one folder", "sss-data init DIR");
  const std::filesystem::path folder = options.words[1];
  // Asked before anything is made, so a refused init changes nothing in the folder.
  if (HoldsDataFile(folder, kSeasonFileName)) {
    throw Refusal(folder.string() + " already holds a FOOTBALL.DAT; it is left as it is");
  }
  const std::vector<std::string> made = MakeSeasonFolder(folder);
  out << "New season folder " << folder.string() << ": " << JoinedNames(made);
  std::vector<std::string> kept;
  // A file missing from `made` was there before. The lookup gives its name in the case it has on
  // disk. The season file needs no such test, since the check above has ruled it out.
  for (const char* name : {kScheduleFileName, kPreviousSeasonFileName})
    if (std::find(made.begin(), made.end(), name) == made.end())
      kept.push_back(FindDataFile(folder, name).path.filename().string());
  if (!kept.empty()) out << "; kept the " << JoinedNames(kept) << " already there";
  out << "\n";
}

// Used both for the commands that take --dir and for Run's choice of a folder, so the two cannot
// drift apart.
const std::vector<std::string>& SeasonFolderCommands() {
  static const std::vector<std::string> commands{"show", "predict", "import", "journal"};
  return commands;
}

std::filesystem::path SeasonFolderToRead(const std::optional<std::filesystem::path>& named) {
  const ChosenSeasonFolder chosen = ChooseSeasonFolder(named);
  // The notice goes to standard error to keep JSON and CSV on standard output unmixed.
  if (!chosen.notice.empty()) std::cerr << "sss-data: " << chosen.notice << "\n";
  return chosen.folder;
}

void RequireArguments(const Options& options, std::size_t count, const std::string& needs,
                      const std::string& usage) {
  // words[0] is the command itself. The list must not be empty, or the unsigned subtraction would
  // wrap round to a huge count.
  const std::size_t given = options.words.size() - 1;
  if (given < count) throw UsageError(needs + ": " + usage);
  if (given > count) throw UsageError("too many arguments: " + usage);
}

// The whole text must be digits with at most a leading minus: "3x", "+3" and "" are refused. A
// number too large for an int fails in from_chars and is told as not a whole number, not as out of
// range. Both bounds are allowed values.
int RequireWhole(const std::string& text, int low, int high, const std::string& what) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    throw UsageError(what + " \"" + text + "\" is not a whole number");
  }
  if (value < low || value > high) {
    throw UsageError(what + " " + text + " is outside " + std::to_string(low) + "-" +
                     std::to_string(high));
  }
  return value;
}

std::string Utf8Text(std::string_view cp437) {
  std::string text;
  for (char c : cp437) text += Cp437ToUtf8(static_cast<std::uint8_t>(c));
  return text;
}

nlohmann::ordered_json JsonNumber(float value) {
  // JSON has no form for infinity or not-a-number, so they become null.
  if (!std::isfinite(value)) return nullptr;
  // Whole figures (yards, points, codes) read as integers.
  if (value == std::trunc(value) && std::fabs(value) < 1e15f)
    return static_cast<std::int64_t>(value);
  // The shortest digits that read back to the single, as the double that
  // prints with them.
  char text[32];
  // A plain cast of the single 0.1 to double would print as 0.10000000149011612; going through the
  // text "0.1" gives 0.1. to_chars does not end the text with a zero, which strtod needs.
  const auto written = std::to_chars(text, text + sizeof text, value);
  *written.ptr = '\0';
  return std::strtod(text, nullptr);
}

// Seven significant digits without trailing zeros: 3.5 gives "3.5" and 21 gives "21".
std::string PlainNumber(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", value);
  return text;
}

// Splits the number by decimal places into month/day/year: 920906 gives 9209 % 100 = 09, then 06,
// then 92, so "09/06/92".
std::string DateText(double yymmdd) {
  const long date = std::lround(yymmdd);
  char text[16];
  std::snprintf(text, sizeof text, "%02ld/%02ld/%02ld", (date / 100) % 100, date % 100,
                (date / 10000) % 100);
  return text;
}

}  // namespace sss::data_tool
