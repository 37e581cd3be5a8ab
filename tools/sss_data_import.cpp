// sss-data import: team statistics from CSV into the season folder, stored as
// the statistics entry stores typed figures.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "season/input_file.h"
#include "season/records.h"
#include "season/season_lock.h"
#include "season/statistics_csv.h"
#include "tools/sss_data.h"

namespace sss::data_tool {

// The tool's input files are a few kilobytes: a row per team at the most.
constexpr std::size_t kLargestInputFile = 1024 * 1024;

std::string ReadInput(const std::string& name) { return ReadInputFile(name, kLargestInputFile); }

// The faults are told up to the first 20; the rest are only counted.
std::string FaultLines(const std::string& name, const std::vector<CsvFault>& faults) {
  constexpr std::size_t kFaultsTold = 20;
  std::string lines;
  for (std::size_t i = 0; i < std::min(faults.size(), kFaultsTold); ++i)
    lines += (lines.empty() ? "" : "\n") + name + ":" + std::to_string(faults[i].line) + ": " +
             faults[i].reason;
  if (faults.size() > kFaultsTold)
    lines += "\n" + name + ": " + std::to_string(faults.size() - kFaultsTold) +
             (faults.size() - kFaultsTold == 1 ? " more fault" : " more faults");
  return lines;
}

void RunImport(const Options& options, std::ostream& out) {
  RequireArguments(options, 1, "import needs one file", "sss-data import FILE|-");
  const std::string& name = options.words[1];
  // The stored figures are read and written back under the season's lock.
  const SeasonLock lock = LockSeasonOrThrow(options.folder);
  RemoveLeftTemporaries(options.folder, lock);
  RequireDataFile(options.folder, kSeasonFileName, 28 * 32, "the 28 team records");
  const StatisticsCsv csv = ParseStatisticsCsv(ReadInput(name));
  if (!csv.faults.empty()) throw InputFaults(FaultLines(name, csv.faults));
  SeasonFile file(options.folder);
  const StatisticsView view =
      options.totals ? StatisticsView::kYearToDate : StatisticsView::kWeekly;
  const std::vector<std::uint8_t> before = file.Bytes();
  StoreStatistics(file, csv.rows, view);
  const std::string stored_in = FindDataFile(options.folder, kSeasonFileName).path.string();
  // Nothing was written then (a read-only season takes such an import too).
  if (file.Bytes() == before) {
    out << "Nothing changed in " << stored_in << ": the figures given are those stored\n";
    return;
  }
  out << "Stored " << csv.rows.size() << (csv.rows.size() == 1 ? " team" : " teams") << " in "
      << stored_in
      << (options.totals ? ": year-to-date figures, replacing the stored ones\n"
                         : ": weekly figures, added to the stored ones\n");
}

}  // namespace sss::data_tool
