// sss-data: creates season folders and reads their data files.
#include <algorithm>
#include <iostream>
#include <sstream>

#include "platform/command_line.h"
#include "season/output_files.h"
#include "season/real_season.h"
#include "season/records.h"
#include "tools/sss_data.h"

namespace sss::data_tool {
namespace {

// Exit status when the work itself failed: a data file, standard output or an exception not caught
// by a closer type in main.
constexpr int kFailedExit = 1;
// Exit status when the command line was wrong or the command declined to act, as init does for a
// folder that already has a season file.
constexpr int kRefusedExit = 2;

// SSS_VERSION has to be defined as a string constant when this is compiled; there is no fallback
// here.
constexpr const char* kVersion = SSS_VERSION;

// Printed for --help without a command. The text is kept by hand, so a new command or option has
// to be added here as well as in kCommandHelp, ToolOptions and RunCommand.
constexpr const char* kUsage =
    "Usage: sss-data [--dir DIR] COMMAND [ARGUMENTS] [OPTIONS]\n"
    "\n"
    "Commands:\n"
    "  init DIR            make DIR a new season folder with the shipped files\n"
    "  show [PART] [--json]\n"
    "                      the season folder's data files, decoded; PART is teams,\n"
    "                      settings, week, season, schedule or previous\n"
    "  journal [--json] [--csv] [--svg FILE]\n"
    "                      your season game by game from JOURNAL.CSV: bets and picks\n"
    "                      week by week, split, with their uncertainty\n"
    "  predict VISITOR HOME --spread S --weeks VN HN [--hfa F] [--previous-year]\n"
    "          [--json]    the forecast of one game; a team is its number or its\n"
    "                      name (\"ny jts\"); S is the home team's spread\n"
    "  import FILE|- [--totals]\n"
    "                      team statistics from CSV into FOOTBALL.DAT\n"
    "  real-week N [--totals|--games]\n"
    "                      week N (1-17) of the real 1992 season as CSV for import,\n"
    "                      the season through week N, or its games\n"
    "  backtest [--hfa F] [--previous-year-weeks K] [--vigorish 0|10] [--stake S]\n"
    "           [--start FILE] [--games] [--json] [--svg FILE]\n"
    "                      the forecast's record over the real 1992 season, beside\n"
    "                      plain strategies and two rating models, or every game\n"
    "  ratings [--week N] [--start FILE] [--json]\n"
    "  ratings --history [--start FILE] [--json]\n"
    "  ratings --least-squares [--week N] [--hfa F] [--json]\n"
    "                      the rating model (Elo) over 1991 and the 1992 season,\n"
    "                      or the least-squares ratings\n"
    "\n"
    "Options of every command: -h, --help (this help, or a command's), --version.\n"
    "Options may come before or after the arguments; -- ends them.\n"
    "\n"
    "The season folder (show, predict, import, journal) is the one --dir names,\n"
    "else the current folder when it holds any season file, else the user's season\n"
    "folder as sss plays it (~/.local/share/sunday-spread-sage, made the first\n"
    "time).\n"
    "sss-data COMMAND --help tells more of one command.\n";

// Both pointers refer to string literals, which live as long as the program, so CommandUsage can
// hand them out freely.
struct CommandHelp {
  const char* command;
  const char* usage;
};

// More than help text: Run accepts a command only if it has an entry here. The ranges and defaults
// told below are written out by hand and have to follow the checks in the Require functions, such
// as 0-10 for the home field and 9999 for the stake.
constexpr CommandHelp kCommandHelp[] = {
    {"init",
     "Usage: sss-data init DIR\n"
     "Makes DIR (created if need be) a new season folder holding the shipped\n"
     "FOOTBALL.DAT, SCHEDULE.92 and 1991STAT.DAT. A FOOTBALL.DAT already there is\n"
     "left as it is and the command refused.\n"},
    {"show",
     "Usage: sss-data [--dir DIR] show [PART] [--json]\n"
     "Decodes the season folder's data files: all of them, or the PART named:\n"
     "teams, settings, week, season, schedule or previous. --json prints them as\n"
     "JSON, team names in UTF-8.\n"},
    {"journal",
     "Usage: sss-data [--dir DIR] journal [--json] [--csv] [--svg FILE]\n"
     "Your season game by game, from JOURNAL.CSV, which sss keeps beside FOOTBALL.DAT:\n"
     "a line for every game the week in review settles and every game left\n"
     "unsettled when the next week is stored (no action). Your bets, and the\n"
     "program's picks counted as $100 each at the vigorish of their week, are shown\n"
     "for the season and week by week with the running money from $0, then split:\n"
     "favourite and underdog (a spread of 0 is neither), home and visitor, each\n"
     "team; and the longest runs won and lost (a push neither ends nor lengthens\n"
     "one). Each record has its 95% Wilson score interval and the chance that bets\n"
     "with no skill, winning at the break-even rate, would do as well. Games settled\n"
     "before the season had a journal are in FOOTBALL.DAT's totals only; the report\n"
     "says so and which weeks.\n"
     "--csv prints the journal as stored; --json the report as JSON; --svg FILE also\n"
     "writes a chart of the money week by week (- for standard output).\n"},
    {"predict",
     "Usage: sss-data [--dir DIR] predict VISITOR HOME --spread S --weeks VN HN\n"
     "                [--hfa F] [--previous-year] [--json]\n"
     "The forecast of one game from the folder's statistics, as the analysis screen\n"
     "shows it. A team is its number (1-28) or its name in any case (\"ny jts\"); S is\n"
     "the home team's spread (-21.5 to 21.5, whole or half points); VN and HN the\n"
     "weeks each team has played; F the home-field advantage (0-10, default 3).\n"},
    {"import",
     "Usage: sss-data [--dir DIR] import FILE|- [--totals]\n"
     "Stores team statistics from CSV (- reads standard input) into FOOTBALL.DAT as\n"
     "the statistics entry would. The header line (one line in the file) is\n"
     "  team,rushing_for,passing_for,rushing_against,\n"
     "  passing_against,points_for,points_against\n"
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
     "                [--stake S] [--start FILE] [--games] [--json] [--svg FILE]\n"
     "Replays the forecast over the real 1992 regular season (weeks 1-17) with each\n"
     "team's real figures of the weeks before, the real closing lines and\n"
     "home-field advantage F (0-10, default 3); last season's totals count in weeks\n"
     "1 to K (0-17, default 4). Every pick is settled against the real final score,\n"
     "beside always the home team, the visitor, the favourite and the underdog, and\n"
     "the picks of the rating model and of the least-squares ratings (see sss-data\n"
     "ratings --help: the Elo model's home field stays 65 rating points, --start FILE\n"
     "gives its start ratings; F is the least squares' home field too).\n"
     "Money: a stake S (above 0, at most 9999, default 100) on every pick, a loss\n"
     "costing S plus the vigorish (0 or 10 per cent, default 10). Each record also\n"
     "has the 95% Wilson score interval of its win percentage and the chance that\n"
     "picks with no skill, winning at the break-even rate, would do as well.\n"
     "How good: the forecast, both models and the closing line over the 224 games,\n"
     "by the predicted home margin's mean absolute and root mean square error, the\n"
     "share of games in which it came nearer the real margin than the line (an equal\n"
     "distance a half), and the Brier score and log loss of its home-win probability\n"
     "(a tie counting 0.5; the Elo model's own, the others' Phi(margin / 13.86)),\n"
     "then its calibration in five bands of that probability.\n"
     "--games lists every game in the order played instead, as CSV: the closing line,\n"
     "the final score and each forecaster's margin, probability, pick and result.\n"
     "--json prints the records (or the games) as JSON; --svg FILE also writes a\n"
     "chart of the money week by week and of each forecaster's calibration.\n"},
    {"ratings",
     "Usage: sss-data ratings [--week N] [--start FILE] [--json]\n"
     "       sss-data ratings --history [--start FILE] [--json]\n"
     "       sss-data ratings --least-squares [--week N] [--hfa F] [--json]\n"
     "The rating model (Elo): every team starts 1991 at 1505 and moves after each\n"
     "game of 1991 (regular season and play-offs) and of the 1992 regular season,\n"
     "in the order played, by its result and margin; at its first game of 1992 a\n"
     "team's rating goes a third of the way back to 1505. Before a game the home\n"
     "team's edge d is its rating less the visitor's plus 65 (none at the neutral\n"
     "Super Bowl); its expected margin is d / 25 points, and the model picks the\n"
     "home team when that is above the closing line's, the visitor when below.\n"
     "Without --history: the 28 ratings with which week N (1-17, default 1) of 1992\n"
     "begins, highest first, with the change over the week before (week 1: since\n"
     "the end of 1991), then week N's games on the ratings each was played on;\n"
     "N = 18 gives the ratings after the regular season.\n"
     "--history: every game in the order played with both pre-game ratings, the\n"
     "expected home margin, the closing line and the final score, as CSV.\n"
     "--start FILE: start-of-1991 ratings from CSV with the header line team,rating\n"
     "and one row for each of the 28 teams (its number or its name, a rating from\n"
     "1000 to 2000); any faulty row refuses the whole file.\n"
     "--least-squares: the least-squares ratings in points, shown the same way.\n"
     "Before each 1992 game a team's rating r makes the least sum of\n"
     "(m - (r_home - r_visitor + F))^2 over the 1992 games of the days before (m the\n"
     "real home margin, F the home field, 0-10, default 3) and 2 (r - p)^2 over the\n"
     "teams, p two thirds of the team's rating over all 1991 games (the neutral\n"
     "Super Bowl without F, a mean of 0). Its margin is r_home - r_visitor + F; it\n"
     "picks as the Elo model does.\n"
     "--json prints the same as JSON.\n"},
};

// Returns null for an unknown command. Run takes that as the reason to refuse it, and HelpHint as
// the reason to point at the general help.
const char* CommandUsage(const std::string& command) {
  for (const CommandHelp& help : kCommandHelp)
    if (command == help.command) return help.usage;
  return nullptr;
}

// The options of every command, each keeping its value in `o` once checked.
std::vector<OptionSpec> ToolOptions(Options& o) {
  using Values = const std::vector<std::string>&;
  // The handlers made here and in the list below hold references into `o`, so the Options object
  // must outlive the returned list and must not be moved. This one keeps the text unchecked;
  // --start is the option that uses it.
  auto keep = [](std::string& field) { return [&field](Values v) { field = v[0]; }; };
  // For options without a value: being given at all sets the flag, and the value list is ignored.
  auto on = [](bool& field) { return [&field](Values) { field = true; }; };
  // A row holds, among others, the long name, the short letter or 0, the number of values, the
  // handler and the commands that take the option. --help and --version have an empty command list
  // because they go with every command.
  return {
      {"help", 'h', 0, "", "", on(o.help), {}},
      {"version", 0, 0, "", "", on(o.version), {}},
      {"dir", 0, 1, "DIR", "",
       [&o](Values v) {
         // The check comes first, so named_folder is set only to a folder that passed it.
         RequireFolder("--dir", v[0]);
         o.named_folder = v[0];
       },
       SeasonFolderCommands()},
      {"json", 0, 0, "", "", on(o.json), {"show", "predict", "backtest", "ratings", "journal"}},
      {"csv", 0, 0, "", "", on(o.csv), {"journal"}},
      {"spread",
       0,
       1,
       "S",
       "",
       [&o](Values v) {
         // The number is thrown away and the text kept; RequireGame parses it again. An empty
         // spread can then stand for "not given", because RequireSpread refuses an empty text and
         // so none can get here by being typed.
         RequireSpread(v[0]);
         o.spread = v[0];
       },
       {"predict"}},
      {"weeks",
       0,
       2,
       "VN HN",
       "",
       [&o](Values v) {
         // The visitor's weeks come first, then the home team's. GatherInput relies on that order,
         // and on the two being stored together.
         RequireWeeksPlayed(v[0], "visitor's weeks played");
         RequireWeeksPlayed(v[1], "home team's weeks played");
         o.weeks = v;
       },
       {"predict"}},
      {"hfa",
       0,
       1,
       "F",
       "",
       [&o](Values v) {
         // RequireSettings checks the same text again with its upper bound written as 10, so the
         // two bounds have to agree.
         RequireWhole(v[0], 0, kLargestHomeField, "home-field advantage");
         o.home_field = v[0];
       },
       {"predict", "backtest", "ratings"}},
      {"previous-year", 0, 0, "", "", on(o.previous_year), {"predict"}},
      {"totals", 0, 0, "", "", on(o.totals), {"import", "real-week"}},
      {"games", 0, 0, "", "", on(o.games), {"real-week", "backtest"}},
      {"previous-year-weeks",
       0,
       1,
       "K",
       "",
       [&o](Values v) {
         // 0 is allowed and means that last season's totals count in no week; 17 makes them count
         // in the whole regular season.
         RequireWhole(v[0], 0, kRegularSeasonWeeks, "previous-year weeks");
         o.previous_year_weeks = v[0];
       },
       {"backtest"}},
      {"vigorish",
       0,
       1,
       "0|10",
       "",
       [&o](Values v) {
         RequireVigorish(v[0]);
         o.vigorish = v[0];
       },
       {"backtest"}},
      {"stake",
       0,
       1,
       "S",
       "",
       [&o](Values v) {
         RequireStake(v[0]);
         o.stake = v[0];
       },
       {"backtest"}},
      {"svg",
       0,
       1,
       "FILE",
       "",
       [&o](Values v) {
         // The commands read an empty svg text as "no chart wanted", so an empty name would
         // otherwise be passed over without a word.
         if (v[0].empty()) throw UsageError("--svg needs a file name, not an empty one");
         o.svg = v[0];
       },
       {"backtest", "journal"}},
      {"start", 0, 1, "FILE", "", keep(o.start), {"backtest", "ratings"}},
      {"week",
       0,
       1,
       "N",
       "",
       [&o](Values v) {
         // One more than the season's weeks is allowed: 18 asks for the ratings after the last
         // regular week, 17.
         RequireWhole(v[0], 1, kRegularSeasonWeeks + 1, "week");
         o.week = v[0];
       },
       {"ratings"}},
      {"history", 0, 0, "", "", on(o.history), {"ratings"}},
      {"least-squares", 0, 0, "", "", on(o.least_squares), {"ratings"}},
  };
}

// Expects a command that Run has found in kCommandHelp. A name that matches no branch falls off
// the end and prints nothing, so each entry of that table needs its branch here.
void RunCommand(const Options& options, std::ostream& out) {
  const std::string& command = options.words[0];
  if (command == "init") return RunInit(options, out);
  if (command == "show") return RunShow(options, out);
  if (command == "predict") return RunPredict(options, out);
  if (command == "import") return RunImport(options, out);
  if (command == "real-week") return RunRealWeek(options, out);
  if (command == "backtest") return RunBacktest(options, out);
  if (command == "ratings") return RunRatings(options, out);
  if (command == "journal") return RunJournal(options, out);
}

// The help a usage error points at: the command's own once it is known.
std::string HelpHint(const std::string& command) {
  // Used by Run for a known command and by main for the command a UsageError names, which may lack
  // an entry; the general help is the fallback then.
  return CommandUsage(command) ? "sss-data " + command + " --help" : "sss-data --help";
}

// Reads the command line and runs what it asks; `help` is set to the help to
// point a usage error at as soon as the command is known.
void Run(int argc, char** argv, std::ostream& out, std::string& help) {
  // Declared before the specs because their handlers write into it by reference.
  Options options;
  const std::vector<OptionSpec> specs = ToolOptions(options);
  // The handlers have to run in here: the flags and texts in `options` are read straight
  // afterwards. A value they refuse throws from this call, when `help` still points at the general
  // help.
  const CommandLine line = ParseCommandLine(ArgumentWords(argc, argv), specs);
  options.words = line.arguments;
  // Comes before any look at the command, so --version prints the version even beside an unknown
  // command or none.
  if (options.version) {
    out << VersionText("sss-data", kVersion);
    return;
  }
  // No command is an error unless --help was given, which then means the general help.
  if (options.words.empty()) {
    if (!options.help) throw UsageError("no command given");
    out << kUsage;
    return;
  }
  const std::string& command = options.words[0];
  const char* usage = CommandUsage(command);
  if (usage == nullptr) throw UsageError("unknown command \"" + command + "\"");
  // Set before the checks that follow, so that a UsageError thrown by them or by the command
  // itself points at this command's help. Errors raised earlier keep the general hint set in main.
  help = HelpHint(command);
  // Stands before the help branch, so an option that belongs to another command is refused even
  // together with --help.
  RequireOptionsOf(line, command);
  if (options.help) {
    out << usage;
    return;
  }
  const std::vector<std::string>& readers = SeasonFolderCommands();
  // Only now, after the help and version exits, is a folder chosen, since choosing may make the
  // user's season folder the first time; "show --help" must not do that. For init, real-week,
  // backtest and ratings options.folder stays unset, so they must not read it.
  if (std::find(readers.begin(), readers.end(), command) != readers.end())
    options.folder = SeasonFolderToRead(options.named_folder);
  RunCommand(options, out);
}

// One "sss-data: " line per line of the message.
void PrintError(const std::string& message) {
  // Some messages span several lines, such as the import faults, of which FaultLines joins up to
  // 20 and a closing count. Each line gets the prefix. An empty message prints nothing.
  std::istringstream lines(message);
  for (std::string line; std::getline(lines, line);) std::cerr << "sss-data: " << line << "\n";
}

}  // namespace
}  // namespace sss::data_tool

