#pragma once
// sss-data: the pieces its commands share.
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "forecast/ratings.h"
#include "platform/command_line.h"
#include "season/csv.h"

namespace sss::data_tool {

// A command line refused: "sss-data: reason (see sss-data COMMAND --help)",
// exit status 2.
using UsageError = CommandLineError;

// Work the tool refuses to do (a season it would overwrite): one line on
// stderr, exit status 2.
struct Refusal : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// An input file refused whole: one "FILE:LINE: reason" per line, exit status 2.
struct InputFaults : Refusal {
  using Refusal::Refusal;
};

constexpr int kLargestHomeField = 10;

struct Options {
  std::optional<std::filesystem::path> named_folder;  // --dir DIR
  std::filesystem::path folder = ".";                 // the season folder read
  bool json = false;
  std::vector<std::string> words;  // the command and its arguments, options removed
  std::string spread;              // --spread
  std::vector<std::string> weeks;  // --weeks VN HN
  std::string home_field;          // --hfa
  bool previous_year = false;
  bool totals = false;              // import --totals, real-week --totals
  bool games = false;               // real-week --games
  std::string previous_year_weeks;  // --previous-year-weeks K
  std::string vigorish;             // --vigorish 0|10
  std::string stake;                // --stake S
  std::string svg;                  // --svg FILE
  std::string start;                // --start FILE: start-of-1991 ratings
  std::string week;                 // ratings --week N
  bool history = false;             // ratings --history
  bool least_squares = false;       // ratings --least-squares
  bool csv = false;                 // journal --csv
  bool help = false;                // --help, of the tool or of a command
  bool version = false;
};

// The commands that read a season folder, the one --dir names or the one sss
// would play.
const std::vector<std::string>& SeasonFolderCommands();
// That folder, said on stderr when it is not the current one as sss says it.
std::filesystem::path SeasonFolderToRead(const std::optional<std::filesystem::path>& named);

// Each command writes its whole output to `out`; it reaches stdout only when
// the command succeeds.
void RunInit(const Options& options, std::ostream& out);
void RunShow(const Options& options, std::ostream& out);
void RunPredict(const Options& options, std::ostream& out);
void RunImport(const Options& options, std::ostream& out);
void RunRealWeek(const Options& options, std::ostream& out);
void RunBacktest(const Options& options, std::ostream& out);
void RunRatings(const Options& options, std::ostream& out);
void RunJournal(const Options& options, std::ostream& out);

// Exactly `count` arguments after the command: fewer is "`needs`: `usage`",
// more is "too many arguments: `usage`"; UsageError otherwise.
void RequireArguments(const Options& options, std::size_t count, const std::string& needs,
                      const std::string& usage);

// A whole number low..high as given for an option or argument; UsageError
// naming `what` otherwise.
int RequireWhole(const std::string& text, int low, int high, const std::string& what);
int RequireWeeksPlayed(const std::string& text, const std::string& what);
float RequireSpread(const std::string& text);  // the home team's spread
double RequireStake(const std::string& text);
int RequireVigorish(const std::string& text);  // per cent

// Refuses a data file that is missing or shorter than `needed` bytes, naming
// what the missing part holds.
void RequireDataFile(const std::filesystem::path& folder, const char* name, std::uintmax_t needed,
                     const char* holding);

// The text of an input file, or of standard input for "-"; DataFileError
// naming it and the reason when it cannot be read or holds over 1 MB.
std::string ReadInput(const std::string& name);
// One "FILE:LINE: reason" line per fault.
std::string FaultLines(const std::string& name, const std::vector<CsvFault>& faults);

// The start-of-1991 ratings --start names (all 1505 without it); a faulty
// file refused whole.
struct StartRatings {
  Ratings ratings = EvenRatings();
  std::string file;  // as given; empty without --start
};
StartRatings RequireStartRatings(const Options& options);

// A text of the data files (code page 437) as UTF-8, for JSON.
std::string Utf8Text(std::string_view cp437);
// A single-precision figure as the JSON number that reads back to it, with
// no more digits than that takes (a whole figure as an integer); null when it
// is not finite.
nlohmann::ordered_json JsonNumber(float value);
std::string PlainNumber(double value);  // up to 7 significant digits, no exponent for our figures
std::string DateText(double yymmdd);    // "MM/DD/YY"

}  // namespace sss::data_tool
