// The companion tool as users run it: the built sss-data program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>
#include <tuple>

#include "season/real_season.h"
#include "season/records.h"
#include "season/season_build.h"
#include "tests/season/temp_folder.h"
#include "tests/support/headless_run.h"

namespace sss {
namespace {

using sss::testing::SeasonFolder;
using sss::testing::ShippedBytes;
using sss::testing::TempFolder;

// Runs the built command-line programs as child processes and checks what a user would meet: the
// exit status, stdout, stderr and the files left on disk. RunProgram does the fork and the
// capture, SssData narrows it to one program, and the tests compare the ToolRun that comes back
// with literal text, parsed JSON or file bytes. SssDataTest gives a test its own season folder,
// while TempFolder serves tests that start from an empty one. Expected figures are literals, sums
// over the data tables, or a second run with other options. What a test stores through SeasonFile
// has to be committed before the program starts, since the child sees only the disk.
const std::filesystem::path kBin = SSS_SHARED_BIN_DIR;

struct ToolRun {
  // Stays -1 for a child that ended without exiting, such as one killed by a signal. 127 means
  // that the child could not set up its redirections, enter the folder or start the program.
  int status = -1;
  std::string out;
  std::string err;
};

// Copies the stream buffer in binary mode, so CR, NUL and bytes that are not UTF-8 arrive
// unchanged. A path that cannot be opened gives an empty string and no error. On a FIFO it reads
// until the last writer has closed its end.
std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs a program in `folder` with the arguments and `input` on stdin, and
// the `environment` assignments made; stdout and stderr caught apart.
ToolRun RunProgram(const std::filesystem::path& program, const std::filesystem::path& folder,
                   const std::vector<std::string>& arguments, const std::string& input = "",
                   const std::map<std::string, std::string>& environment = {}) {
  // The capture files live in a folder of their own, because several tests list or count the names
  // in `folder` after the run.
  TempFolder capture;
  const std::string out_path = capture.File("out").string();
  const std::string err_path = capture.File("err").string();
  const std::string in_path = capture.File("in").string();
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the child opens it as stdin.
  std::ofstream(in_path, std::ios::binary) << input;
  std::vector<std::string> words{program.string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  // execv wants an array of mutable char pointers that ends with a null one. The pointers lead
  // into the strings of `words`, so that vector must be complete before the first pointer is
  // taken: a later insertion could move the strings.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  // The child leaves this block only through execv or _exit. Returning from here would run the
  // rest of the test a second time in a copy of the process, and a plain exit would run the
  // parent's exit handlers.
  if (child == 0) {
    const int in = ::open(in_path.c_str(), O_RDONLY);
    const int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The tests run left to right with chdir last, so the capture paths above are opened in the
    // parent's working directory. The program's own path is resolved afterwards by execv, so it
    // must be absolute or hold from within `folder`.
    if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 ||
        ::dup2(err, 2) < 0 || ::chdir(folder.c_str()) != 0) {
      ::_exit(127);
    }
    // Set in the child alone, over any value inherited, so the test process keeps its own
    // environment and the next run starts from that again.
    for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  // Waits for the end before reading the captures, so they are complete. Output goes to files and
  // not to pipes, which means that a long output cannot fill a pipe and stall the child while the
  // parent sits here.
  int status = 0;
  ::waitpid(child, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, FileText(out_path), FileText(err_path)};
}

// `folder` becomes the working directory and is not passed as --dir. The difference matters for a
// folder without season files, where the program falls back to the user's season folder unless the
// option is given.
ToolRun SssData(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                const std::string& input = "",
                const std::map<std::string, std::string>& environment = {}) {
  return RunProgram(sss::testing::SssDataProgram(), folder, arguments, input, environment);
}

// The figures of a team as stored in FOOTBALL.DAT.
void StoreStats(const std::filesystem::path& folder, TeamIndex team, const TeamStats& stats) {
  // Opens, writes and commits for one team, so the figures are on disk when it returns and the
  // next program run can read them.
  SeasonFile file(folder);
  file.WriteTeamStats(team, stats);
  file.Commit();
}

// The value a JSON object gives for a key, as JSON text.
std::string JsonValue(const nlohmann::json& object, const std::string& key) {
  // dump() keeps the JSON type visible: a number gives 4 and a string gives \"4\" with its quotes,
  // so comparing the text checks type and value together. The test with contains comes first
  // because operator[] on a const object must not be asked for a key that is absent. The text for
  // a missing key is not valid JSON, so no real value can equal it.
  return object.contains(key) ? object[key].dump() : "(missing)";
}
// A std::string argument matches this overload exactly; without it the text would be converted
// into a JSON string and not parsed. Output that is not JSON makes parse throw, which fails the
// calling test.
std::string JsonValue(const std::string& json, const std::string& key) {
  return JsonValue(nlohmann::json::parse(json), key);
}

// googletest builds a new fixture object for each test, so each one starts with a fresh season
// folder and no test sees what another has stored.
class SssDataTest : public ::testing::Test {
 protected:
  SeasonFolder season;
};

// --- init -------------------------------------------------------------------

TEST(SssDataInit, MakesAFolderWithTheShippedFiles) {
  // The parent folder is empty, so \"seasons\" does not exist yet: init has to create both levels
  // and to resolve the relative path against its working directory.
  TempFolder parent;
  const ToolRun run = SssData(parent.Path(), {"init", "seasons/1992"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  for (const char* name : {kSeasonFileName, kScheduleFileName, kPreviousSeasonFileName}) {
    // Compared as whole files with the installed season folder, so a file copied short or with
    // altered line ends would show.
    EXPECT_EQ(FileText(parent.File("seasons/1992") / name),
              FileText(std::filesystem::path(SSS_SEASON_DIR) / name))
        << name;
  }
}

TEST(SssDataInit, RefusesToOverwriteAFootballDat) {
  TempFolder folder;
  // Four bytes that are no usable season at all. init has to refuse because the file is there, not
  // because of what it holds.
  folder.WriteBytes(kSeasonFileName, {'m', 'i', 'n', 'e'});
  const ToolRun run = SssData(folder.Path(), {"init", folder.Path().string()});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("already holds a FOOTBALL.DAT"), std::string::npos) << run.err;
  EXPECT_EQ(folder.Bytes(kSeasonFileName), (std::vector<std::uint8_t>{'m', 'i', 'n', 'e'}));
  // One name left means that init stopped before writing the two other season files and left no
  // temporary behind.
  EXPECT_EQ(folder.Names().size(), 1u);
}

// A folder with some season files but no FOOTBALL.DAT gets only the missing
// ones; the user's are kept byte for byte, in the case of their names.
TEST(SssDataInit, KeepsTheSeasonFilesAlreadyThere) {
  // `kept_line` is the end of the report: the files made, with FOOTBALL.DAT last, then the one
  // kept. The second case uses a lower-case name, which must count as 1991STAT.DAT and be reported
  // as it is spelled on disk.
  const struct {
    const char* present;
    const char* kept_line;
  } cases[] = {
      {"SCHEDULE.92", "1991STAT.DAT, FOOTBALL.DAT; kept the SCHEDULE.92 already there"},
      {"1991stat.dat", "SCHEDULE.92, FOOTBALL.DAT; kept the 1991stat.dat already there"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.present);
    TempFolder folder;
    folder.WriteBytes(c.present, {'m', 'i', 'n', 'e'});
    const ToolRun run = SssData(folder.Path(), {"init", "."});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, std::string("New season folder .: ") + c.kept_line + "\n");
    EXPECT_EQ(folder.Bytes(c.present), (std::vector<std::uint8_t>{'m', 'i', 'n', 'e'}));
    EXPECT_EQ(folder.Bytes(kSeasonFileName), ShippedBytes(kSeasonFileName));
    // One file kept plus two made. Four names would mean that the lower-case file had been given a
    // twin in capitals.
    EXPECT_EQ(folder.Names().size(), 3u);
  }
}

// --- show -------------------------------------------------------------------

TEST_F(SssDataTest, ShowSettingsOfAFreshSeason) {
  const ToolRun run = SssData(season.Path(), {"show", "settings", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Compared as text and not as parsed JSON, so the order of the keys, the absence of blanks and
  // the single newline at the end are fixed along with the zeros.
  EXPECT_EQ(run.out,
            "{\"settings_code\":\"0 00\",\"vigorish\":0,\"last_run_week\":0,\"view\":0,"
            "\"counters\":\"00000000\",\"picks_won\":0,\"bets_won\":0,\"bets_counted\":0,"
            "\"picks_counted\":0,\"week_money\":0,\"season_money\":0,\"week_tied_bets\":0,"
            "\"week_tied_picks\":0,\"season_bets_won\":0}\n");
}

TEST_F(SssDataTest, ShowReadsWhatTheRecordsHold) {
  {
    // The block ends the SeasonFile object before the program opens the same folder. Without the
    // Commit as its last step the child would find the figures of the fresh season.
    SeasonFile file(season.Path());
    // Six different numbers, so that two columns exchanged in the output cannot go unnoticed in
    // the row checked below.
    file.WriteTeamStats(10, TeamStats{1234, 2345, 1111, 2222, 187, 205, ""});
    // The two zeros leave the 187 and 205 points just stored as they are, as the row below shows;
    // this call supplies the last column, the record against the spread.
    file.WriteTeamReview(10, 0, 0, "0-1-0");
    file.WriteTeamReview(11, 0, 0, "\x82\xC9\x01");
    file.WriteWeekStart(0.1f, 5, 1);
    // The home team stands first in the stored record: 6 is Atlanta and 10 the visiting NY Jts in
    // the line expected below. The 3.5 is the visitor's spread, which the program also shows
    // turned round as the home team's -3.5.
    file.WriteStoredGame(2, StoredGame{6, 10, 3.5f, 4, 110, 9, "N"});
    file.Commit();
  }
  const ToolRun teams = SssData(season.Path(), {"show", "teams"});
  ASSERT_EQ(teams.status, 0) << teams.err;
  EXPECT_NE(
      teams.out.find(" 10  NY Jts           1234    2345    1111    2222     187     205  0-1-0\n"),
      std::string::npos)
      << teams.out;
  // Every line read in 80 columns, no blank at its end (the record fields
  // hold blanks).
  const ToolRun all = SssData(season.Path(), {"show"});
  std::istringstream lines(all.out);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_LE(line.size(), 80u) << line;
    EXPECT_FALSE(line.ends_with(' ')) << line;
  }
  EXPECT_NE(
      all.out.find("  2  NY Jts         ATLANTA          3.5  -3.5     4      110     9  \"N   \"\n"
                   "     pick: visiting team, bet on the visiting team; not reviewed\n"),
      std::string::npos)
      << all.out;
  // The global --dir stands before the command here, while --json follows it; both places have to
  // work.
  const ToolRun week =
      SssData(season.Path(), {"--dir", season.Path().string(), "show", "week", "--json"});
  ASSERT_EQ(week.status, 0) << week.err;
  // Stored texts are code page 437, given as UTF-8.
  const ToolRun teams_json = SssData(season.Path(), {"show", "teams", "--json"});
  // Element 10 is team 11, since the array counts from 0. The bytes 82, C9 and 01 become é, ╔ and
  // ☺, and five blanks fill the eight characters of the field. Blanks are kept in JSON, though the
  // text output drops them at the end of a line.
  EXPECT_EQ(nlohmann::json::parse(teams_json.out)[10]["ats_record"], "é╔☺     ");
  const nlohmann::json stored = nlohmann::json::parse(week.out);
  EXPECT_EQ(JsonValue(stored, "last_run_week"), "5");
  const nlohmann::json& game2 = stored["games"][1];
  EXPECT_EQ(JsonValue(game2, "game"), "2");
  EXPECT_EQ(JsonValue(game2, "visitor_name"), "\"NY Jts\"");
  EXPECT_EQ(JsonValue(game2, "home_name"), "\"Atlanta\"");
  EXPECT_EQ(JsonValue(game2, "spread"), "3.5");
  EXPECT_EQ(JsonValue(game2, "home_spread"), "-3.5");
  EXPECT_EQ(JsonValue(game2, "play"), "\"pick: visiting team, bet on the visiting team\"");
  // The mark is a field of four characters, so the N stored above comes back with three blanks
  // after it.
  EXPECT_EQ(JsonValue(game2, "mark"), "\"N   \"");
  // A 12-game week: records 31 to 42.
  ASSERT_EQ(stored["games"].size(), 12u);
  EXPECT_EQ(JsonValue(stored["games"][11], "game"), "12");
}

TEST_F(SssDataTest, ShowScheduleAndPreviousSeason) {
  const ToolRun schedule = SssData(season.Path(), {"show", "schedule"});
  ASSERT_EQ(schedule.status, 0) << schedule.err;
  EXPECT_NE(schedule.out.find("Week 1  09/06/92\n    1  NY Jts        at ATLANTA       (0, 0)\n"),
            std::string::npos);
  EXPECT_NE(schedule.out.find("Week 21  01/31/93  (play-offs)"), std::string::npos);
  const ToolRun previous = SssData(season.Path(), {"show", "previous", "--json"});
  ASSERT_EQ(previous.status, 0) << previous.err;
  // ordered_json keeps the keys in the order of the output, which lets the dump below be compared
  // as text. Plain nlohmann::json would sort them by name.
  const nlohmann::ordered_json games = nlohmann::ordered_json::parse(previous.out)["games"];
  ASSERT_EQ(games.size(), 235u);
  // The spread is given here in whole tenths of a point: -70 is the -7.0 that the ratings history
  // prints for the same game.
  EXPECT_EQ(games[0].dump(),
            "{\"game\":1,\"week\":1,\"visitor\":13,\"home\":24,\"visitor_score\":31,"
            "\"home_score\":35,\"home_spread_tenths\":-70}");
  EXPECT_EQ(games[234]["week"], 21);
}

TEST_F(SssDataTest, ShowEverything) {
  const ToolRun run = SssData(season.Path(), {"show", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json all = nlohmann::json::parse(run.out);
  // Each member of the combined object has to equal the output of the command for that part alone,
  // so the two ways of asking cannot drift apart.
  for (const char* part : {"teams", "settings", "week", "season", "schedule", "previous"}) {
    EXPECT_EQ(all[part],
              nlohmann::json::parse(SssData(season.Path(), {"show", part, "--json"}).out))
        << part;
  }
  // The whole object stands on one line, with the only newline at its end, so a script can read it
  // as one record.
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1);
}

// --- predict ------------------------------------------------------------------

class PredictTest : public SssDataTest {
 protected:
  // The visitor gained 1000 + 2000 = 3000 yards and gave up 1200 + 1800 = 3000; the home team
  // gained 1100 + 2100 = 3200 and gave up 900 + 1900 = 2800. With the 9 and 9 weeks that Predict
  // passes, these are the sums the tests of this fixture expect over 18 games.
  void SetUp() override {
    // The worked example: Miami visits Buffalo, nine weeks each.
    StoreStats(season.Path(), 13, TeamStats{1000, 2000, 1200, 1800, 200, 180, ""});
    StoreStats(season.Path(), 24, TeamStats{1100, 2100, 900, 1900, 240, 150, ""});
  }
  // Appends `more` after the fixed options, so a test can add a switch without repeating the rest.
  // One team is written in lower case and one with a capital, so each run made here also relies on
  // names being matched whatever their case.
  ToolRun Predict(const std::string& spread, std::vector<std::string> more = {}) {
    std::vector<std::string> arguments{"predict", "miami", "Buffalo", "--spread", spread,
                                       "--weeks", "9",     "9",       "--json"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return SssData(season.Path(), arguments);
  }
};

TEST_F(PredictTest, WorkedExample) {
  const ToolRun run = Predict("-3");
  ASSERT_EQ(run.status, 0) << run.err;
  // The margins follow from the points: 29 - 21 = 8 for margin1 and, with the other estimate of
  // the visitor's points, 29 - 22 = 7 for margin2. Since the values are compared as JSON text, a
  // figure written as 18.0 in place of 18 would fail.
  const std::pair<const char*, const char*> figures[] = {
      {"games", "18"},           {"visitor_tyf", "3000"},
      {"visitor_tya", "3000"},   {"home_tyf", "3200"},
      {"home_tya", "2800"},      {"visitor_points", "21"},
      {"home_points", "29"},     {"total_points", "43"},
      {"under_over", "43"},      {"visitor_sum_points", "22"},
      {"home_sum_points", "29"}, {"margin1", "8"},
      {"margin2", "7"},          {"pick", "4"}};
  for (const auto& [key, value] : figures) EXPECT_EQ(JsonValue(run.out, key), value) << key;
  // The digits read back to the very single that was computed.
  EXPECT_EQ(std::strtof(JsonValue(run.out, "visitor_yards").c_str(), nullptr),
            static_cast<float>(5800.0 / 18));
  EXPECT_EQ(std::strtof(JsonValue(run.out, "home_yards").c_str(), nullptr),
            static_cast<float>(6200.0 / 18));
  const float ratio = std::strtof(JsonValue(run.out, "visitor_ratio").c_str(), nullptr);
  EXPECT_NEAR(ratio, 1.16569, 1e-5);
  EXPECT_EQ(run.out.back(), '\n');
  // One newline, and the check above has it last: the JSON result is a single line.
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1);
}

TEST_F(PredictTest, PickForEachSpreadOfTheWorkedExample) {
  // The home team's two margins are 8 and 7. A home spread of -3 is covered by both, which gives
  // pick 4, the home team; -9 is covered by neither and gives 7. At -7, -7.5 and -8 the margins do
  // not both clear the spread on one side, and the pick is 1.
  const std::pair<const char*, const char*> cases[] = {
      {"-3", "4"}, {"-7", "1"}, {"-7.5", "1"}, {"-8", "1"}, {"-9", "7"}};
  for (const auto& [spread, pick] : cases) {
    const ToolRun run = Predict(spread);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(JsonValue(run.out, "pick"), pick) << spread;
  }
}

TEST_F(PredictTest, HomeFieldAndPreviousSeason) {
  // Equal output for no option and for 3 pins the default home-field advantage at 3. Taking it
  // away lowers the home team's 29 points to 26.
  EXPECT_EQ(Predict("-3").out, Predict("-3", {"--hfa", "3"}).out);
  EXPECT_EQ(JsonValue(Predict("-3", {"--hfa", "0"}).out, "home_points"), "26");
  const ToolRun previous = Predict("-3", {"--previous-year"});
  ASSERT_EQ(previous.status, 0) << previous.err;
  // Last season adds 30 games for the two teams together to the 18 of this one.
  EXPECT_EQ(JsonValue(previous.out, "games"), "48");
  // Miami's 1991 totals added: 1352 rushing and 3889 passing yards gained.
  EXPECT_EQ(JsonValue(previous.out, "visitor_tyf"), std::to_string(1000 + 2000 + 1352 + 3889));
}

TEST_F(PredictTest, NobodyHasPlayedYet) {
  // With 0 and 0 weeks there are no games to divide by. The program still has to succeed and to
  // answer with pick 1, the code the worked example gets when the spread lies between its margins.
  const ToolRun run =
      SssData(season.Path(), {"predict", "1", "2", "--spread", "0", "--weeks", "0", "0", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(JsonValue(run.out, "games"), "0");
  EXPECT_EQ(JsonValue(run.out, "pick"), "1");
}

TEST_F(PredictTest, TextShowsTheAnalysisFigures) {
  const ToolRun run =
      SssData(season.Path(), {"predict", "13", "24", "--spread", "-3", "--weeks", "9", "9"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Miami    AT    BUFFALO"), std::string::npos) << run.out;
  // The same 21, 29 and 8 as in the JSON of the worked example. The visitor is written as stored
  // and the home team in capitals, which is how the text output tells the two apart.
  EXPECT_NE(run.out.find("Points/Yard:     Miami 21, BUFFALO 29   Diff. 8"), std::string::npos);
  EXPECT_NE(run.out.find("Under / Over:    43"), std::string::npos);
  EXPECT_NE(run.out.find("play the home team, BUFFALO"), std::string::npos);
}

// The figures stand under their headings in 80 columns, whatever the names'
// lengths ("San Francisco" is the longest).
TEST_F(PredictTest, TableColumnsLineUpInEightyColumns) {
  // Team 1 has the longest name; it appears once as the visitor and once as the home team, because
  // each of the two rows could push its figures out of line.
  const std::pair<const char*, const char*> games[] = {
      {"1", "3"}, {"10", "27"}, {"3", "1"}, {"14", "5"}};
  for (const auto& [visitor, home] : games) {
    const ToolRun run =
        SssData(season.Path(), {"predict", visitor, home, "--spread", "-3", "--weeks", "9", "9"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    std::vector<std::string> table;
    // Only the first five lines are kept: two lines above the table, then the heading at index 2
    // and the visitor's and home team's rows at 3 and 4.
    for (std::string line; std::getline(lines, line) && table.size() < 5;) table.push_back(line);
    ASSERT_EQ(table.size(), 5u) << run.out;
    const std::string& header = table[2];
    for (const std::string& row : {table[3], table[4]}) {
      EXPECT_LE(row.size(), 80u) << row;
      // The scan starts after the name, which takes 13 letters at most plus a blank; otherwise the
      // end of a team's name would be taken for the end of a figure.
      for (std::size_t column = 14; column < row.size(); ++column) {
        // A figure's last digit falls under its heading, not beside it.
        const bool ends_figure =
            row[column] != ' ' && (column + 1 == row.size() || row[column + 1] == ' ');
        // A figure ends at a character that is not blank and has a blank or the end of the row
        // after it. The heading must have a character in that same column, so a figure shifted by
        // a single place into the gap between two headings is caught.
        if (ends_figure) {
          EXPECT_NE(header[column], ' ') << header << "\n" << row;
        }
      }
    }
    EXPECT_LE(header.size(), 80u);
  }
}

// --- refused input ------------------------------------------------------------

void ExpectRefused(const ToolRun& run, const std::string& words, int status = 2) {
  // The contract for refusals that the tests share: status 2 for a usage error and 1 where the
  // caller says so, nothing on stdout, and exactly one line on stderr holding `words`. Requiring
  // one line means that a second, unexpected message fails the test too.
  EXPECT_EQ(run.status, status);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_NE(run.err.find(words), std::string::npos) << run.err;
}

TEST_F(SssDataTest, RefusedInput) {
  struct Case {
    std::vector<std::string> arguments;
    const char* words;
  };
  // Several values lie just outside what is accepted: team 29 of 28, -21.6 against the limit of
  // 21.5, a home field of 11 or -1 against 0-10. 3.25 and 7.3 are in range but are not whole or
  // half points, so they reach a different check. The values with a leading minus also show that
  // they are read as values and not as options.
  const std::vector<Case> cases = {
      {{"predict", "miami", "jets", "--spread", "3", "--weeks", "1", "1"}, "unknown team \"jets\""},
      {{"predict", "13", "miami", "--spread", "3", "--weeks", "1", "1"}, "both visitor and home"},
      {{"predict", "13", "29", "--spread", "3", "--weeks", "1", "1"}, "unknown team \"29\""},
      {{"predict", "13", "24", "--spread", "22", "--weeks", "1", "1"}, "more than 21.5"},
      {{"predict", "13", "24", "--spread", "-21.6", "--weeks", "1", "1"}, "more than 21.5"},
      {{"predict", "13", "24", "--spread", "3.25", "--weeks", "1", "1"}, "whole or half point"},
      {{"predict", "13", "24", "--spread", "7.3", "--weeks", "1", "1"}, "whole or half point"},
      {{"predict", "13", "24", "--spread", "three", "--weeks", "1", "1"}, "not a number"},
      {{"predict", "13", "24", "--spread", "3", "--weeks", "1", "1", "--hfa", "11"}, "0-10"},
      {{"predict", "13", "24", "--spread", "3", "--weeks", "1", "1", "--hfa", "-1"}, "0-10"},
      {{"predict", "13", "24", "--spread", "3", "--weeks", "1", "x"}, "weeks played"},
      {{"predict", "13", "24", "--spread", "3"}, "--weeks"},
      {{"predict", "13", "24", "--weeks", "1", "1"}, "--spread"},
      {{"predict", "13", "--spread", "3", "--weeks", "1", "1"}, "two teams"},
      {{"show", "bets"}, "unknown part \"bets\""},
      {{"frobnicate"}, "unknown command"},
      {{"show", "--colour"}, "unknown option --colour"},
      {{}, "no command"},
      {{"init"}, "init needs one folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    ExpectRefused(SssData(season.Path(), c.arguments), c.words);
  }
}

// A new file has 0666 less the user's umask, as a file any program makes; a
// file replaced keeps the bits it had.
TEST(SssDataFiles, NewFilesFollowTheUmask) {
  // The expected mode is 0666 with the umask's bits taken away: 022 leaves 0644 and 002 leaves
  // 0664.
  const struct {
    const char* umask;
    mode_t mode;
  } cases[] = {{"077", 0600}, {"022", 0644}, {"002", 0664}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.umask);
    TempFolder folder;
    // sh -c gives the word after the script to $0 and the rest to $@, so the shell sets its umask
    // and then turns into the program with its arguments untouched. The umask of the test process
    // does not change.
    const std::string script = std::string("umask ") + c.umask + " && exec \"$0\" \"$@\"";
    const ToolRun init =
        RunProgram("/bin/sh", folder.Path(),
                   {"-c", script, sss::testing::SssDataProgram().string(), "init", "season"});
    ASSERT_EQ(init.status, 0) << init.err;
    const ToolRun chart = RunProgram(
        "/bin/sh", folder.Path(),
        {"-c", script, sss::testing::SssDataProgram().string(), "backtest", "--svg", "chart.svg"});
    ASSERT_EQ(chart.status, 0) << chart.err;
    // One file from init and one from the chart output, as both commands create files and both
    // must follow the umask.
    for (const std::filesystem::path& made :
         {folder.File("season") / kSeasonFileName, folder.File("chart.svg")}) {
      struct stat status {};
      ASSERT_EQ(::stat(made.c_str(), &status), 0) << made;
      // The mask 07777 keeps the permission and special bits and drops the file type that st_mode
      // also carries.
      EXPECT_EQ(status.st_mode & 07777, c.mode) << made;
    }
  }
}

// A valued option given twice: the last one counts, as in GNU tools.
TEST_F(SssDataTest, TheLastValueOfAnOptionWins) {
  const ToolRun once =
      SssData(season.Path(), {"predict", "13", "24", "--spread", "-3", "--weeks", "9", "9"});
  // The first spread, 7, must give way to the later --s=-3, which is --spread shortened, and the
  // weeks 1 1 to the later 9 9. Output equal to the plain run shows that nothing of the earlier
  // values is left.
  const ToolRun twice = SssData(season.Path(), {"predict", "13", "24", "--spread", "7", "--weeks",
                                                "1", "1", "--weeks", "9", "9", "--s=-3"});
  EXPECT_EQ(once.status, 0) << once.err;
  EXPECT_EQ(twice.out, once.out);
}

TEST_F(SssDataTest, AcceptedSpreadsAtTheEdges) {
  // The limit itself in both signs, then spellings a user may type: no digit before the point, a
  // trailing zero, a plus sign, and an even game.
  for (const char* spread : {"21.5", "-21.5", ".5", "3.50", "+7", "0"}) {
    const ToolRun run =
        SssData(season.Path(), {"predict", "13", "24", "--spread", spread, "--weeks", "1", "1"});
    EXPECT_EQ(run.status, 0) << spread << ": " << run.err;
  }
}

// A data file the work cannot use is a failure (1), not a usage error.
TEST(SssDataFiles, MissingAndShortFilesAreNamed) {
  TempFolder folder;
  // While the folder holds no season file the option is needed, because without it the program
  // would turn to the user's own season folder. Once FOOTBALL.DAT is written below, the working
  // directory is enough.
  const std::string named = "--dir=" + folder.Path().string();
  ExpectRefused(SssData(folder.Path(), {"show", "teams", named}), "FOOTBALL.DAT: not found in", 1);
  ExpectRefused(SssData(folder.Path(), {named, "show", "schedule"}), "SCHEDULE.92: not found in",
                1);
  // 28 team records in 896 bytes are 32 bytes each, so 100 bytes cannot hold them. Every step from
  // here mends one file just enough for the program to meet the next fault.
  folder.WriteBytes(kSeasonFileName, std::vector<std::uint8_t>(100, ' '));
  ExpectRefused(SssData(folder.Path(), {"predict", "1", "2", "--spread", "3", "--weeks", "1", "1"}),
                "FOOTBALL.DAT: too short, 100 bytes; the 28 team records need 896", 1);
  folder.WriteBytes(kSeasonFileName, BuildFreshSeasonImage());
  ExpectRefused(SssData(folder.Path(), {"predict", "1", "2", "--spread", "3", "--weeks", "1", "1",
                                        "--previous-year"}),
                "1991STAT.DAT: not found in", 1);
  folder.WriteBytes(kPreviousSeasonFileName, std::vector<std::uint8_t>(2000, 0));
  ExpectRefused(SssData(folder.Path(), {"show", "previous"}),
                "1991STAT.DAT: too short, 2000 bytes; the team totals, 21 week dates and 235 "
                "games need 2830",
                1);
  // 1000 bytes cover the 896 of the team records but not what the week needs, so a check of the
  // team records alone would let this file pass.
  folder.WriteBytes(kSeasonFileName, std::vector<std::uint8_t>(1000, ' '));
  ExpectRefused(SssData(folder.Path(), {"show", "week"}), "FOOTBALL.DAT: too short", 1);
}

// --- import -------------------------------------------------------------------

constexpr const char* kCsvHeader =
    "team,rushing_for,passing_for,rushing_against,passing_against,points_for,points_against";

// Two teams with stored figures, one of them not whole (the entry rounds it,
// ties to even).
void StoreTwoTeams(const std::filesystem::path& folder) {
  // The half in 1500.5 separates a program that rounds the stored figure as the entry does, ties
  // to even, from one that does not. Both ways of entering figures must start from this same
  // state.
  StoreStats(folder, 1, TeamStats{1500.5f, 2000, 1000, 1800, 200, 150, ""});
  StoreStats(folder, 2, TeamStats{900, 1700, 1300, 2100, 180, 170, ""});
  SeasonFile file(folder);
  file.WriteTeamReview(2, 0, 0, "1-0-0");  // a record against the spread that the import keeps
  file.Commit();
}

// Gives two folders the same start, enters the same figures into one through the keys of the
// full-screen program and into the other through an import, and compares the two season files byte
// for byte. The data entry is thus the reference, for weekly figures and for totals.
TEST(SssDataImport, StoresWhatTheStatisticsEntryStores) {
  struct Case {
    const char* name;
    const char* view_keys;  // the data type chosen in the entry
    std::vector<std::string> arguments;
  };
  const Case cases[] = {
      {"weekly", "<Enter>", {"import", "-"}},
      {"year to date", "<Tab><Enter>", {"import", "-", "--totals"}},
  };
  const std::vector<std::string> san_francisco = {"120", "300", "0", "75", "21", "7"};
  // Together the two teams cover both ends of the accepted range, 0 and 9999. The order is that of
  // the columns in kCsvHeader, and the entry asks for the figures in the same order.
  const std::vector<std::string> chicago = {"0", "9999", "15", "2200", "3", "0"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SeasonFolder typed, imported;
    StoreTwoTeams(typed.Path());
    StoreTwoTeams(imported.Path());

    // Leads from the start of the program to the statistics entry, with the data type chosen last.
    // A change to the screens on that way has to be matched here.
    std::string keys = std::string("<Enter><Enter><Enter><Enter><Enter><F1><F1>") + c.view_keys;
    // The letters A and B pick teams 1 and 2, the two that StoreTwoTeams has filled. Each figure
    // is closed with Enter, and one more Enter answers the question that follows the last.
    for (const auto& [letter, figures] : {std::pair{"A", san_francisco}, std::pair{"B", chicago}}) {
      keys += letter;
      for (const std::string& figure : figures) keys += figure + "<Enter>";
      keys += "<Enter>";  // YES
    }
    sss::testing::HeadlessSetup setup;
    setup.keys = keys;
    ASSERT_EQ(sss::testing::RunHeadless(typed, setup).exit_code, 0);

    // A quoted name and CRLF line ends, as RFC 4180 has them.
    std::string csv = std::string(kCsvHeader) + "\r\n\"San Francisco\"";
    for (const std::string& figure : san_francisco) csv += "," + figure;
    csv += "\r\nchicago";
    for (const std::string& figure : chicago) csv += "," + figure;
    const ToolRun run = SssData(imported.Path(), c.arguments, csv + "\r\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Stored 2 teams in ./FOOTBALL.DAT"), std::string::npos) << run.out;
    // Comparing whole files covers more than the figures entered: the rounding of 1500.5, the
    // stored record against the spread and all the other teams have to agree too.
    EXPECT_EQ(imported.Bytes(kSeasonFileName), typed.Bytes(kSeasonFileName));
  }
}

// The faults told of 25 rows of an unknown team "x".
std::vector<std::string> TwentyUnknownAndFiveMore() {
  std::vector<std::string> errors;
  for (int line = 2; line <= 21; ++line)
    errors.push_back(std::to_string(line) + ": unknown team \"x\"");
  // The leading blank belongs to the text: the test puts \"sss-data: -:\" before each entry, and
  // the summary has no line number after that colon.
  errors.push_back(" 5 more faults");
  return errors;
}

std::string Repeated(const std::string& text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

TEST_F(SssDataTest, ImportRefusesAFaultyFileWhole) {
  StoreTwoTeams(season.Path());
  const std::vector<std::uint8_t> before = season.Bytes(kSeasonFileName);
  // A valid row for team 1. It stands beside the faulty rows in several cases to show that one
  // fault keeps the good rows from being stored as well.
  const std::string good_row = "1,10,20,30,40,7,3\n";
  struct Case {
    std::string csv;
    std::vector<std::string> errors;  // each after "sss-data: -:"
  };
  const std::vector<Case> cases = {
      {"team,rushing,passing\n" + good_row, {"1: wrong header: expected team,rushing_for,"}},
      {"", {"1: empty: no header line"}},
      {"\n" + good_row, {"1: no header: the first line is blank, expected team,"}},
      {std::string(kCsvHeader) + "\n" + std::string(100000, 'x') + ",1,2,3,4,5,6\n",
       {"2: unknown team \"" + std::string(40, 'x') + "...\" (a number"}},
      {std::string(kCsvHeader) + "\n" + good_row + "jets,1,2,3,4,5,6\n",
       {"3: unknown team \"jets\""}},
      {std::string(kCsvHeader) + "\n" + good_row + "san francisco,1,2,3,4,5,6\n",
       {"3: San Francisco twice (first on line 2)"}},
      {std::string(kCsvHeader) + "\n1,10,20,30,40,7\n", {"2: missing field: 6 fields"}},
      {std::string(kCsvHeader) + "\n1,10,20,30,40,7,3,0\n", {"2: extra field: 8 fields"}},
      {std::string(kCsvHeader) + "\n1,10,20.5,30,-4, ,3\n",
       {"2: passing_for \"20.5\" is not a whole number",
        "2: passing_against \"-4\" is not a whole number", "2: points_for \" \" is not a whole"}},
      {std::string(kCsvHeader) + "\n1,10000,20,30,40,7,3\n",
       {"2: rushing_for \"10000\" is out of range 0-9999"}},
      {std::string(kCsvHeader) + "\n\"NY Jts,1,2,3,4,5,6\n", {"2: a quoted field is not closed"}},
      // Every fault of a file, in line order, and a quoted line break counted.
      {std::string(kCsvHeader) + "\n\"NY\nJts\",1,2,3,4,5,6\n" + good_row + "29,1,2,3,4,5,6\n",
       {"2: unknown team \"NY\\nJts\"", "5: unknown team \"29\""}},
      // Bytes that are not UTF-8 escaped, a NUL inside quotes kept in place,
      // UTF-8 as it is.
      {std::string(kCsvHeader) + "\n1,10,20,30,40,7,\"" + std::string("\xFF\0x\xC3", 4) +
           "\"\n2,10,20,30,40,7,\xC3\xA9\n",
       {"2: points_against \"\\xFF?x\\xC3\" is not", "3: points_against \"\xC3\xA9\" is not"}},
      // The first 20 faults, and the rest counted.
      {std::string(kCsvHeader) + "\n" + Repeated("x,1,2,3,4,5,6\n", 25),
       TwentyUnknownAndFiveMore()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.csv);
    const ToolRun run = SssData(season.Path(), {"import", "-"}, c.csv);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    std::size_t at = 0;
    // Each search starts where the last one hit, so the faults must appear in the order given. The
    // count of lines below then makes sure that there are no others.
    for (const std::string& error : c.errors) {
      at = run.err.find("sss-data: -:" + error, at);
      EXPECT_NE(at, std::string::npos) << error << "\n" << run.err;
    }
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), static_cast<long>(c.errors.size()))
        << run.err;
    // Checked after each case, so a faulty file that did change the season is found at the case
    // that did it.
    EXPECT_EQ(season.Bytes(kSeasonFileName), before);
  }
}

// A lone CR ending the last line is a line end; an import that leaves every
// figure as stored says so, and writes nothing.
TEST_F(SssDataTest, ImportEdgesOfAFileThatIsWhole) {
  const ToolRun cr =
      SssData(season.Path(), {"import", "-"}, std::string(kCsvHeader) + "\r\n1,10,20,30,40,7,3\r");
  EXPECT_EQ(cr.status, 0) << cr.err;
  EXPECT_NE(cr.out.find("Stored 1 team"), std::string::npos) << cr.out;
  // The 3 is the last field, directly before the lone CR. Reading it back as 3 shows that the CR
  // ended the line and did not become part of the figure.
  EXPECT_EQ(SeasonFile(season.Path()).ReadTeamRecord(1).PointsAgainst, 3);

  const std::vector<std::uint8_t> before = season.Bytes(kSeasonFileName);
  // --totals is what makes this import leave the season unchanged: the 10 equals the rushing yards
  // stored by the run above. As weekly figures the same row would add 10 and make 20.
  const ToolRun same = SssData(season.Path(), {"import", "-", "--totals"},
                               std::string(kCsvHeader) + "\n1,10,,,,,\n");
  EXPECT_EQ(same.status, 0) << same.err;
  EXPECT_EQ(same.out, "Nothing changed in ./FOOTBALL.DAT: the figures given are those stored\n");
  EXPECT_EQ(season.Bytes(kSeasonFileName), before);
}

TEST_F(SssDataTest, ImportLeavesAFigureOfAnEmptyFieldAsStored) {
  for (const char* view : {"weekly", "totals"}) {
    SCOPED_TRACE(view);
    // A folder for each view, because the second view must find the figures as StoreTwoTeams left
    // them and not as the first import changed them.
    SeasonFolder folder;
    StoreTwoTeams(folder.Path());
    std::vector<std::string> arguments{"import", "-"};
    if (view == std::string("totals")) arguments.push_back("--totals");
    const ToolRun run =
        SssData(folder.Path(), arguments, std::string(kCsvHeader) + "\n1,,10,,,,\n2,,,,,,\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const SeasonFile file(folder.Path());
    const TeamStats san_francisco = file.ReadTeamRecord(1);
    EXPECT_EQ(san_francisco.RushingYardsFor, 1500.5f);  // not even rounded
    // The stored 2000 is replaced by 10 when the row holds totals and raised to 2010 when it holds
    // a week.
    EXPECT_EQ(san_francisco.PassingYardsFor, view == std::string("totals") ? 10 : 2010);
    EXPECT_EQ(san_francisco.PointsFor, 200);
    const TeamStats chicago = file.ReadTeamRecord(2);
    EXPECT_EQ(chicago.PointsAgainst, 170);
    // The record that StoreTwoTeams wrote, filled with blanks to the eight characters of its
    // field.
    EXPECT_EQ(chicago.AtsRecord, "1-0-0   ");
  }
}

TEST_F(SssDataTest, ImportNamesTheFileAndFailsOnAnUnreadableOne) {
  const std::filesystem::path csv = season.File("week.csv");
  std::ofstream(csv) << kCsvHeader << "\n1,1,2,3,4,5,x\n";
  // The message names the file as it was typed, here without its folder, followed by the line of
  // the fault. That is status 2, while a file that cannot be read at all gives status 1 below.
  ExpectRefused(SssData(season.Path(), {"import", "week.csv"}),
                "sss-data: week.csv:2: points_against \"x\" is not a whole number");
  const std::string missing = season.File("missing.csv").string();
  ExpectRefused(SssData(season.Path(), {"import", missing}),
                "sss-data: " + missing + ": No such file or directory", 1);
  ExpectRefused(SssData(season.Path(), {"import", season.Path().string()}),
                "sss-data: " + season.Path().string() + ": Is a directory", 1);
  // This device has no end, so the program has to stop at its size limit; waiting for the end of
  // the input would hang the run.
  ExpectRefused(SssData(season.Path(), {"import", "/dev/zero"}),
                "sss-data: /dev/zero: larger than 1 MB, more than such a file ever holds; refused",
                1);
  ExpectRefused(SssData(season.Path(), {"import"}), "import needs one file");
}

// Spreadsheet programs put a byte-order mark before the header.
TEST_F(SssDataTest, ImportSkipsAByteOrderMark) {
  // The three bytes must be dropped before the header is compared. Taken as part of the first
  // column's name, they would make the header wrong and the file refused.
  const ToolRun run = SssData(season.Path(), {"import", "-"},
                              "\xEF\xBB\xBF" + std::string(kCsvHeader) + "\n1,10,20,30,40,7,3\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(SeasonFile(season.Path()).ReadTeamRecord(1).RushingYardsFor, 10);
}

// --- what killed runs left ----------------------------------------------------

// An init killed at its renames and an import killed mid-commit leave their
// temporaries: whoever next holds the season's lock (sss at start-up, an
// import, an init of a folder still lacking FOOTBALL.DAT) removes every one
// of the program's own naming, and nothing else.
TEST(LeftTemporaries, WhoeverHoldsTheSeasonRemovesEveryOneOfThem) {
  // The program's own pattern: a dot, the name of a season file, \".sss-temp-\" and six letters or
  // digits.
  const std::vector<std::string> left = {".SCHEDULE.92.sss-temp-Ab12Cd",
                                         ".1991STAT.DAT.sss-temp-000000",
                                         ".FOOTBALL.DAT.sss-temp-xY34zW"};
  // Each of these misses the pattern somewhere: another file name with a suffix of five
  // characters, no leading dot, no file name, or a different ending. All of them have to survive.
  const std::vector<std::string> users = {".notes.sss-temp-Ab12C", "SCHEDULE.92.sss-temp-Ab12Cd",
                                          ".sss-temp-Ab12Cd", ".SCHEDULE.92.backup"};
  const struct {
    const char* holder;
    std::function<int(const SeasonFolder&)> run;
  } cases[] = {
      {"sss",
       [](const SeasonFolder& folder) {
         sss::testing::HeadlessSetup setup;
         setup.keys = "<Enter>";
         return sss::testing::RunHeadless(folder, setup).exit_code;
       }},
      {"import",
       [](const SeasonFolder& folder) {
         // The row is empty apart from the team, so the import has no figure to change. The
         // temporaries must go all the same.
         return SssData(folder.Path(), {"import", "-"}, std::string(kCsvHeader) + "\n1,,,,,,\n")
             .status;
       }},
      {"init",
       [](const SeasonFolder& folder) {
         // init refuses a folder that already holds a FOOTBALL.DAT, so the file is taken away
         // first to let it get as far as the removal.
         std::filesystem::remove(folder.File(kSeasonFileName));
         return SssData(folder.Path(), {"init", "."}).status;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.holder);
    SeasonFolder folder;
    for (const std::string& name : left) folder.WriteBytes(name, {1});
    for (const std::string& name : users) folder.WriteBytes(name, {1});
    // Each holder must also do its own work successfully with the left-over files in its way.
    ASSERT_EQ(c.run(folder), 0);
    for (const std::string& name : left)
      EXPECT_FALSE(std::filesystem::exists(folder.File(name))) << name;
    for (const std::string& name : users)
      EXPECT_TRUE(std::filesystem::exists(folder.File(name))) << name;
  }
}

// --- real-week ----------------------------------------------------------------

using Fields = std::vector<std::string>;

// Reads a data table as rows of words: everything from a '#' on is dropped, and lines left blank
// give no row. Where a line has no '#', find returns npos and substr keeps the whole line. Words
// are split on blanks, so a field cannot hold one.
std::vector<Fields> DataRows(const std::string& file_name) {
  std::ifstream in(std::filesystem::path(SSS_DATA_DIR) / file_name);
  std::vector<Fields> rows;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line.substr(0, line.find('#')));
    Fields row;
    for (std::string word; words >> word;) row.push_back(word);
    if (!row.empty()) rows.push_back(row);
  }
  return rows;
}

// Each team's CSV row of a week, from the results (which game is in the
// week) and the box scores of the same date and teams.
std::map<int, std::string> ExpectedWeek(int week) {
  // The rows are kept in a map so that they come out by team number, the order in which the
  // program must list them.
  std::map<int, std::string> rows;
  const std::vector<Fields> boxes = DataRows("boxscores-1992.txt");
  for (const Fields& result : DataRows("results-1992.txt")) {
    if (std::stoi(result[0]) != week) continue;
    // The two tables are joined on date, visitor and home team. The week comes from the results
    // alone, which puts a postponed game into the week it belongs to although its box score has a
    // later date.
    const auto box = std::find_if(boxes.begin(), boxes.end(), [&](const Fields& b) {
      return b[0] == result[1] && b[1] == result[2] && b[2] == result[3];
    });
    EXPECT_NE(box, boxes.end()) << result[1];
    const Fields& b = *box;
    const int visitor = std::stoi(b[1]), home = std::stoi(b[2]);
    // Columns 5 and 6 are the visitor's rushing and passing yards and 7 and 8 the home team's.
    // What one team gained the other gave up, so the home row has the same two pairs exchanged.
    // The points are written as 0, so importing a week adds yards only.
    rows[visitor] = std::string(TeamName(static_cast<TeamIndex>(visitor))) + "," + b[5] + "," +
                    b[6] + "," + b[7] + "," + b[8] + ",0,0";
    rows[home] = std::string(TeamName(static_cast<TeamIndex>(home))) + "," + b[7] + "," + b[8] +
                 "," + b[5] + "," + b[6] + ",0,0";
  }
  return rows;
}

TEST(SssDataRealWeek, AWeekIsItsBoxScores) {
  // Week 1 holds the game played late in the season; week 4 has six teams on a bye.
  for (int week : {1, 4}) {
    SCOPED_TRACE(week);
    TempFolder folder;
    const ToolRun run = SssData(folder.Path(), {"real-week", std::to_string(week)});
    ASSERT_EQ(run.status, 0) << run.err;
    std::string expected = std::string(kCsvHeader) + "\r\n";
    // Teams on a bye have no entry in the map, so the program must leave them out and not print a
    // row of zeros.
    for (const auto& [team, row] : ExpectedWeek(week)) expected += row + "\r\n";
    EXPECT_EQ(run.out, expected);
  }
}

TEST_F(SssDataTest, RealWeekImportsIntoTheWeeklyFigures) {
  // The output of this command is fed unchanged into the import below, which shows that the two
  // agree on header, line ends and team names.
  const ToolRun week = SssData(season.Path(), {"real-week", "4"});
  ASSERT_EQ(week.status, 0) << week.err;
  // Imported twice on purpose: weekly figures are added to what is stored, so the second run has
  // to double them.
  ASSERT_EQ(SssData(season.Path(), {"import", "-"}, week.out).status, 0);
  ASSERT_EQ(SssData(season.Path(), {"import", "-"}, week.out).status, 0);
  // Denver at San Diego in week 4: 99 and 172 yards gained, twice over.
  const std::map<int, std::string> rows = ExpectedWeek(4);
  ASSERT_TRUE(rows.count(4));
  const TeamStats denver = SeasonFile(season.Path()).ReadTeamRecord(4);
  const std::string& row = rows.at(4);
  // Skips the team name and its comma. stof then reads the rushing yards and stops at the next
  // comma; the 99 yards of the week make 198 after two imports.
  EXPECT_EQ(denver.RushingYardsFor, 2 * std::stof(row.substr(row.find(',') + 1)));
  EXPECT_EQ(denver.PointsFor, 0);
  for (TeamIndex team = 1; team <= kTeamCount; ++team) {
    // Only teams without a game in this week go on to the check; in a fresh season they still
    // stand at 0.
    if (rows.count(team)) continue;
    EXPECT_EQ(SeasonFile(season.Path()).ReadTeamRecord(team).RushingYardsFor, 0) << "a bye";
  }
  // One below the first week, one above the last, and a word that is no number.
  for (const char* week_text : {"0", "18", "x"})
    ExpectRefused(SssData(season.Path(), {"real-week", week_text}), "week");
}

// Each team's yards summed over its games of weeks 1..week, from the data
// tables themselves: rushing for, passing for, rushing against, passing against.
std::map<int, std::array<int, 4>> ExpectedYardsThrough(int week) {
  std::map<int, std::array<int, 4>> yards;
  for (int w = 1; w <= week; ++w) {
    for (const auto& [team, row] : ExpectedWeek(w)) {
      std::istringstream fields(row.substr(row.find(',') + 1));
      std::string field;
      // A team's array starts at zero when the map creates it. The loop takes the first four
      // fields after the name and leaves the two point columns unread. A week in which the team
      // has a bye adds nothing.
      for (int& total : yards[team]) {
        std::getline(fields, field, ',');
        total += std::stoi(field);
      }
    }
  }
  return yards;
}

TEST_F(SssDataTest, RealSeasonTotalsImportedTwiceCountOnce) {
  // The points the reviews have added stay as they are.
  StoreTwoTeams(season.Path());
  const ToolRun totals = SssData(season.Path(), {"real-week", "5", "--totals"});
  ASSERT_EQ(totals.status, 0) << totals.err;
  EXPECT_TRUE(totals.out.starts_with(std::string(kCsvHeader) + "\r\nSan Francisco,"));
  // The header and one row for each of the 28 teams.
  EXPECT_EQ(std::count(totals.out.begin(), totals.out.end(), '\n'), 29);
  // Totals replace what is stored, so the second pass must find the very same figures. Weekly
  // figures would have doubled, as the test before this one shows.
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    const ToolRun import = SssData(season.Path(), {"import", "--totals", "-"}, totals.out);
    ASSERT_EQ(import.status, 0) << import.err;
    const SeasonFile file(season.Path());
    for (const auto& [team, yards] : ExpectedYardsThrough(5)) {
      SCOPED_TRACE(team);
      const TeamStats stats = file.ReadTeamRecord(static_cast<TeamIndex>(team));
      EXPECT_EQ(stats.RushingYardsFor, yards[0]);
      EXPECT_EQ(stats.PassingYardsFor, yards[1]);
      EXPECT_EQ(stats.RushingYardsAgainst, yards[2]);
      EXPECT_EQ(stats.PassingYardsAgainst, yards[3]);
      // The points from StoreTwoTeams, 200 and 180, outlast both imports, while the yards stored
      // for the same two teams are replaced. The other teams have 0 as in a fresh season.
      EXPECT_EQ(stats.PointsFor, team == 1 ? 200 : team == 2 ? 180 : 0);
    }
  }
  // Both options choose the form of the output, so giving the two together is refused as a usage
  // error.
  ExpectRefused(SssData(season.Path(), {"real-week", "5", "--totals", "--games"}),
                "--totals or --games");
}

TEST(SssDataRealWeek, GamesListTheWeekForReading) {
  TempFolder folder;
  const ToolRun run = SssData(folder.Path(), {"real-week", "1", "--games"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::istringstream lines(run.out);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "Week 1 of the real 1992 season (the line is the home team's spread)");
  std::getline(lines, line);
  EXPECT_EQ(line, "Played    Visitor        Home            Line  Score");
  std::vector<std::string> games;
  while (std::getline(lines, line)) games.push_back(line);
  ASSERT_EQ(games.size(), 14u);
  // The line belongs to the home team: -3 favours Atlanta. The score has the visitor's points
  // first, so 17-20 is a win for the home team.
  EXPECT_EQ(games[0], "09/06/92  NY Jts         Atlanta           -3  17-20");
  EXPECT_EQ(games[2], "09/06/92  Detroit        Chicago         -3.5  24-27");
  // The postponed game keeps its place among the games of week 1 although its date lies six weeks
  // later.
  EXPECT_EQ(games[7], "10/18/92  New England    Miami            -15  17-38");
  // A line without a minus means that the home team is the underdog, here by 2.5 points.
  EXPECT_EQ(games[10], "09/06/92  Kansas City    San Diego        2.5  24-10");
}

// --- backtest -----------------------------------------------------------------

std::string Fixed1(const nlohmann::json& value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value.get<double>());
  return text;
}

// Start ratings of 1505 for every team but for the lines given.
std::string EvenStartCsv(const std::map<int, std::string>& lines = {}) {
  // An entry in `lines` replaces the whole line of that team, so it has to bring its own newline
  // and may name the team in words. All 28 teams are written because the program refuses a start
  // file that leaves one out.
  std::string text = "team,rating\n";
  for (int team = 1; team <= kTeamCount; ++team) {
    const auto line = lines.find(team);
    text += line != lines.end() ? line->second : std::to_string(team) + ",1505\n";
  }
  return text;
}

// Only the LF is dropped. Rows of the CSV output end in CRLF, so their CR is still there and the
// expected texts for them end in \\r.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Runs in an empty folder, which shows that a backtest needs no season files of the user. The
// status is checked with EXPECT because the ASSERT macros return without a value and cannot be
// used in a function that returns one.
nlohmann::json BacktestJson(const std::vector<std::string>& more = {}) {
  TempFolder folder;
  std::vector<std::string> arguments{"backtest", "--json"};
  arguments.insert(arguments.end(), more.begin(), more.end());
  const ToolRun run = SssData(folder.Path(), arguments);
  EXPECT_EQ(run.status, 0) << run.err;
  return nlohmann::json::parse(run.out);
}

TEST(SssDataBacktest, RecordsAddUpOverTheSeason) {
  const nlohmann::json json = BacktestJson();
  // With no option given, the settings reported are the defaults. The null for the start ratings
  // means that no file was named.
  EXPECT_EQ(json["settings"], nlohmann::json::parse(R"({"hfa": 3, "previous_year_weeks": 4,
      "vigorish": 10, "stake": 100, "ratings_home_field": 65, "ratings_start": null})"));
  // The three forecasters and the four plain strategies share one form of record, so the same sums
  // have to hold for each of them.
  for (const char* name :
       {"engine", "home", "visitor", "favourite", "underdog", "ratings", "least_squares"}) {
    SCOPED_TRACE(name);
    const nlohmann::json& r = json[name];
    ASSERT_EQ(r["weeks"].size(), 17u);
    int won = 0, lost = 0, pushed = 0;
    double money = 0;
    for (const nlohmann::json& w : r["weeks"]) {
      won += w["won"].get<int>();
      lost += w["lost"].get<int>();
      pushed += w["pushed"].get<int>();
      money += w["money"].get<double>();
    }
    EXPECT_EQ(r["won"], won);
    EXPECT_EQ(r["lost"], lost);
    EXPECT_EQ(r["pushed"], pushed);
    // Every one of the 224 games is either decided, pushed or not played by the record; a game
    // dropped or counted twice shows here.
    EXPECT_EQ(won + lost + pushed + r["no_play"].get<int>(), 224);
    EXPECT_DOUBLE_EQ(r["money"].get<double>(), money);
    // A win brings the stake of 100, while a loss costs the stake and the vigorish of 10 percent,
    // 110. One win and one loss therefore leave -10.
    EXPECT_DOUBLE_EQ(r["money"].get<double>(), 100.0 * won - 110.0 * lost);
    // Pushes are left out of the percentage: it is taken over the decided games only.
    EXPECT_DOUBLE_EQ(r["win_percent"].get<double>(), 100.0 * won / (won + lost));
    // The interval holds the win percentage; luck alone seldom beats break-even by much.
    ASSERT_EQ(r["interval_95"].size(), 2u);
    EXPECT_LT(r["interval_95"][0].get<double>(), r["win_percent"].get<double>());
    EXPECT_GT(r["interval_95"][1].get<double>(), r["win_percent"].get<double>());
    const double chance = r["p_break_even"].get<double>();
    EXPECT_GT(chance, 0);
    EXPECT_LE(chance, 1);
  }
  // Every game has a side that covers: the home team's wins are the visitor's
  // losses; the favourite's are the underdog's, pick 'em games left out.
  EXPECT_EQ(json["home"]["no_play"], 0);
  EXPECT_EQ(json["home"]["won"], json["visitor"]["lost"]);
  EXPECT_EQ(json["home"]["pushed"], json["visitor"]["pushed"]);
  EXPECT_EQ(json["favourite"]["won"], json["underdog"]["lost"]);
  EXPECT_EQ(json["favourite"]["no_play"], json["underdog"]["no_play"]);
  EXPECT_GT(json["favourite"]["no_play"].get<int>(), 0);
}

TEST(SssDataBacktest, SettingsChangeTheMoneyAndThePicks) {
  const nlohmann::json plain = BacktestJson();
  const nlohmann::json no_vigorish = BacktestJson({"--vigorish", "0", "--stake", "25.5"});
  const nlohmann::json& home = no_vigorish["home"];
  EXPECT_EQ(home["won"], plain["home"]["won"]);
  // Without vigorish a loss costs just the stake, so the money is the stake times the difference
  // of wins and losses.
  EXPECT_DOUBLE_EQ(home["money"].get<double>(),
                   25.5 * (home["won"].get<int>() - home["lost"].get<int>()));
  // The home-field advantage moves the forecast, not the plain strategies.
  const nlohmann::json no_home_field = BacktestJson({"--hfa", "0", "--previous-year-weeks", "0"});
  // Compares the whole record with all its weeks, not only the sums: neither of the two options
  // may touch a strategy that does not forecast.
  EXPECT_EQ(no_home_field["home"], plain["home"]);
  EXPECT_NE(no_home_field["engine"], plain["engine"]);
  // Week 1 without last season: nobody has played, so the forecast makes no pick.
  EXPECT_EQ(no_home_field["engine"]["weeks"][0]["won"], 0);
  EXPECT_EQ(no_home_field["engine"]["weeks"][0]["lost"], 0);
  // The rating model keeps its own home field; the stake and vigorish are its too.
  EXPECT_EQ(no_home_field["ratings"], plain["ratings"]);
  const nlohmann::json& ratings = no_vigorish["ratings"];
  EXPECT_EQ(ratings["won"], plain["ratings"]["won"]);
  EXPECT_DOUBLE_EQ(ratings["money"].get<double>(),
                   25.5 * (ratings["won"].get<int>() - ratings["lost"].get<int>()));
  // Break-even without vigorish is one half.
  EXPECT_LT(no_vigorish["ratings"]["p_break_even"].get<double>(),
            plain["ratings"]["p_break_even"].get<double>());
}

TEST(SssDataBacktest, TableFitsEightyColumns) {
  TempFolder folder;
  const ToolRun run = SssData(folder.Path(), {"backtest"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::istringstream lines(run.out);
  int season_rows = 0;
  for (std::string line; std::getline(lines, line);) {
    EXPECT_LE(line.size(), 80u) << line;
    if (line.starts_with("Season ")) ++season_rows;
  }
  EXPECT_EQ(season_rows, 8);  // the summary's heading and one per record
  // 52.4 percent is 110 / 210: with 110 lost on a loss and 100 gained on a win, that share of wins
  // brings the money to zero.
  EXPECT_NE(run.out.find("Break-even: 52.4% of decided picks"), std::string::npos);
  const nlohmann::json json = BacktestJson();
  // The win percentage as the program's review shows one: truncated from the
  // whole counts (the visitor's 110 of 221 is 49.7, where rounding gives 49.8).
  for (const auto& [key, label, percent] :
       {std::tuple{"visitor", "Always the visitor        ", "49.7"},
        std::tuple{"ratings", "Ratings (second opinion)  ", "56.1"}}) {
    // The counts come from the JSON of a second run, and the text table must show the same ones.
    // Only the percentage is a literal, since its truncation is the point being tested.
    const auto& r = json[key];
    char row[128];
    std::snprintf(row, sizeof row, "%s%5d%6d%8d%9d%8s", label, r["won"].get<int>(),
                  r["lost"].get<int>(), r["pushed"].get<int>(), r["no_play"].get<int>(), percent);
    EXPECT_NE(run.out.find(row), std::string::npos) << row << "\n" << run.out;
    // The second table repeats the label and the percentage, then gives the interval and the
    // chance to three decimals. The widths in the format are the table's column widths and have to
    // change with them.
    std::snprintf(row, sizeof row, "%s%8s%15s%23.3f", label, percent,
                  (Fixed1(r["interval_95"][0]) + "-" + Fixed1(r["interval_95"][1])).c_str(),
                  r["p_break_even"].get<double>());
    EXPECT_NE(run.out.find(row), std::string::npos) << row << "\n" << run.out;
  }
  // A week reads as the program's statistics of it: its pick won 2 of 7 in week 6.
  EXPECT_NE(run.out.find("   6                          2     5       0        4    28.5"),
            std::string::npos)
      << run.out;
}

TEST(SssDataBacktest, ChartIsAStandaloneSvg) {
  TempFolder folder;
  const ToolRun run = SssData(folder.Path(), {"backtest", "--svg", "chart.svg"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string svg = FileText(folder.File("chart.svg"));
  EXPECT_TRUE(svg.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=")) << svg;
  EXPECT_TRUE(svg.ends_with("</svg>\n"));
  // Counts occurrences by starting each search one character after the last hit.
  auto count = [&](const std::string& what) {
    std::size_t n = 0;
    for (auto at = svg.find(what); at != std::string::npos; at = svg.find(what, at + 1)) ++n;
    return n;
  };
  // One line per record, 18 points each; one per forecaster's calibration.
  EXPECT_EQ(count("<polyline"), 7u + 4u);
  // Equal numbers of opening and closing tags are a cheap sign that each label was closed.
  EXPECT_EQ(count("<text"), count("</text>"));
  // The legend, and every setting that made the chart.
  for (const char* label :
       {">17</text>", "Always the underdog", "Ratings (second opinion)", "$0</text>",
        "Week of the 1992 regular season", "95% 38.1-54.0%, no skill 0.950",
        "$100 on every pick, vigorish 10%: break-even at 52.4%", "home-field advantage 3",
        "last season's totals in weeks 1-4", "home field 65 rating points",
        "start of 1991: 1505 for every team", "Least squares: home field 3 points",
        // The calibration chart: every forecaster and the line, against the diagonal.
        "How good the probabilities are", ">Closing line</text>",
        "Brier 0.208, nearer than line 0.500", "stroke-dasharray"}) {
    EXPECT_NE(svg.find(label), std::string::npos) << label;
  }
  // The chart must show without loading or running anything else. The ampersand is on the list
  // because none of the default labels needs one; a start file with such a name is tested
  // separately.
  for (const char* outside : {"<script", "href", "url(", "<image", "&"})
    EXPECT_EQ(svg.find(outside), std::string::npos) << outside;
}

// The chart goes into a device or a FIFO as into a file, and the device
// stays a device; a commit replaces only a regular file or makes a new one.
TEST(SssDataBacktest, ChartGoesWhereItIsNamed) {
  TempFolder folder;
  const std::filesystem::path fifo = folder.File("chart.fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string through_fifo;
  // Opening a FIFO for reading blocks until somebody opens it for writing, so the reader needs a
  // thread of its own.
  std::thread reader([&] { through_fifo = FileText(fifo); });
  // sss-data refuses a FIFO nobody reads: wait until the reader has it open,
  // keeping a write end of our own so that it reads until sss-data is done.
  int held_write_end = -1;
  // With O_NONBLOCK, opening for writing fails as long as no reader has the FIFO open, which makes
  // success the sign that the reader is there. The limit of 10000 tries with a pause of a
  // millisecond after each, at least ten seconds in all, keeps a broken run from hanging.
  for (int tries = 0; held_write_end < 0 && tries < 10000; ++tries) {
    held_write_end = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (held_write_end < 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_GE(held_write_end, 0) << "the reader never opened the FIFO";
  const ToolRun into_fifo = SssData(folder.Path(), {"backtest", "--svg", "chart.fifo"});
  ::close(held_write_end);
  // Joined only after our own write end is closed. The reader sees the end of the data when the
  // last writer is gone, so the other order would wait for ever.
  reader.join();
  EXPECT_EQ(into_fifo.status, 0) << into_fifo.err;
  EXPECT_TRUE(through_fifo.starts_with("<svg ")) << through_fifo;
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  // With no reader the write would wait for ever: refused, as sss refuses it.
  const ToolRun unread = SssData(folder.Path(), {"backtest", "--svg", "chart.fifo"});
  EXPECT_EQ(unread.status, 1);
  EXPECT_EQ(unread.err, "sss-data: chart.fifo: a FIFO that no program reads\n");

  // Every write to this device fails for lack of space. The error must be reported with the
  // device's name, and the device must still be one afterwards.
  const ToolRun full = SssData(folder.Path(), {"backtest", "--svg", "/dev/full"});
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.out, "");
  EXPECT_EQ(full.err, "sss-data: /dev/full: No space left on device\n");
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));

  // A single dash sends the chart to stdout, with nothing before or after the SVG text.
  const ToolRun to_stdout = SssData(folder.Path(), {"backtest", "--svg", "-"});
  EXPECT_EQ(to_stdout.status, 0) << to_stdout.err;
  EXPECT_TRUE(to_stdout.out.starts_with("<svg ")) << to_stdout.out;
  EXPECT_TRUE(to_stdout.out.ends_with("</svg>\n"));

  const ToolRun nowhere =
      SssData(folder.Path(), {"backtest", "--svg", folder.File("no/such/chart.svg").string()});
  EXPECT_EQ(nowhere.status, 1);
  EXPECT_EQ(nowhere.err, "sss-data: " + folder.File("no/such/chart.svg").string() +
                             ": No such file or directory\n");
  // Only the FIFO made above is left, so neither the failed runs nor the successful ones put a
  // file or a temporary into the folder.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"chart.fifo"});
}

TEST(SssDataBacktest, ChartCaptionNamesOtherSettingsAndTheStartFile) {
  TempFolder folder;
  // The name holds the three characters that XML text must not carry as they are. The caption is
  // expected to show them as entities.
  std::ofstream(folder.File("a&b<c>.csv")) << EvenStartCsv();
  const ToolRun run = SssData(
      folder.Path(), {"backtest", "--svg", "chart.svg", "--hfa", "0", "--vigorish", "0",
                      "--previous-year-weeks", "0", "--stake", "12.5", "--start", "a&b<c>.csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string svg = FileText(folder.File("chart.svg"));
  // Each option given above has to show in the caption: the stake of 12.5 as an amount with two
  // decimals, no vigorish as a break-even of one half, and 0 weeks of last season as \"never\".
  for (const char* label :
       {"$12.50 on every pick, vigorish 0%: break-even at 50.0%", "home-field advantage 0",
        "last season's totals never", "start of 1991: from a&amp;b&lt;c&gt;.csv"}) {
    EXPECT_NE(svg.find(label), std::string::npos) << label;
  }
}

TEST(SssDataBacktest, StartRatingsMoveOnlyTheRatingsRow) {
  TempFolder folder;
  std::ofstream(folder.File("even.csv")) << EvenStartCsv();
  // Team 14 is moved far from the others, to 1900, so that the rating model must come to different
  // results.
  std::ofstream(folder.File("skewed.csv")) << EvenStartCsv({{14, "New England,1900\n"}});
  const nlohmann::json plain = BacktestJson();
  const nlohmann::json even = BacktestJson({"--start", folder.File("even.csv").string()});
  const nlohmann::json skewed = BacktestJson({"--start", folder.File("skewed.csv").string()});
  // A file giving 1505 to every team repeats the built-in start, so the record has to be identical
  // and not merely close.
  EXPECT_EQ(even["ratings"], plain["ratings"]);
  EXPECT_EQ(even["settings"]["ratings_start"], folder.File("even.csv").string());
  EXPECT_NE(skewed["ratings"], plain["ratings"]);
  EXPECT_EQ(skewed["engine"], plain["engine"]);
  EXPECT_EQ(skewed["underdog"], plain["underdog"]);
  // A file name that is not UTF-8 still gives JSON, the odd byte replaced.
  const std::string odd_name = "start\xff.csv";
  std::ofstream(folder.File(odd_name)) << EvenStartCsv();
  for (const char* command : {"backtest", "ratings"}) {
    const ToolRun run = SssData(folder.Path(), {command, "--json", "--start", odd_name});
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json json = nlohmann::json::parse(run.out);
    // The two commands report the name of the start file in different places of their JSON.
    const nlohmann::json& start = std::string(command) == "ratings"
                                      ? json["start_ratings"]
                                      : json["settings"]["ratings_start"];
    EXPECT_EQ(start, "start\uFFFD.csv") << command;
  }
}

// Every game in the order played; its picks' results add up to the records,
// and the measures of the "How good" rows follow from its margins.
TEST(SssDataBacktest, EveryGameAddsUpToTheRecordsAndTheMeasures) {
  TempFolder folder;
  // A home field of 5 in place of the default shows that the option reaches the list of games. The
  // run for the records below has to use the same value, or the sums would not meet.
  const ToolRun run = SssData(folder.Path(), {"backtest", "--games", "--json", "--hfa", "5"});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json games = nlohmann::json::parse(run.out)["games"];
  const nlohmann::json records = BacktestJson({"--hfa", "5"});
  ASSERT_EQ(games.size(), 224u);
  std::string last_date;
  for (const nlohmann::json& g : games) {
    // Dates written as year, month and day sort as text in the order of time. Equal dates are
    // allowed, since many games share a day.
    EXPECT_GE(g["date"].get<std::string>(), last_date);
    last_date = g["date"];
  }
  // Week 1's New England at Miami was played on 10/18/92, among week 7's games.
  const auto postponed = std::find_if(games.begin(), games.end(), [](const nlohmann::json& g) {
    return g["visitor"] == "New England" && g["home"] == "Miami" && g["week"] == 1;
  });
  ASSERT_NE(postponed, games.end());
  EXPECT_EQ((*postponed)["date"], "1992-10-18");
  EXPECT_EQ((*(postponed - 1))["week"], 7);
  for (const char* key : {"engine", "ratings", "least_squares"}) {
    SCOPED_TRACE(key);
    std::map<std::string, int> results;
    double absolute = 0, nearer = 0;
    for (const nlohmann::json& g : games) {
      const nlohmann::json& f = g[key];
      ++results[f["result"].get<std::string>()];
      // A result of \"none\" and a pick of \"none\" have to come together: a game that is picked
      // gets a result, and one that is not gets none.
      EXPECT_EQ(f["result"] == "none", f["pick"] == "none");
      // Margins are counted from the home team's side, so a visitor's win is negative. The
      // forecast's and the line's distance from the real margin are both taken on that footing.
      const double real = g["home_score"].get<double>() - g["visitor_score"].get<double>();
      const double own = std::fabs(f["home_margin"].get<double>() - real);
      const double line = std::fabs(g["line"]["home_margin"].get<double>() - real);
      absolute += own;
      // A forecast nearer to the real margin than the line counts 1, an equal distance one half, a
      // greater one 0. With distances of 3 and 4 the game counts 1; with 4 and 4 it counts 0.5.
      nearer += own < line ? 1 : own == line ? 0.5 : 0;
    }
    const nlohmann::json& r = records[key];
    EXPECT_EQ(results["won"], r["won"]);
    EXPECT_EQ(results["lost"], r["lost"]);
    EXPECT_EQ(results["pushed"], r["pushed"]);
    EXPECT_EQ(results["none"], r["no_play"]);
    EXPECT_NEAR(r["mae"].get<double>(), absolute / 224, 1e-9);
    EXPECT_NEAR(r["nearer_than_line"].get<double>(), nearer / 224, 1e-9);
    int binned = 0;
    // The bins of the calibration must hold all 224 games between them, each one once.
    for (const nlohmann::json& bin : r["calibration"]) binned += bin["games"].get<int>();
    EXPECT_EQ(binned, 224);
  }
  // The line measured against itself is a tie in every game, which makes exactly one half.
  EXPECT_EQ(records["line"]["nearer_than_line"], 0.5);
  for (const nlohmann::json& g : games) {
    // A spread of -7 for the home team is a forecast that it wins by 7, so the margin is the
    // spread with its sign turned. The line makes no pick, since it is what the picks are measured
    // against.
    EXPECT_EQ(g["line"]["home_margin"].get<double>(), -g["home_spread"].get<double>());
    EXPECT_FALSE(g["line"].contains("pick"));
  }
  // The CSV carries the same games, one row each under its header.
  const ToolRun csv = SssData(folder.Path(), {"backtest", "--games", "--hfa", "5"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  const std::vector<std::string> rows = Lines(csv.out);
  // A header and 224 games.
  ASSERT_EQ(rows.size(), 225u);
  EXPECT_TRUE(
      rows[0].starts_with("week,date,visitor,home,home_spread,visitor_score,home_score,"
                          "engine_home_margin,engine_home_win_probability,engine_pick,"
                          "engine_result,"))
      << rows[0];
  EXPECT_TRUE(rows[0].ends_with("line_home_margin,line_home_win_probability\r")) << rows[0];
}

TEST(SssDataBacktest, RefusedSettings) {
  TempFolder folder;
  // The limits follow what is settable: at most 17 weeks, the length of the regular season, and a
  // stake above 0 and up to 9999. The vigorish is a choice of two values in percent, so both 5 and
  // the fraction 0.1 are refused.
  const std::vector<std::pair<std::vector<std::string>, const char*>> cases = {
      {{"--hfa", "11"}, "0-10"},
      {{"--hfa", "-1"}, "0-10"},
      {{"--hfa", "2.5"}, "not a whole number"},
      {{"--previous-year-weeks", "18"}, "0-17"},
      {{"--stake", "0"}, "must be above 0"},
      {{"--stake", "-5"}, "must be above 0"},
      {{"--stake", "10000"}, "at most 9999"},
      {{"--stake", "ten"}, "not a number"},
      {{"--vigorish", "5"}, "0 or 10"},
      {{"--vigorish", "0.1"}, "0 or 10"},
      {{"extra"}, "no arguments"},
      {{"--start"}, "needs a value"},
  };
  for (const auto& [more, words] : cases) {
    SCOPED_TRACE(words);
    std::vector<std::string> arguments{"backtest"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    ExpectRefused(SssData(folder.Path(), arguments), words);
  }
}

// --- ratings ------------------------------------------------------------------

// The ratings of the table's 28 team rows, in the order shown.
std::vector<double> TableRatings(const std::vector<std::string>& lines) {
  // Tells the team rows by their shape: exactly 34 characters, with the last digit of a
  // right-aligned rank in the third column. The rating is taken from the seven characters that
  // start at column 19, so a change to the table's layout has to be matched here.
  std::vector<double> ratings;
  for (const std::string& line : lines) {
    if (line.size() == 34 && line[2] != ' ' && line.substr(0, 3) != "  #")
      ratings.push_back(std::stod(line.substr(19, 7)));
  }
  return ratings;
}

TEST(SssDataRatings, AWeekTheRatingsHighestFirstThenItsGames) {
  TempFolder folder;
  const ToolRun run = SssData(folder.Path(), {"ratings", "--week", "7"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << line;
  EXPECT_EQ(lines[0], "Ratings with which week 7 of 1992 begins");
  EXPECT_EQ(lines[1],
            "Elo; start-of-1991 ratings: 1505 for every team; home field 65 rating points.");
  EXPECT_EQ(lines[3], "  #  Team           Rating  Change over week 6");
  const std::vector<double> ratings = TableRatings(lines);
  ASSERT_EQ(ratings.size(), 28u);
  // Walking backwards in rising order means that the ratings fall from top to bottom; equal
  // neighbours are accepted.
  EXPECT_TRUE(std::is_sorted(ratings.rbegin(), ratings.rend()));
  // The games as the JSON has them: week 7 has 12 games, the first on Thursday.
  const ToolRun json_run = SssData(folder.Path(), {"ratings", "--week", "7", "--json"});
  ASSERT_EQ(json_run.status, 0) << json_run.err;
  const nlohmann::json json = nlohmann::json::parse(json_run.out);
  ASSERT_EQ(json["ratings"].size(), 28u);
  // The table rounds to one decimal, so it may differ from the JSON value by up to 0.05.
  EXPECT_NEAR(json["ratings"][0]["rating"].get<double>(), ratings[0], 0.05);
  const nlohmann::json& games = json["games"];
  ASSERT_EQ(games.size(), 12u);
  const nlohmann::json& first = games[0];
  EXPECT_EQ(first["date"], "1992-10-15");
  EXPECT_EQ(first["visitor"], "Detroit");
  EXPECT_EQ(first["home"], "Minnesota");
  EXPECT_EQ(first["home_spread"], -5.5);
  // The margin is the difference of the ratings plus 65 for the home field, divided by 25 to give
  // points. Two teams with equal ratings come to 65 / 25 = 2.6 for the home team.
  const double margin = first["home_margin"].get<double>();
  EXPECT_NEAR(
      margin,
      (first["home_rating"].get<double>() - first["visitor_rating"].get<double>() + 65) / 25, 1e-9);
  // At a home spread of -5.5 the home team covers only by winning with more than 5.5 points, so a
  // smaller forecast picks the visitor.
  EXPECT_EQ(first["pick"], margin > 5.5 ? "home" : "visitor");
  char row[128];
  // Builds the table's row from the JSON of the other run, with the rounding left to the format,
  // so both outputs are held to the same game.
  std::snprintf(row, sizeof row,
                "10/15/92 Detroit       %6.1f  MINNESOTA     %6.1f%+7.1f   -5.5  %s",
                first["visitor_rating"].get<double>(), first["home_rating"].get<double>(), margin,
                margin > 5.5 ? "MINNESOTA" : "Detroit");
  EXPECT_NE(run.out.find(row), std::string::npos) << row << "\n" << run.out;
}

TEST(SssDataRatings, WeekOneShowsTheReversionAndThePostponedGameAsPlayed) {
  TempFolder folder;
  const nlohmann::json week1 =
      nlohmann::json::parse(SssData(folder.Path(), {"ratings", "--json"}).out);
  const nlohmann::json week2 =
      nlohmann::json::parse(SssData(folder.Path(), {"ratings", "--week", "2", "--json"}).out);
  EXPECT_EQ(week1["week"], 1);
  double change = 0;
  for (const nlohmann::json& r : week1["ratings"]) {
    // A third of the way back to 1505 since the end of 1991.
    const double end_1991 = r["rating"].get<double>() - r["change"].get<double>();
    EXPECT_NEAR(r["rating"].get<double>(), 1505.0 / 3 + end_1991 * 2 / 3, 1e-9) << r["name"];
    // Collects the size of the changes without their signs. Were all of them zero, the formula
    // above would hold for teams that simply stood at 1505 and would prove nothing.
    change += std::abs(r["change"].get<double>());
  }
  EXPECT_GT(change, 0);
  // New England at Miami is listed in week 1 but rated on 10/18/92's ratings;
  // neither team's rating moves in week 1.
  ASSERT_EQ(week1["games"].size(), 14u);
  // The eighth game of the week's list, in the place it was scheduled and with the date on which
  // it was played.
  const nlohmann::json& postponed = week1["games"][7];
  EXPECT_EQ(postponed["date"], "1992-10-18");
  EXPECT_EQ(postponed["visitor"], "New England");
  const nlohmann::json week7 =
      nlohmann::json::parse(SssData(folder.Path(), {"ratings", "--week", "7", "--json"}).out);
  // The ratings with which week 7 begins are those the two teams took into the postponed game, so
  // the entry listed under week 1 has to show exactly these.
  for (const nlohmann::json& r : week7["ratings"]) {
    if (r["name"] == "Miami") {
      EXPECT_EQ(postponed["home_rating"], r["rating"]);
    } else if (r["name"] == "New England") {
      EXPECT_EQ(postponed["visitor_rating"], r["rating"]);
    }
  }
  // Week 2 shows the change over week 1. The two teams of the postponed game had not played by
  // then, so theirs must be exactly 0.
  for (const nlohmann::json& r : week2["ratings"]) {
    if (r["name"] == "Miami" || r["name"] == "New England") {
      EXPECT_EQ(r["change"], 0.0);
    }
  }
  // After the regular season: the ratings only.
  const ToolRun after = SssData(folder.Path(), {"ratings", "--week", "18"});
  ASSERT_EQ(after.status, 0) << after.err;
  EXPECT_TRUE(after.out.starts_with("Ratings after the 1992 regular season")) << after.out;
  EXPECT_EQ(after.out.find("Date "), std::string::npos);
  EXPECT_EQ(TableRatings(Lines(after.out)).size(), 28u);
}

TEST(SssDataRatings, HistoryEveryGameInTheOrderPlayed) {
  TempFolder folder;
  const ToolRun csv = SssData(folder.Path(), {"ratings", "--history"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  const std::vector<std::string> lines = Lines(csv.out);
  // The header, then 235 games of 1991 with the play-offs, then 224 of the 1992 regular season.
  ASSERT_EQ(lines.size(), 1u + 235 + 224);
  EXPECT_EQ(lines[0],
            "season,week,date,visitor,home,visitor_rating,home_rating,home_margin,home_spread,"
            "visitor_score,home_score\r");
  // Both teams start at 1505, so the margin of 2.6 is the home field alone.
  EXPECT_EQ(lines[1], "1991,1,1991-09-01,Miami,Buffalo,1505.0,1505.0,2.6,-7.0,31,35\r");
  // The Super Bowl at a neutral site: the margin is the ratings' difference alone.
  const std::string& super_bowl = lines[235];
  EXPECT_TRUE(super_bowl.starts_with("1991,21,1992-01-26,Buffalo,Washington,")) << super_bowl;
  const ToolRun json_run = SssData(folder.Path(), {"ratings", "--history", "--json"});
  ASSERT_EQ(json_run.status, 0) << json_run.err;
  const nlohmann::json games = nlohmann::json::parse(json_run.out)["games"];
  ASSERT_EQ(games.size(), 235u + 224);
  const nlohmann::json& bowl = games[234];
  EXPECT_NEAR(bowl["home_margin"].get<double>(),
              (bowl["home_rating"].get<double>() - bowl["visitor_rating"].get<double>()) / 25,
              1e-9);
  EXPECT_EQ(bowl["home_spread"], -7.0);
  // 1992 by date: the postponed week-1 game after Thursday's week-7 game.
  std::size_t postponed = 0;
  for (std::size_t i = 235; i < games.size(); ++i) {
    // The first 1992 game, at index 235, is not compared with the last one of 1991; the order by
    // date is checked within the season.
    if (i > 235) {
      EXPECT_LE(games[i - 1]["date"].get<std::string>(), games[i]["date"].get<std::string>());
    }
    if (games[i]["visitor"] == "New England" && games[i]["home"] == "Miami" &&
        games[i]["week"] == 1) {
      postponed = i;
    }
  }
  // 0 would mean that the game was not found, and 235 that it has no earlier game of 1992 before
  // it. The look at the game before it below depends on both being ruled out.
  ASSERT_GT(postponed, 235u);
  EXPECT_EQ(games[postponed]["date"], "1992-10-18");
  EXPECT_EQ(games[postponed - 1]["date"], "1992-10-15");
  EXPECT_EQ(games[postponed - 1]["week"], 7);
  // One member for each of the eleven columns of the CSV header.
  EXPECT_EQ(games[postponed].size(), 11u);
  // Each game's final score, the visitor's first: the Patriots lost 38-17.
  EXPECT_EQ(games[postponed]["visitor_score"], 17);
  EXPECT_EQ(games[postponed]["home_score"], 38);
}

TEST(SssDataRatings, StartRatingsFromAFile) {
  TempFolder folder;
  // Gives one team 1600.5 and leaves the rest at 1505. The first game's margin is then (1505 -
  // 1600.5 + 65) / 25 = -1.22, printed as -1.2, which favours the visitor.
  std::ofstream(folder.File("start.csv")) << EvenStartCsv({{13, "miami,1600.5\n"}});
  const ToolRun run = SssData(folder.Path(), {"ratings", "--history", "--start", "start.csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Miami 1600.5 at Buffalo 1505 in the first game of 1991.
  EXPECT_EQ(Lines(run.out)[1], "1991,1,1991-09-01,Miami,Buffalo,1600.5,1505.0,-1.2,-7.0,31,35\r");
  const ToolRun table = SssData(folder.Path(), {"ratings", "--start", "start.csv"});
  EXPECT_EQ(Lines(table.out)[1],
            "Elo; start-of-1991 ratings: from start.csv; home field 65 rating points.");
}

// The least-squares ratings of a week as the Elo ratings are shown, each
// game's margin the one the backtest's --games gives it.
TEST(SssDataRatings, LeastSquaresOfAWeekAsTheBacktestPlaysThem) {
  TempFolder folder;
  const ToolRun table = SssData(folder.Path(), {"ratings", "--least-squares", "--week", "7"});
  ASSERT_EQ(table.status, 0) << table.err;
  for (const std::string& line : Lines(table.out)) EXPECT_LE(line.size(), 80u) << line;
  EXPECT_NE(table.out.find("Ratings with which week 7 of 1992 begins\nLeast squares"),
            std::string::npos)
      << table.out;
  // The home field of 5 replaces the default, and the backtest below is run with the same value so
  // that the margins can be compared.
  const ToolRun run =
      SssData(folder.Path(), {"ratings", "--least-squares", "--week", "7", "--hfa", "5", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json week = nlohmann::json::parse(run.out);
  EXPECT_EQ(week["home_field"], 5);
  ASSERT_EQ(week["ratings"].size(), 28u);
  double sum = 0;
  for (const nlohmann::json& r : week["ratings"]) sum += r["rating"].get<double>();
  EXPECT_NEAR(sum, 0, 1e-9);  // the pull keeps the mean of the prior, 0
  const nlohmann::json games = nlohmann::json::parse(
      SssData(folder.Path(), {"backtest", "--games", "--json", "--hfa", "5"}).out)["games"];
  ASSERT_FALSE(week["games"].empty());
  for (const nlohmann::json& game : week["games"]) {
    SCOPED_TRACE(game["home"].get<std::string>());
    // These ratings are in points already, so the margin is the plain difference plus the home
    // field, without the division by 25 that the Elo ratings need.
    EXPECT_NEAR(game["home_margin"].get<double>(),
                game["home_rating"].get<double>() - game["visitor_rating"].get<double>() + 5, 1e-9);
    // Week and home team identify the game, since a team is at home at most once in a week.
    const auto same = std::find_if(games.begin(), games.end(), [&](const nlohmann::json& g) {
      return g["week"] == 7 && g["home"] == game["home"];
    });
    ASSERT_NE(same, games.end());
    EXPECT_DOUBLE_EQ((*same)["least_squares"]["home_margin"].get<double>(),
                     game["home_margin"].get<double>());
    // A game without a pick is null in the week's output and the word \"none\" in the list of
    // games, so one is turned into the other before comparing.
    EXPECT_EQ((*same)["least_squares"]["pick"],
              game["pick"].is_null() ? nlohmann::json("none") : game["pick"]);
  }
}

TEST(SssDataRatings, RefusedInput) {
  TempFolder folder;
  // One good row and one misspelled team. The rest of the 28 are missing, which gives a second
  // fault at the end of the file.
  std::ofstream(folder.File("short.csv")) << "team,rating\n1,1500\nAtlnta,1500\n";
  struct Case {
    std::vector<std::string> arguments;
    const char* words;
    int status;
  };
  // Status 2 marks a wrong command line and 1 a file that cannot be read. The case with
  // --least-squares names the faulty file on purpose: the one line expected is about the option,
  // not about the file's content.
  const std::vector<Case> cases = {
      {{"ratings", "--week", "0"}, "week 0 is outside 1-18", 2},
      {{"ratings", "--week", "19"}, "week 19 is outside 1-18", 2},
      {{"ratings", "--week", "x"}, "not a whole number", 2},
      {{"ratings", "--history", "--week", "3"}, "takes no --week", 2},
      {{"ratings", "--least-squares", "--history"}, "takes no --history", 2},
      {{"ratings", "--least-squares", "--start", "short.csv"}, "takes no --start", 2},
      {{"ratings", "--hfa", "4"}, "needs --least-squares", 2},
      {{"ratings", "--least-squares", "--hfa", "11"}, "0-10", 2},
      {{"ratings", "7"}, "no arguments", 2},
      {{"ratings", "--start", "missing.csv"}, "missing.csv: No such file or directory", 1},
      {{"backtest", "--start", "missing.csv"}, "missing.csv: No such file or directory", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.back());
    ExpectRefused(SssData(folder.Path(), c.arguments), c.words, c.status);
  }
  // A faulty start file is refused whole, one line per fault.
  for (const char* command : {"ratings", "backtest"}) {
    const ToolRun run = SssData(folder.Path(), {command, "--start", "short.csv"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    std::string missing;
    for (TeamIndex team = 2; team <= kTeamCount; ++team)
      missing += (team > 2 ? ", " : "") + std::string(TeamName(team));
    EXPECT_EQ(run.err,
              "sss-data: short.csv:3: unknown team \"Atlnta\" (a number 1-28 or a team name)\n"
              "sss-data: short.csv:4: the file ends without " +
                  missing + "\n");
  }
}

// --- help ---------------------------------------------------------------------

// Output that cannot be written is a failure of its own, one line naming the
// reason; a reader that went away ends the tool quietly, as SIGPIPE does.
TEST(StandardOutput, AFailedWriteIsAnError) {
  TempFolder folder;
  const std::string data = "'" + sss::testing::SssDataProgram().string() + "' ";
  const std::string sss = "'" + sss::testing::SssProgram().string() + "' ";
  const std::string err = "2>'" + folder.File("err").string() + "'";
  // The four ways a write can fail here: a full device for each program, a closed stdout, and a
  // reader that leaves. In the last, head takes one byte and ends, and the trap makes the program
  // start with SIGPIPE ignored; it still has to end as if killed by the signal, with 128 plus its
  // number and no message. PIPESTATUS picks the program's status out of the pipeline.
  const struct {
    std::string command;
    int status;
    std::string error;
  } cases[] = {
      {data + "real-week 1 >/dev/full " + err, 1,
       "sss-data: standard output: No space left on device\n"},
      {data + "real-week 1 >&- " + err, 1, "sss-data: standard output: Bad file descriptor\n"},
      {sss + "--help >/dev/full " + err, 1, "sss: standard output: No space left on device\n"},
      {"trap '' PIPE; " + data + "--dir '" + SSS_SEASON_DIR + "' show --json " + err +
           " | head -c 1 >/dev/null; exit ${PIPESTATUS[0]}",
       128 + SIGPIPE, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    // The command goes into a file that bash runs, because std::system uses sh, where PIPESTATUS
    // cannot be counted on. It also spares the command, which has quotes of its own, a second
    // round of quoting.
    std::ofstream(folder.File("run.sh")) << c.command << "\n";
    const int status = std::system(("bash '" + folder.File("run.sh").string() + "'").c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, c.status);
    // Each command truncates the error file through its own redirection, so a message of an
    // earlier case cannot be read here.
    EXPECT_EQ(FileText(folder.File("err")), c.error);
  }
}

TEST(SssDataHelp, EveryCommandTellsItsUsage) {
  TempFolder folder;
  const ToolRun all = SssData(folder.Path(), {"--help"});
  ASSERT_EQ(all.status, 0);
  for (const char* usage :
       {"import FILE|- [--totals]", "real-week N [--totals|--games]",
        "backtest [--hfa F] [--previous-year-weeks K] [--vigorish 0|10] [--stake S]",
        "ratings [--week N] [--start FILE] [--json]", "ratings --history"}) {
    EXPECT_NE(all.out.find(usage), std::string::npos) << usage;
  }
  for (const char* command :
       {"init", "show", "predict", "import", "real-week", "backtest", "ratings"}) {
    const ToolRun run = SssData(folder.Path(), {command, "--help"});
    EXPECT_EQ(run.status, 0) << command;
    EXPECT_TRUE(run.out.starts_with("Usage: sss-data ")) << run.out;
    EXPECT_NE(run.out.find(command), std::string::npos) << command;
  }
  // Asking for help does not excuse a command that does not exist; the unknown name is reported
  // first.
  ExpectRefused(SssData(folder.Path(), {"frobnicate", "--help"}), "unknown command");
}

// Every help text and usage line of both programs fits 80 columns.
TEST(SssDataHelp, HelpTextsFitEightyColumns) {
  TempFolder folder;
  // Collects the general help of both programs and then that of each command, so all of them pass
  // through the same check of width.
  std::vector<std::string> texts = {
      SssData(folder.Path(), {"--help"}).out,
      RunProgram(sss::testing::SssProgram(), folder.Path(), {"--help"}).out};
  for (const char* command :
       {"init", "show", "predict", "import", "real-week", "backtest", "ratings"})
    texts.push_back(SssData(folder.Path(), {command, "--help"}).out);
  for (const std::string& text : texts) {
    // An empty text has no line that is too long, so a help call that failed would pass unseen
    // without this.
    ASSERT_FALSE(text.empty());
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
  }
}

// --- one command line for both programs ------------------------------------------

// The first line of stderr is the whole of it and reads
// "PROG: reason (see PROG [COMMAND] --help)".
void ExpectUsageLine(const ToolRun& run, const std::string& program, const std::string& reason,
                     const std::string& help) {
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, program + ": " + reason + " (see " + help + ")\n");
}

TEST(CommandLines, BothProgramsReadOptionsAlike) {
  const SeasonFolder season;
  const std::string dir = season.Path().string();
  // Options may stand before or after the command and between its arguments, with the value after
  // a blank or an equals sign. --weeks takes two values, and with --weeks=9 the second is the next
  // word. A last \"--\" with nothing after it is accepted.
  const struct {
    std::vector<std::string> arguments;
    std::string out;  // a part of stdout of a run that succeeds
  } good[] = {
      {{"-h"}, "Usage: sss-data"},
      {{"--help"}, "Usage: sss-data"},
      {{"--version"}, "sss-data (Sunday Spread Sage) "},
      {{"predict", "-h"}, "Usage: sss-data [--dir DIR] predict"},
      {{"show", "settings", "--dir", dir, "--json"}, "\"last_run_week\""},
      {{"--dir=" + dir, "--json", "show", "settings"}, "\"last_run_week\""},
      {{"predict", "--spread=-3", "13", "--weeks", "9", "9", "24"}, "Pick:"},
      {{"--weeks=9", "9", "predict", "13", "24", "--spread", "-3", "--"}, "Pick:"},
  };
  for (const auto& c : good) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const ToolRun run = SssData(season.Path(), c.arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(c.out), std::string::npos) << run.out;
  }
  // \"--hel\" is shortened, and the help must be given although another argument comes first.
  for (const char* help : {"-h", "--help", "--hel"}) {
    const ToolRun run = RunProgram(sss::testing::SssProgram(), season.Path(), {"/S", help});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.starts_with("Usage: sss ")) << run.out;
  }
  const ToolRun version = RunProgram(sss::testing::SssProgram(), season.Path(), {"--version"});
  EXPECT_TRUE(version.out.starts_with("sss (Sunday Spread Sage) ")) << version.out;
}

TEST(CommandLines, UsageErrorsAreOneLineAndExitTwo) {
  const SeasonFolder season;
  // --weeks takes the next two words whatever they look like, so in the first case \"--spread\" is
  // refused as the home team's weeks. A shortened --stak is reported by its full name, and after
  // \"--\" the word --json is an argument and no longer an option. The last part of each line
  // names the help that fits, for the command where one is known.
  const struct {
    std::vector<std::string> arguments;
    std::string reason, help;
  } bad[] = {
      {{"predict", "1", "2", "--weeks", "1", "--spread", "-3"},
       "home team's weeks played \"--spread\" is not a whole number",
       "sss-data predict --help"},
      {{"predict", "1", "2", "--stak", "1"},
       "option --stake does not belong to predict",
       "sss-data predict --help"},
      {{"real-week", "3", "4"},
       "too many arguments: sss-data real-week N",
       "sss-data real-week --help"},
      {{"init", "a", "b"}, "too many arguments: sss-data init DIR", "sss-data init --help"},
      {{"backtest", "--svg="},
       "--svg needs a file name, not an empty one",
       "sss-data backtest --help"},
      {{"real-week", "1", "--json"},
       "option --json does not belong to real-week",
       "sss-data real-week --help"},
      {{"--dir", ".", "init", "x"}, "option --dir does not belong to init", "sss-data init --help"},
      {{"backtest", "--svg"}, "--svg needs a value: FILE", "sss-data backtest --help"},
      {{"show", "--json=yes"}, "--json takes no value", "sss-data show --help"},
      {{"show", "--", "--json"},
       "show: unknown part \"--json\" (teams, settings, week, season, "
       "schedule or previous)",
       "sss-data show --help"},
      {{"--version", "-x"}, "unknown option -x", "sss-data --help"},
      {{"--dir", "FOOTBALL.DAT", "show"},
       "--dir wants a folder, not \"FOOTBALL.DAT\"",
       "sss-data --help"},
      {{"frobnicate"}, "unknown command \"frobnicate\"", "sss-data --help"},
      {{}, "no command given", "sss-data --help"},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    ExpectUsageLine(SssData(season.Path(), c.arguments), "sss-data", c.reason, c.help);
  }
  // The case with three --sound options is refused for the middle one although the last is valid:
  // the last value wins, but each one is still checked.
  const struct {
    std::vector<std::string> arguments;
    std::string reason;
  } bad_sss[] = {
      {{"--colour"}, "unknown option --colour"},
      {{"/S", "-x"}, "unknown option -x"},
      {{"--no-mouse=yes"}, "--no-mouse takes no value"},
      {{"--headless", "--date"}, "--date needs a value: YYYY-MM-DD"},
      {{"--sound", "bell", "--sound=loud", "--sound", "off"},
       "--sound wants one of auto|tone|bell|off, not \"loud\""},
      // On a terminal these would be ignored without a word.
      {{"--keys", "k.txt"}, "--keys only works with --headless"},
      {{"--sound-log=n.txt", "/S"}, "--sound-log only works with --headless"},
      {{"--printer-ready", "never"}, "--printer-ready only works with --headless"},
      {{"--dir", "FOOTBALL.DAT"}, "--dir wants a folder, not \"FOOTBALL.DAT\""},
  };
  for (const auto& c : bad_sss) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    ExpectUsageLine(RunProgram(sss::testing::SssProgram(), season.Path(), c.arguments), "sss",
                    c.reason, "sss --help");
  }
}

// --- the season folder, found as sss finds it ------------------------------------

// Files copied from a FAT medium arrive in lower case; sss plays them, and
// sss-data reads and changes the same files, never making a second season.
TEST(SssDataSeasonFolder, NamesInAnotherCaseAreTheSeason) {
  const SeasonFolder season;
  for (const char* name : {kSeasonFileName, kScheduleFileName, kPreviousSeasonFileName}) {
    std::string lower = name;
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char may have.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::filesystem::rename(season.File(name), season.File(lower));
  }
  for (const char* part : {"schedule", "previous"})
    EXPECT_EQ(SssData(season.Path(), {"show", part}).status, 0) << part;
  const ToolRun before = SssData(season.Path(), {"show", "teams"});
  EXPECT_EQ(before.status, 0) << before.err;
  // The inner run prints a week as CSV and the outer one imports it, so the season in lower-case
  // files gets changed figures.
  const ToolRun imported =
      SssData(season.Path(), {"import", "-"}, SssData(season.Path(), {"real-week", "1"}).out);
  EXPECT_EQ(imported.status, 0) << imported.err;
  EXPECT_NE(imported.out.find("football.dat"), std::string::npos) << imported.out;
  ExpectRefused(SssData(season.Path(), {"init", "."}), "already holds a FOOTBALL.DAT");
  // No file in capitals may have appeared: the import had to change football.dat itself and not
  // write a new season beside it.
  EXPECT_FALSE(std::filesystem::exists(season.File(kSeasonFileName)));
  // The changed listing shows that the import and the show command work on the same file.
  EXPECT_NE(SssData(season.Path(), {"show", "teams"}).out, before.out);
}

// Without --dir, a folder holding no season file means the user's season
// folder, as sss plays it, said on stderr.
TEST(SssDataSeasonFolder, WithoutDirTheUserFolderAsSssPlaysIt) {
  TempFolder elsewhere, data_home;
  // Points the program to a temporary data folder, so that the test does not touch the season of
  // whoever runs it.
  const std::map<std::string, std::string> environment{
      {"XDG_DATA_HOME", data_home.Path().string()}};
  const std::filesystem::path user = data_home.File("sunday-spread-sage");
  // The first run finds no user folder and makes it; the second, below, finds it and says so in
  // other words. The order of the two runs is what tells the messages apart.
  const ToolRun first = SssData(elsewhere.Path(), {"show", "settings"}, "", environment);
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.err, "sss-data: no season files here; made the season folder " + user.string() +
                           " from the shipped files\n");
  // The inner run is given no environment because real-week reads no season. Only the import has
  // to find the user's folder.
  const ToolRun again = SssData(elsewhere.Path(), {"import", "-"},
                                SssData(elsewhere.Path(), {"real-week", "2"}).out, environment);
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.err,
            "sss-data: no season files here; using the season folder " + user.string() + "\n");
  EXPECT_NE(again.out.find(user.string()), std::string::npos) << again.out;
  // The folder the program was started in must stay empty, as the season belongs in the user's
  // folder alone.
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere.Path()));
}

// A folder lacking a season file is refused with advice that works: init for
// a folder without a FOOTBALL.DAT, the shipped files for a season that lost a
// read-only one (init would leave it as it is).
TEST(SssDataSeasonFolder, SssAdvisesWhatCompletesAFolder) {
  // `files` are the season files the folder holds. What decides between the two pieces of advice
  // is whether FOOTBALL.DAT is among them.
  struct Case {
    std::vector<const char*> files;
    const char* advice;
  };
  const Case cases[] = {
      {{}, "`sss-data init DIR` makes one."},
      {{kScheduleFileName}, "`sss-data init DIR` makes one."},
      {{kSeasonFileName}, "copy the files it lacks from "},
      {{kSeasonFileName, kScheduleFileName}, "copy the files it lacks from "},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    for (const char* name : c.files) {
      const std::vector<std::uint8_t> bytes = ShippedBytes(name);
      std::ofstream(folder.File(name), std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()));
    }
    // The file with the keys is kept out of the season folder, so that the folder holds just the
    // files of the case.
    TempFolder capture;
    std::ofstream(capture.File("keys")) << "<F10>";
    const ToolRun run = RunProgram(sss::testing::SssProgram(), folder.Path(),
                                   {"--headless", "--keys", capture.File("keys").string(), "--dir",
                                    folder.Path().string(), "/S"});
    EXPECT_EQ(run.status, 1) << c.advice;
    EXPECT_NE(run.err.find(c.advice), std::string::npos) << run.err;
    const std::size_t from = run.err.find(" from ");
    if (from != std::string::npos) {
      // The advice is sound: the folder named holds the files, and init
      // refuses such a folder.
      const std::size_t start = from + 6;
      const std::filesystem::path shipped = run.err.substr(start, run.err.find(" (") - start);
      EXPECT_TRUE(std::filesystem::exists(shipped / kScheduleFileName)) << run.err;
      // init answers with 2 because a FOOTBALL.DAT is there, which is why the message advises
      // copying the files.
      EXPECT_EQ(SssData(folder.Path(), {"init", folder.Path().string()}).status, 2);
    }
  }
}

// sss without a terminal, or on one it cannot run on (in a pseudo-terminal
// that script(1) makes), is refused before a season folder is made for it.
TEST(SssDataSeasonFolder, SssWithoutAUsableTerminalMakesNothing) {
  TempFolder elsewhere, data_home;
  // RunProgram gives the child plain files as stdin and stdout, so this run has no terminal
  // without any further arrangement.
  const ToolRun run = RunProgram(sss::testing::SssProgram(), elsewhere.Path(), {}, "",
                                 {{"XDG_DATA_HOME", data_home.Path().string()}});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            "sss: standard input and output must be a terminal (or run with --headless)\n");
  EXPECT_TRUE(std::filesystem::is_empty(data_home.Path()));
  // The part above needs no extra tool and has been checked by now; only the part with a terminal
  // is skipped when script is not installed.
  if (std::system("command -v script >/dev/null 2>&1") != 0) GTEST_SKIP() << "no script(1)";
  for (const char* term : {"dumb", "no-such-terminal"}) {
    SCOPED_TRACE(term);
    // The variables are set for this one command. The echo puts the program's exit status into the
    // output, where it can be read apart from the status of script itself.
    const std::string line = "TERM=" + std::string(term) + " XDG_DATA_HOME='" +
                             data_home.Path().string() + "' '" +
                             sss::testing::SssProgram().string() + "'; echo STATUS $?";
    // script runs the line in a pseudo-terminal, so the check for a terminal passes and the one
    // for a usable TERM is reached.
    const ToolRun in_terminal =
        RunProgram("/usr/bin/script", elsewhere.Path(), {"-qec", line, "/dev/null"});
    EXPECT_NE(in_terminal.out.find(std::string("sss: TERM=") + term), std::string::npos)
        << in_terminal.out;
    EXPECT_NE(in_terminal.out.find("STATUS 2"), std::string::npos) << in_terminal.out;
    EXPECT_TRUE(std::filesystem::is_empty(data_home.Path()));
  }
}

// --- sss-make-season ----------------------------------------------------------

TEST(MakeSeason, BuildsTheShippedFilesAndFailsOnFaultyData) {
  // The data files are copied because one of them is changed further down, and the originals serve
  // other tests.
  TempFolder data, out;
  for (const auto& entry : std::filesystem::directory_iterator(SSS_DATA_DIR)) {
    std::filesystem::copy_file(entry.path(), data.File(entry.path().filename().string()));
  }
  const ToolRun good =
      RunProgram(kBin / "sss-make-season", out.Path(), {data.Path().string(), out.Path().string()});
  ASSERT_EQ(good.status, 0) << good.err;
  for (const char* name :
       {kSeasonFileName, kScheduleFileName, kPreviousSeasonFileName, kRealSeasonFileName}) {
    // Byte for byte equality means that the shipped files can be made again from the data tables
    // as they stand now.
    EXPECT_EQ(out.Bytes(name), ShippedBytes(name)) << name;
  }
  // A week-1 game moved into week 2 leaves week 1 one game short.
  std::string schedule = FileText(data.File("schedule-1992.txt"));
  // Both texts have seven characters, so the columns stay in place and only the week changes, from
  // 1 to 2. Were the text not found, replace would throw and the test would fail rather than run
  // on unchanged data.
  schedule.replace(schedule.find(" 14  1 "), 7, " 14  2 ");
  std::ofstream(data.File("schedule-1992.txt"), std::ios::trunc) << schedule;
  // Writes to a folder of its own, so that the files of the good run cannot be mistaken for output
  // of this one.
  const ToolRun bad = RunProgram(kBin / "sss-make-season", out.Path(),
                                 {data.Path().string(), (out.Path() / "bad").string()});
  EXPECT_NE(bad.status, 0);
  EXPECT_NE(bad.err.find("schedule-1992.txt"), std::string::npos) << bad.err;
  EXPECT_FALSE(std::filesystem::exists(out.Path() / "bad" / kSeasonFileName));
}

}  // namespace
}  // namespace sss

// --- journal ----------------------------------------------------------------

namespace sss {
namespace {

// Two games with known results. In the first the home team gives 3 and wins by 10, so pick and bet
// both win 100. In the second the visitor wins by 13, more than the home team's 2.5, so the pick
// on the visitor wins while the bet of 50 on the home team loses 55 with the vigorish.
const std::string kJournalText =
    "week,date,visitor,home,visitor_name,home_name,home_spread,home_field,pick,bet_side,bet,"
    "vigorish,visitor_score,home_score,pick_result,bet_result,money\n"
    "1,1992-09-06,20,1,Houston,San Francisco,-3,3,home,home,100,10,10,20,won,won,100\n"
    "1,1992-09-06,5,6,Dallas,Washington,2.5,3,visitor,home,50,10,23,10,won,lost,-55\n";

// FOOTBALL.DAT's totals as the two games above completed them.
void StoreJournalTotals(const std::filesystem::path& folder) {
  // Reads each tally, changes the fields the two games touch and writes it back, so the other
  // fields keep their values. The season's money is 100 - 55 = 45, with one bet won out of two.
  SeasonFile file(folder);
  SeasonTally season = file.ReadSeasonTally();
  season.games_bet = 2;
  season.picks = 2;
  season.picks_won = 2;
  file.WriteSeasonTally(season);
  WeekTally week = file.ReadWeekTally();
  week.season_money = 45;
  week.season_bets_won = 1;
  file.WriteWeekTally(week);
  file.Commit();
}

TEST_F(SssDataTest, JournalCsvIsTheJournalAsStored) {
  // Without a journal in the folder the command still prints the header, found at position 0, the
  // very start of the output.
  EXPECT_EQ(SssData(season.Path(), {"journal", "--csv"}).out.find("week,date,visitor"), 0u);
  season.WriteBytes("JOURNAL.CSV", {kJournalText.begin(), kJournalText.end()});
  const ToolRun run = SssData(season.Path(), {"journal", "--csv"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The stored text is given back byte for byte, not written anew from its fields.
  EXPECT_EQ(run.out, kJournalText);
}

TEST_F(SssDataTest, JournalReportAndChart) {
  season.WriteBytes("JOURNAL.CSV", {kJournalText.begin(), kJournalText.end()});
  StoreJournalTotals(season.Path());
  // One run gives the report on stdout and the chart in a file, and the two must not mix: stdout
  // has to parse as JSON.
  const ToolRun json = SssData(season.Path(), {"journal", "--json", "--svg", "bankroll.svg"});
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json report = nlohmann::json::parse(json.out);
  EXPECT_EQ(report["bets"]["won"], 1);
  EXPECT_EQ(report["bets"]["money"], 45);
  // Both picks won at 100 each, although the user's bet on the second game went the other way and
  // lost.
  EXPECT_EQ(report["picks"]["money"], 200);
  EXPECT_EQ(report["totals_only_weeks"].size(), 0u);  // the totals are the journal's
  const std::string svg = FileText(season.File("bankroll.svg"));
  EXPECT_TRUE(svg.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=")) << svg;
  for (const char* label : {"Your bets", "Program picks", "break-even", "$0</text>"})
    EXPECT_NE(svg.find(label), std::string::npos) << label;
  const ToolRun text = SssData(season.Path(), {"journal"});
  // One won, one lost and none pushed make 50.0 percent, and the money is the 45 stored in the
  // totals.
  EXPECT_NE(text.out.find("Your bets        1    1    0   50.0     +45.00"), std::string::npos)
      << text.out;
  EXPECT_EQ(text.out.find("totals only"), std::string::npos) << text.out;
}

TEST_F(SssDataTest, ADamagedJournalIsNamedWithItsLine) {
  const std::string damaged = kJournalText + "1,1992-09-06,99\n";
  season.WriteBytes("JOURNAL.CSV", {damaged.begin(), damaged.end()});
  const ToolRun run = SssData(season.Path(), {"journal"});
  // Status 1, as for other data files the program cannot use; a wrong command line would give 2.
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("JOURNAL.CSV: line 4: "), std::string::npos) << run.err;
}

}  // namespace
}  // namespace sss
