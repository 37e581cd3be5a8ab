// sss-data: creates season folders and reads their data files.
#include <iostream>
#include <sstream>

#include "season/records.h"
#include "tools/sss_data.h"

namespace sss::data_tool {
namespace {

constexpr int kFailedExit = 1;
constexpr int kRefusedExit = 2;

constexpr const char* kUsage =
    "Usage: sss-data [--dir DIR] COMMAND\n"
    "\n"
    "Commands:\n"
    "  init DIR                    make DIR a new season folder with the shipped files\n"
    "  show [teams|settings|week|season|schedule|previous] [--json]\n"
    "                              the season folder's data files, decoded\n"
    "  predict VISITOR HOME --spread S --weeks VN HN [--hfa F] [--previous-year] [--json]\n"
    "                              the forecast of one game; a team is its number or\n"
    "                              its name (\"ny jts\"); S is the home team's spread\n"
    "  import FILE|- [--totals]    team statistics from CSV into FOOTBALL.DAT\n"
    "  real-week N [--totals|--games]\n"
    "                              week N (1-17) of the real 1992 season as CSV for\n"
    "                              import, the season through week N, or its games\n"
    "  backtest [--hfa F] [--previous-year-weeks K] [--vigorish 0|10] [--stake S]\n"
    "           [--json] [--svg FILE]\n"
    "                              the forecast's record over the real 1992 season\n"
    "\n"
    "The season folder is the current folder unless --dir names another.\n"
    "sss-data COMMAND --help tells more of one command.\n";

struct CommandHelp {
  const char* command;
  const char* usage;
};

constexpr CommandHelp kCommandHelp[] = {
    {"init",
     "Usage: sss-data init DIR\n"
     "Makes DIR (created if need be) a new season folder holding the shipped\n"
     "FOOTBALL.DAT, SCHEDULE.92 and 1991STAT.DAT. A FOOTBALL.DAT already there is\n"
     "left as it is and the command refused.\n"},
    {"show",
     "Usage: sss-data [--dir DIR] show [teams|settings|week|season|schedule|previous] [--json]\n"
     "Decodes the season folder's data files: all of them, or the part named.\n"},
    {"predict",
     "Usage: sss-data [--dir DIR] predict VISITOR HOME --spread S --weeks VN HN [--hfa F]\n"
     "                [--previous-year] [--json]\n"
     "The forecast of one game from the folder's statistics, as the analysis screen\n"
     "shows it. A team is its number (1-28) or its name in any case (\"ny jts\"); S is\n"
     "the home team's spread (-21.5 to 21.5, whole or half points); VN and HN the\n"
     "weeks each team has played; F the home-field advantage (0-10, default 3).\n"},
    {"import",
     "Usage: sss-data [--dir DIR] import FILE|- [--totals]\n"
     "Stores team statistics from CSV (- reads standard input) into FOOTBALL.DAT as\n"
     "the statistics entry would. The header line is\n"
     "  team,rushing_for,passing_for,rushing_against,passing_against,points_for,points_against\n"
     "then one row per team: its number (1-28) or its name, and six whole numbers\n"
     "0-9999. Teams not listed are left as they are.\n"
     "Without --totals the rows are a week's figures, added to the stored ones; with\n"
     "--totals they are year-to-date totals that replace them (a 0 keeps the stored\n"
     "figure, as in the entry). An empty field leaves its figure as stored. Any\n"
     "faulty row refuses the whole file and leaves FOOTBALL.DAT unchanged.\n"},
    {"real-week",
     "Usage: sss-data real-week N [--totals|--games]\n"
     "Writes week N (1-17) of the real 1992 season as CSV in the import format: every\n"
     "team that played, its rushing and passing yards for and against in that game,\n"
     "both points 0 (the week in review adds the scores). Teams with a bye are left\n"
     "out. For example: sss-data real-week 3 | sss-data import -\n"
     "--totals writes every team's real season through week N instead, yards only,\n"
     "the points fields empty, for import --totals: it replaces the yards and keeps\n"
     "the points, so running it again changes nothing:\n"
     "  sss-data real-week 3 --totals | sss-data import --totals -\n"
     "--games lists the week's games for reading: the day played, visitor, home, the\n"
     "closing line (the home team's spread, as the game selection takes it) and the\n"
     "final score (the visitor's points first).\n"},
    {"backtest",
     "Usage: sss-data backtest [--hfa F] [--previous-year-weeks K] [--vigorish 0|10]\n"
     "                [--stake S] [--json] [--svg FILE]\n"
     "Replays the forecast over the real 1992 regular season (weeks 1-17) with each\n"
     "team's real figures of the weeks before, the real closing lines and\n"
     "home-field advantage F (0-10, default 3); last season's totals count in weeks\n"
     "1 to K (0-17, default 4). Every pick is settled against the real final score,\n"
     "beside always the home team, the visitor, the favourite and the underdog.\n"
     "Money: a stake S (above 0, at most 9999, default 100) on every pick, a loss\n"
     "costing S plus the vigorish (0 or 10 per cent, default 10). --json prints the\n"
     "records as JSON; --svg FILE also writes a chart of the money week by week.\n"},
};

std::string CommandUsage(const std::string& command) {
  for (const CommandHelp& help : kCommandHelp)
    if (command == help.command) return help.usage;
  throw UsageError("unknown command \"" + command + "\" (see sss-data --help)");
}

void SetOnce(std::string& option, const std::string& name, const std::string& value) {
  if (!option.empty()) throw UsageError("option " + name + " given twice");
  if (value.empty()) throw UsageError("option " + name + " needs a value");
  option = value;
}

Options ParseOptions(int argc, char** argv) {
  Options options;
  bool folder_given = false;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw UsageError("option " + word + " needs a value");
      return argv[++i];
    };
    if (word == "--dir") {
      if (folder_given) throw UsageError("option --dir given twice");
      options.folder = value();
      folder_given = true;
    } else if (word == "--json") {
      options.json = true;
    } else if (word == "--previous-year") {
      options.previous_year = true;
    } else if (word == "--totals") {
      options.totals = true;
    } else if (word == "--games") {
      options.games = true;
    } else if (word == "--help" || word == "-h") {
      options.help = true;
    } else if (word == "--previous-year-weeks") {
      SetOnce(options.previous_year_weeks, word, value());
    } else if (word == "--vigorish") {
      SetOnce(options.vigorish, word, value());
    } else if (word == "--stake") {
      SetOnce(options.stake, word, value());
    } else if (word == "--svg") {
      SetOnce(options.svg, word, value());
    } else if (word == "--spread") {
      SetOnce(options.spread, word, value());
    } else if (word == "--hfa") {
      SetOnce(options.home_field, word, value());
    } else if (word == "--weeks") {
      if (!options.weeks.empty()) throw UsageError("option --weeks given twice");
      options.weeks.push_back(value());
      options.weeks.push_back(value());
    } else if (word.size() > 1 && word[0] == '-' && !(word[1] >= '0' && word[1] <= '9') &&
               word[1] != '.') {
      throw UsageError("unknown option " + word + " (see sss-data --help)");
    } else {
      options.words.push_back(word);
    }
  }
  return options;
}

