// sss-data journal: the season game by game, as JOURNAL.CSV keeps it.
#include "forecast/journal_report.h"
#include "season/output_files.h"
#include "season/records.h"
#include "tools/sss_data.h"

namespace sss::data_tool {

void RunJournal(const Options& options, std::ostream& out) {
  if (options.words.size() != 1) throw UsageError("journal takes no arguments, only options");
  const std::filesystem::path& folder = options.folder;
  // Asked before the branches below, so --csv needs a whole season file too, although it prints
  // nothing from it.
  RequireDataFile(folder, kSeasonFileName, file_map::season_file::kFileSize,
                  "the season totals (records 30 and 45)");
  const std::vector<JournalEntry> entries = ReadJournal(folder);
  if (options.csv) {
    const std::filesystem::path path = JournalPath(folder);
    // The stored bytes go out unaltered. A season without a journal gives the header line alone,
    // so a reader still gets a CSV table, with no rows.
    if (std::filesystem::exists(path)) {
      const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
      out << std::string(bytes.begin(), bytes.end());
    } else {
      out << kJournalHeader << "\n";
    }
    return;
  }
  const SeasonFile file(folder);
  // The report needs the season file's sums and last run week besides the entries, because games
  // settled before the journal began are in those totals only.
  const JournalReport report =
      BuildJournalReport(entries, SeasonFileSums(file), file.ReadSettingsCode().last_run_week);
  // "--svg -" puts the chart on standard output in place of the report.
  if (options.svg == "-") {
    out << JournalReportChart(report);
    return;
  }
  if (!options.svg.empty()) WriteOutputFile(options.svg, JournalReportChart(report));
  out << (options.json ? JournalReportJson(report) : JournalReportText(report));
}

}  // namespace sss::data_tool
