// The companion tool as users run it: the built sss-data program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "season/records.h"
#include "season/season_build.h"
#include "tests/season/temp_folder.h"
#include "tests/support/headless_run.h"

namespace sss {
namespace {

using sss::testing::SeasonFolder;
using sss::testing::ShippedBytes;
using sss::testing::TempFolder;

const std::filesystem::path kBin = SSS_SHARED_BIN_DIR;

struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs a program in `folder` with the arguments; stdout and stderr caught apart.
ToolRun RunProgram(const std::filesystem::path& program, const std::filesystem::path& folder,
                   const std::vector<std::string>& arguments) {
  TempFolder capture;
  const std::string out_path = capture.File("out").string();
  const std::string err_path = capture.File("err").string();
  std::vector<std::string> words{program.string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    const int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 ||
        ::chdir(folder.c_str()) != 0) {
      ::_exit(127);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, FileText(out_path), FileText(err_path)};
}

ToolRun SssData(const std::filesystem::path& folder, const std::vector<std::string>& arguments) {
  return RunProgram(sss::testing::SssDataProgram(), folder, arguments);
}

// The figures of a team as stored in FOOTBALL.DAT.
void StoreStats(const std::filesystem::path& folder, TeamIndex team, const TeamStats& stats) {
  SeasonFile file(folder);
  file.WriteTeamStats(team, stats);
  file.Commit();
}

// The number a JSON object gives for a key, as text.
std::string JsonValue(const std::string& json, const std::string& key) {
  const std::string marker = "\"" + key + "\": ";
  const auto at = json.find(marker);
  if (at == std::string::npos) return "(missing)";
  const auto start = at + marker.size();
  if (json[start] == '"') return json.substr(start, json.find('"', start + 1) + 1 - start);
  return json.substr(start, json.find_first_of(",}", start) - start);
}

class SssDataTest : public ::testing::Test {
 protected:
  SeasonFolder season;
};

// --- init -------------------------------------------------------------------

TEST(SssDataInit, MakesAFolderWithTheShippedFiles) {
  TempFolder parent;
  const ToolRun run = SssData(parent.Path(), {"init", "seasons/1992"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  for (const char* name : {kSeasonFileName, kScheduleFileName, kPreviousSeasonFileName}) {
    EXPECT_EQ(FileText(parent.File("seasons/1992") / name),
              FileText(std::filesystem::path(SSS_SEASON_DIR) / name))
        << name;
  }
}

TEST(SssDataInit, RefusesToOverwriteAFootballDat) {
  TempFolder folder;
  folder.WriteBytes(kSeasonFileName, {'m', 'i', 'n', 'e'});
  const ToolRun run = SssData(folder.Path(), {"init", folder.Path().string()});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("already holds a FOOTBALL.DAT"), std::string::npos) << run.err;
  EXPECT_EQ(folder.Bytes(kSeasonFileName), (std::vector<std::uint8_t>{'m', 'i', 'n', 'e'}));
  EXPECT_EQ(folder.Names().size(), 1u);
}

// --- show -------------------------------------------------------------------

TEST_F(SssDataTest, ShowSettingsOfAFreshSeason) {
  const ToolRun run = SssData(season.Path(), {"show", "settings", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "{\"settings_code\": \"0 00\", \"vigorish\": 0, \"last_run_week\": 0, \"view\": 0, "
            "\"counters\": \"00000000\", \"picks_won\": 0, \"bets_won\": 0, \"bets_counted\": 0, "
            "\"picks_counted\": 0, \"week_money\": 0, \"season_money\": 0, \"week_tied_bets\": 0, "
            "\"week_tied_picks\": 0, \"season_bets_won\": 0}\n");
}

TEST_F(SssDataTest, ShowReadsWhatTheRecordsHold) {
  {
    SeasonFile file(season.Path());
    file.WriteTeamStats(10, TeamStats{1234, 2345, 1111, 2222, 187, 205, ""});
    file.WriteTeamReview(10, 0, 0, "0-1-0");
    file.WriteWeekStart(0.1f, 5, 1);
    file.WriteStoredGame(2, StoredGame{6, 10, 3.5f, 4, 110, 9, "N"});
    file.Commit();
  }
  const ToolRun teams = SssData(season.Path(), {"show", "teams"});
  ASSERT_EQ(teams.status, 0) << teams.err;
  EXPECT_NE(teams.out.find(
                " 10  NY Jts            1234     2345     1111     2222      187      205  0-1-0"),
            std::string::npos)
      << teams.out;
  const ToolRun week =
      SssData(season.Path(), {"--dir", season.Path().string(), "show", "week", "--json"});
  ASSERT_EQ(week.status, 0) << week.err;
  EXPECT_EQ(JsonValue(week.out, "last_run_week"), "5");
  const auto game2 = week.out.substr(week.out.find("{\"game\": 2,"));
  EXPECT_EQ(JsonValue(game2, "visitor_name"), "\"NY Jts\"");
  EXPECT_EQ(JsonValue(game2, "home_name"), "\"Atlanta\"");
  EXPECT_EQ(JsonValue(game2, "spread"), "3.5");
  EXPECT_EQ(JsonValue(game2, "home_spread"), "-3.5");
  EXPECT_EQ(JsonValue(game2, "play"), "\"pick: visiting team, bet on the visiting team\"");
  EXPECT_EQ(JsonValue(game2, "mark"), "\"N   \"");
  // A 12-game week: records 31 to 42.
  EXPECT_NE(week.out.find("{\"game\": 12,"), std::string::npos);
  EXPECT_EQ(week.out.find("{\"game\": 13,"), std::string::npos);
}

TEST_F(SssDataTest, ShowScheduleAndPreviousSeason) {
  const ToolRun schedule = SssData(season.Path(), {"show", "schedule"});
  ASSERT_EQ(schedule.status, 0) << schedule.err;
  EXPECT_NE(schedule.out.find("Week 1  09/06/92\n    1  NY Jts        at ATLANTA       (0, 0)\n"),
            std::string::npos);
  EXPECT_NE(schedule.out.find("Week 21  01/31/93  (play-offs)"), std::string::npos);
  const ToolRun previous = SssData(season.Path(), {"show", "previous", "--json"});
  ASSERT_EQ(previous.status, 0) << previous.err;
  EXPECT_NE(
      previous.out.find("{\"game\": 1, \"week\": 1, \"visitor\": 13, \"home\": 24, "
                        "\"visitor_score\": 31, \"home_score\": 35, \"home_spread_tenths\": -70}"),
      std::string::npos);
  EXPECT_NE(previous.out.find("{\"game\": 235, \"week\": 21,"), std::string::npos);
}

TEST_F(SssDataTest, ShowEverything) {
  const ToolRun run = SssData(season.Path(), {"show", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* part : {"teams", "settings", "week", "season", "schedule", "previous"}) {
    EXPECT_NE(run.out.find("\"" + std::string(part) + "\": "), std::string::npos) << part;
  }
  EXPECT_EQ(run.out.front(), '{');
  EXPECT_EQ(run.out.substr(run.out.size() - 2), "}\n");
}

// --- predict ------------------------------------------------------------------

class PredictTest : public SssDataTest {
 protected:
  void SetUp() override {
    // The worked example: Miami visits Buffalo, nine weeks each.
    StoreStats(season.Path(), 13, TeamStats{1000, 2000, 1200, 1800, 200, 180, ""});
    StoreStats(season.Path(), 24, TeamStats{1100, 2100, 900, 1900, 240, 150, ""});
  }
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
  const std::pair<const char*, const char*> figures[] = {
      {"games", "18"},           {"visitor_tyf", "3000"},
      {"visitor_tya", "3000"},   {"home_tyf", "3200"},
      {"home_tya", "2800"},      {"visitor_points", "21"},
      {"home_points", "29"},     {"total_points", "43"},
      {"under_over", "43"},      {"visitor_sum_points", "22"},
      {"home_sum_points", "29"}, {"margin1", "8"},
      {"margin2", "7"},          {"pick", "4"}};
  for (const auto& [key, value] : figures) EXPECT_EQ(JsonValue(run.out, key), value) << key;
  // Nine digits read back to the very single that was computed.
  EXPECT_EQ(std::strtof(JsonValue(run.out, "visitor_yards").c_str(), nullptr),
            static_cast<float>(5800.0 / 18));
  EXPECT_EQ(std::strtof(JsonValue(run.out, "home_yards").c_str(), nullptr),
            static_cast<float>(6200.0 / 18));
  const float ratio = std::strtof(JsonValue(run.out, "visitor_ratio").c_str(), nullptr);
  EXPECT_NEAR(ratio, 1.16569, 1e-5);
  EXPECT_EQ(run.out.back(), '\n');
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1);
}

TEST_F(PredictTest, PickForEachSpreadOfTheWorkedExample) {
  const std::pair<const char*, const char*> cases[] = {
      {"-3", "4"}, {"-7", "1"}, {"-7.5", "1"}, {"-8", "1"}, {"-9", "7"}};
  for (const auto& [spread, pick] : cases) {
    const ToolRun run = Predict(spread);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(JsonValue(run.out, "pick"), pick) << spread;
  }
}

TEST_F(PredictTest, HomeFieldAndPreviousSeason) {
  EXPECT_EQ(Predict("-3").out, Predict("-3", {"--hfa", "3"}).out);
  EXPECT_EQ(JsonValue(Predict("-3", {"--hfa", "0"}).out, "home_points"), "26");
  const ToolRun previous = Predict("-3", {"--previous-year"});
  ASSERT_EQ(previous.status, 0) << previous.err;
  EXPECT_EQ(JsonValue(previous.out, "games"), "48");
  // Miami's 1991 totals added: 1352 rushing and 3889 passing yards gained.
  EXPECT_EQ(JsonValue(previous.out, "visitor_tyf"), std::to_string(1000 + 2000 + 1352 + 3889));
}

TEST_F(PredictTest, NobodyHasPlayedYet) {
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
  EXPECT_NE(run.out.find("Points/Yard:     Miami 21, BUFFALO 29   Diff. 8"), std::string::npos);
  EXPECT_NE(run.out.find("Under / Over:    43"), std::string::npos);
  EXPECT_NE(run.out.find("play the home team, BUFFALO"), std::string::npos);
}

// --- refused input ------------------------------------------------------------

void ExpectRefused(const ToolRun& run, const std::string& words) {
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_NE(run.err.find(words), std::string::npos) << run.err;
}

TEST_F(SssDataTest, RefusedInput) {
  struct Case {
    std::vector<std::string> arguments;
    const char* words;
  };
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

TEST_F(SssDataTest, AcceptedSpreadsAtTheEdges) {
  for (const char* spread : {"21.5", "-21.5", ".5", "3.50", "+7", "0"}) {
    const ToolRun run =
        SssData(season.Path(), {"predict", "13", "24", "--spread", spread, "--weeks", "1", "1"});
    EXPECT_EQ(run.status, 0) << spread << ": " << run.err;
  }
}

TEST(SssDataFiles, MissingAndShortFilesAreNamed) {
  TempFolder folder;
  ExpectRefused(SssData(folder.Path(), {"show", "teams"}), "FOOTBALL.DAT: not found in");
  ExpectRefused(SssData(folder.Path(), {"show", "schedule"}), "SCHEDULE.92: not found in");
  folder.WriteBytes(kSeasonFileName, std::vector<std::uint8_t>(100, ' '));
  ExpectRefused(SssData(folder.Path(), {"predict", "1", "2", "--spread", "3", "--weeks", "1", "1"}),
                "FOOTBALL.DAT: too short, 100 bytes; the 28 team records need 896");
  folder.WriteBytes(kSeasonFileName, BuildFreshSeasonImage());
  ExpectRefused(SssData(folder.Path(), {"predict", "1", "2", "--spread", "3", "--weeks", "1", "1",
                                        "--previous-year"}),
                "1991STAT.DAT: not found in");
  folder.WriteBytes(kPreviousSeasonFileName, std::vector<std::uint8_t>(2000, 0));
  ExpectRefused(SssData(folder.Path(), {"show", "previous"}),
                "1991STAT.DAT: too short, 2000 bytes; the team totals, 21 week dates and 235 "
                "games need 2830");
  folder.WriteBytes(kSeasonFileName, std::vector<std::uint8_t>(1000, ' '));
  ExpectRefused(SssData(folder.Path(), {"show", "week"}), "FOOTBALL.DAT: too short");
}

// --- sss-make-season ----------------------------------------------------------

TEST(MakeSeason, BuildsTheShippedFilesAndFailsOnFaultyData) {
  TempFolder data, out;
  for (const auto& entry : std::filesystem::directory_iterator(SSS_DATA_DIR)) {
    std::filesystem::copy_file(entry.path(), data.File(entry.path().filename().string()));
  }
  const ToolRun good =
      RunProgram(kBin / "sss-make-season", out.Path(), {data.Path().string(), out.Path().string()});
  ASSERT_EQ(good.status, 0) << good.err;
  for (const char* name : {kSeasonFileName, kScheduleFileName, kPreviousSeasonFileName}) {
    EXPECT_EQ(out.Bytes(name), ShippedBytes(name)) << name;
  }
  // A week-1 game moved into week 2 leaves week 1 one game short.
  std::string schedule = FileText(data.File("schedule-1992.txt"));
  schedule.replace(schedule.find(" 14  1 "), 7, " 14  2 ");
  std::ofstream(data.File("schedule-1992.txt"), std::ios::trunc) << schedule;
  const ToolRun bad = RunProgram(kBin / "sss-make-season", out.Path(),
                                 {data.Path().string(), (out.Path() / "bad").string()});
  EXPECT_NE(bad.status, 0);
  EXPECT_NE(bad.err.find("schedule-1992.txt"), std::string::npos) << bad.err;
  EXPECT_FALSE(std::filesystem::exists(out.Path() / "bad" / kSeasonFileName));
}

}  // namespace
}  // namespace sss
