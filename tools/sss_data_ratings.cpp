// sss-data ratings: the rating model's view of the real 1992 season, a week
// at a time or every game in the order played.
#include "forecast/rating_start.h"
#include "forecast/ratings_report.h"
#include "season/season_folder.h"
#include "tools/sss_data.h"

namespace sss::data_tool {

// Without --start the default StartRatings comes back, with an empty file name. Otherwise the
// whole CSV is parsed first and its faults are thrown together, so ratings from a faulty file
// never reach the caller.
StartRatings RequireStartRatings(const Options& options) {
  StartRatings start;
  if (options.start.empty()) return start;
  const StartRatingsCsv csv = ParseStartRatingsCsv(ReadInput(options.start));
  if (!csv.faults.empty()) throw InputFaults(FaultLines(options.start, csv.faults));
  start.ratings = csv.ratings;
  start.file = options.start == "-" ? "standard input" : options.start;
  return start;
}

void RunRatings(const Options& options, std::ostream& out) {
  // The command word itself is words[0], so a size of 1 means nothing followed it.
  if (options.words.size() != 1) throw UsageError("ratings takes no arguments, only options");
  if (options.history && !options.week.empty())
    throw UsageError("ratings --history is every game: it takes no --week");
  if (options.least_squares && options.history)
    throw UsageError("ratings --least-squares shows a week: it takes no --history");
  if (options.least_squares && !options.start.empty())
    throw UsageError("ratings --least-squares starts from 1991's games: it takes no --start");
  if (!options.least_squares && !options.home_field.empty())
    throw UsageError("ratings --hfa is the least squares' home field: it needs --least-squares");
  // The range runs to one week past the regular season; without --week it is week 1, which
  // --history leaves unused.
  const int week =
      options.week.empty() ? 1 : RequireWhole(options.week, 1, kRegularSeasonWeeks + 1, "week");
  // Read before the season folder is looked up, so a bad start file is reported first.
  const StartRatings start = RequireStartRatings(options);
  const std::filesystem::path folder = ShippedSeasonFolder();
  RatingsView view;
  try {
    view.games = ReadRatingGames(folder);
  } catch (const std::exception& error) {
    // Rethrown as a DataFileError that adds the folder, so the message says which shipped copy
    // failed to read.
    throw DataFileError(std::string("the shipped ") + error.what() + " (" + folder.string() + ")");
  }
  view.start = start.ratings;
  view.start_file = start.file;
  if (options.least_squares) {
    view.kind = RatingsKind::kLeastSquares;
    // Without --hfa the view keeps its own default; 0 is an accepted value and differs from
    // leaving the option out.
    if (!options.home_field.empty())
      view.home_field =
          RequireWhole(options.home_field, 0, kLargestHomeField, "home-field advantage");
  }
  if (options.history)
    out << (options.json ? RatingsHistoryJson(view) : RatingsHistoryCsv(view));
  else
    out << (options.json ? RatingsWeekJson(view, week) : RatingsWeekTable(view, week));
}

}  // namespace sss::data_tool
