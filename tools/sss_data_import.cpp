// sss-data import: team statistics from CSV into the season folder, stored as
// the statistics entry stores typed figures.
#include "season/input_file.h"
#include "season/records.h"
#include "season/season_lock.h"
#include "season/statistics_csv.h"
#include "tools/sss_data.h"

namespace sss::data_tool {

// The tool's input files are a few kilobytes: a row per team at the most.
constexpr std::size_t kLargestInputFile = 1024 * 1024;

std::string ReadInput(const std::string& name) { return ReadInputFile(name, kLargestInputFile); }

std::string FaultLines(const std::string& name, const std::vector<CsvFault>& faults) {
  std::string lines;
  for (const CsvFault& fault : faults)
    lines +=
        (lines.empty() ? "" : "\n") + name + ":" + std::to_string(fault.line) + ": " + fault.reason;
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
  StoreStatistics(file, csv.rows, view);
  out << "Stored " << csv.rows.size() << (csv.rows.size() == 1 ? " team" : " teams") << " in "
      << FindDataFile(options.folder, kSeasonFileName).path.string()
      << (options.totals ? ": year-to-date figures, replacing the stored ones\n"
                         : ": weekly figures, added to the stored ones\n");
}

}  // namespace sss::data_tool
