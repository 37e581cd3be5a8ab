// Every reader of the real season checks its regular season against the
// folder's schedule: a REAL1992.TXT whose game contradicts SCHEDULE.92 is
// refused with the file, the line and the reason, not read as another game.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "forecast/backtest.h"
#include "forecast/ratings.h"
#include "season/real_season.h"
#include "season/records.h"
#include "tests/support/headless_run.h"

namespace sss::testing {
namespace {

const std::filesystem::path kShipped = SSS_SEASON_DIR;

std::vector<std::string> Lines(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::string> lines;
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::uint8_t> Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return {text.begin(), text.end()};
}

// The folder's REAL1992.TXT with the visitor and home of its n-th game
// swapped, scores and yards with them; the file's line number of it.
int SwapTeamsOfGame(const SeasonFolder& folder, int n) {
  std::vector<std::string> lines = Lines(folder.Bytes(kRealSeasonFileName));
  int game = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty() || lines[i][0] == '#' || ++game != n) continue;
    std::istringstream fields(lines[i]);
    std::vector<std::string> f;
    for (std::string field; fields >> field;) f.push_back(field);
    lines[i] = f[0] + " " + f[1] + " " + f[3] + " " + f[2] + " " + f[5] + " " + f[4] + " " +
               std::to_string(-std::stoi(f[6])) + " " + f[9] + " " + f[10] + " " + f[7] + " " +
               f[8];
    folder.WriteBytes(kRealSeasonFileName, Joined(lines));
    return static_cast<int>(i + 1);
  }
  throw std::logic_error("no such game");
}

struct Reader {
  const char* name;
  std::function<void(const std::filesystem::path&)> read;
};

TEST(RealSeasonReaders, ASwappedGameIsRefusedByEachReader) {
  SeasonFolder folder;
  folder.WriteBytes(kRealSeasonFileName, ReadFileBytes(kShipped / kRealSeasonFileName));
  const int line = SwapTeamsOfGame(folder, 51);
  const std::string expected = std::string(kRealSeasonFileName) + ":" + std::to_string(line) +
                               ": game 51 is not the game of SCHEDULE.92 (week 4, ";
  const Reader readers[] = {
      {"the real season (sss --replay, real-week)", [](const auto& path) { ReadRealSeason(path); }},
      {"the backtest", [](const auto& path) { ReadBacktestSeason(path); }},
      {"the ratings", [](const auto& path) { ReadRatingGames(path); }},
  };
  for (const Reader& reader : readers) {
    SCOPED_TRACE(reader.name);
    try {
      reader.read(folder.Path());
      ADD_FAILURE() << "read without a fault";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()).rfind(expected, 0), 0u) << error.what();
    }
  }
}

// The play-offs follow the regular season, weeks 18 to 21; the readers that
// judge the regular season keep to its 224 games.
TEST(RealSeasonReaders, ThePlayOffsFollowAndTheRegularSeasonKeepsToItsWeeks) {
  const std::vector<RealSeasonGame> games = ReadRealSeason(kShipped);
  ASSERT_EQ(games.size(), kRealSeasonGames);
  const int per_week[] = {4, 4, 2, 1};
  for (int week = 18; week <= 21; ++week) {
    EXPECT_EQ(std::count_if(games.begin(), games.end(),
                            [week](const RealSeasonGame& g) { return g.week == week; }),
              per_week[week - 18]);
  }
  const RealSeasonGame& final_game = games.back();
  EXPECT_EQ(final_game.date, 930131);
  EXPECT_EQ(final_game.visitor, 24);  // Buffalo
  EXPECT_EQ(final_game.home, 17);     // Dallas
  EXPECT_EQ(final_game.home_score, 52);
  EXPECT_EQ(final_game.home_spread_tenths, -65);
  EXPECT_EQ(RegularSeason(games).size(), static_cast<std::size_t>(kScheduleGames));
  EXPECT_EQ(ReadBacktestSeason(kShipped).games.size(), static_cast<std::size_t>(kScheduleGames));
}

}  // namespace
}  // namespace sss::testing
