// sss-data real-week and backtest: the real 1992 season shipped beside the
// program, a week's figures for import and the forecast's record over it.
#include <charconv>
#include <cmath>

#include "forecast/backtest_report.h"
#include "season/output_files.h"
#include "season/records.h"
#include "season/season_folder.h"
#include "season/statistics_csv.h"
#include "tools/sss_data.h"

namespace sss::data_tool {
namespace {

// A stake the program's bet amount field could take (four characters).
constexpr double kLargestStake = 9999;

// An empty option text means the option was not given, so the default held in BacktestSettings
// stays. The texts pass the same checks that ToolOptions ran on them, this time for their values.
BacktestSettings RequireSettings(const Options& options) {
  BacktestSettings settings;
  if (!options.home_field.empty())
    settings.home_field = RequireWhole(options.home_field, 0, 10, "home-field advantage");
  if (!options.previous_year_weeks.empty()) {
    settings.previous_year_weeks =
        RequireWhole(options.previous_year_weeks, 0, kRegularSeasonWeeks, "previous-year weeks");
  }
  if (!options.vigorish.empty()) settings.vigorish_percent = RequireVigorish(options.vigorish);
  if (!options.stake.empty()) settings.stake = RequireStake(options.stake);
  const StartRatings start = RequireStartRatings(options);
  settings.start_ratings = start.ratings;
  settings.start_ratings_file = start.file;
  return settings;
}

}  // namespace

// Parses in fixed form, so an exponent stops the parse: "1e3" ends at the "e", short of the text's
// end, and is refused. A leading plus or blank is refused too. The words "inf" and "nan" do parse,
// which is why std::isfinite is asked as well.
double RequireStake(const std::string& text) {
  double value = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
      !std::isfinite(value)) {
    throw UsageError("stake \"" + text + "\" is not a number");
  }
  // The lower bound is open and the upper one closed: 0 is refused, 0.5 and 9999 pass, 9999.5 is
  // refused.
  if (value <= 0 || value > kLargestStake) {
    throw UsageError("stake " + text + " is refused: it must be above 0 and at most 9999");
  }
  return value;
}

// Compares the text itself, not its value, so "010" and "10.0" are refused although they equal 10.
int RequireVigorish(const std::string& text) {
  if (text != "0" && text != "10")
    throw UsageError("vigorish \"" + text + "\" is refused: 0 or 10 (per cent)");
  return text == "0" ? 0 : 10;
}

void RunRealWeek(const Options& options, std::ostream& out) {
  RequireArguments(options, 1, "real-week needs a week", "sss-data real-week N");
  // Without this check --games would win silently, as it is tested first below.
  if (options.totals && options.games)
    throw UsageError("real-week takes --totals or --games, not both");
  const int week = RequireWhole(options.words[1], 1, kRegularSeasonWeeks, "week");
  const std::vector<RealSeasonGame> season = RegularSeason(ReadShippedRealSeason());
  if (options.games)
    out << RealWeekGamesText(season, week);
  else
    out << StatisticsCsvText(options.totals ? RealTotalsRows(season, week)
                                            : RealWeekRows(season, week));
}

void RunBacktest(const Options& options, std::ostream& out) {
  if (options.words.size() != 1) throw UsageError("backtest takes no arguments, only options");
  const BacktestSettings settings = RequireSettings(options);
  const std::filesystem::path folder = ShippedSeasonFolder();
  BacktestSeason season;
  try {
    season = ReadBacktestSeason(folder);
  } catch (const std::exception& error) {
    // Rethrown as a DataFileError so the message says that the shipped data is at fault, not the
    // user's folder, and where it lies.
    throw DataFileError(std::string("the shipped ") + error.what() + " (" + folder.string() + ")");
  }
  // sss:: names the replay itself, not this command's function of the same name.
  const BacktestResult result = sss::RunBacktest(season, settings);
  // "--svg -" puts the chart on standard output in place of the records.
  if (options.svg == "-") {
    out << BacktestChart(result);
    return;
  }
  // The chart file is written before the records are printed, so a failed write leaves standard
  // output empty.
  if (!options.svg.empty()) WriteOutputFile(options.svg, BacktestChart(result));
  if (options.games)
    out << (options.json ? BacktestGamesJson(result) : BacktestGamesCsv(result));
  else
    out << (options.json ? BacktestJson(result) : BacktestTable(result));
}

}  // namespace sss::data_tool