void Run(const Options& options, std::ostream& out) {
  if (options.words.empty()) {
    if (options.help) {
      out << kUsage;
      return;
    }
    throw UsageError("no command given (see sss-data --help)");
  }
  const std::string& command = options.words[0];
  if (options.help) {
    out << CommandUsage(command);
    return;
  }
  if (command == "init") return RunInit(options, out);
  if (command == "show") return RunShow(options, out);
  if (command == "predict") return RunPredict(options, out);
  if (command == "import") return RunImport(options, out);
  if (command == "real-week") return RunRealWeek(options, out);
  if (command == "backtest") return RunBacktest(options, out);
  CommandUsage(command);  // refuses it
}

// One "sss-data: " line per line of the message.
void PrintError(const std::string& message) {
  std::istringstream lines(message);
  for (std::string line; std::getline(lines, line);) std::cerr << "sss-data: " << line << "\n";
}

}  // namespace
}  // namespace sss::data_tool

int main(int argc, char** argv) {
  using namespace sss::data_tool;
  try {
    std::ostringstream out;
    Run(ParseOptions(argc, argv), out);
    std::cout << out.str();
    return 0;
  } catch (const UsageError& error) {
    PrintError(error.what());
    return kRefusedExit;
  } catch (const std::exception& error) {
    PrintError(error.what());
    return kFailedExit;
  }
}