// Runs the command into a buffer, then writes the buffer out, and turns each kind of exception
// into a message on standard error and an exit status: 0 for done, 1 for failed, 2 for refused.
int main(int argc, char** argv) {
  using namespace sss::data_tool;
  // Lives outside the try block because the UsageError handler reads what Run last stored in it.
  std::string help = "sss-data --help";
  sss::HoldClosedStandardOutput();
  try {
    // Holding the output back means a command that throws halfway leaves nothing on standard
    // output. It does not undo files: an import or an --svg chart may already be on disk when a
    // later step fails.
    std::ostringstream out;
    Run(argc, argv, out, help);
    // An empty text means success. Otherwise the status is 1 although the command has run, so for
    // an import the figures are stored by then.
    const std::string failure = sss::WriteStandardOutput(out.str());
    if (failure.empty()) return 0;
    PrintError("standard output: " + failure);
    return kFailedExit;
  } catch (const UsageError& error) {
    // An error that names its own command overrides the hint, which matters when it is thrown
    // before Run has set one.
    if (!error.command.empty()) help = HelpHint(error.command);
    std::cerr << sss::UsageLine("sss-data", error.what(), help) << "\n";
    return kRefusedExit;
  } catch (const Refusal& error) {
    // Same status as a usage error but without a pointer to the help, as the command line was well
    // formed.
    PrintError(error.what());
    return kRefusedExit;
  } catch (const sss::DataFileError& error) {
    // Uses Detailed() in place of what(), so this handler has to stay ahead of the one for
    // std::exception.
    PrintError(error.Detailed());
    return kFailedExit;
  } catch (const std::exception& error) {
    // Takes whatever is left, such as a filesystem error or memory running out, and counts it as a
    // failure.
    PrintError(error.what());
    return kFailedExit;
  }
}
