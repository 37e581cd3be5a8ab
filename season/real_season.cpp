/*
 * Joins the results with the box scores into one list of games, writes that list as a text table,
 * and reads the table back against the schedule. Both readers depend on file order: a
 * regular-season game's position in the list is its schedule number, and weeks may not go
 * backwards. The finished list then feeds the team totals before a given week, the printed listing
 * of one week and the selection of regular-season games.
 */
#include "season/real_season.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <tuple>

#include "season/calendar.h"
#include "season/data_lines.h"
#include "season/dates.h"
#include "season/season_folder.h"

namespace sss {
namespace {

using namespace data_lines;

using GameKey = std::tuple<std::int32_t, TeamIndex, TeamIndex>;  // date, visitor, home

// The place of the line is kept so that a score mismatch found later, while the results are read,
// can point to the box score as well.
struct BoxScore {
  std::int16_t visitor_score, home_score;
  std::array<std::int16_t, 4> yards;  // visitor rushing, passing; home rushing, passing
  std::string where;
};

// Narrows without a check of its own, so callers pass values already held to a small range such as
// 0..200 or -999..999.
std::int16_t Short(int value) { return static_cast<std::int16_t>(value); }

// The date is part of the key because the same two teams can meet more than once in a season.
std::map<GameKey, BoxScore> ReadBoxScores(const std::filesystem::path& path) {
  std::map<GameKey, BoxScore> scores;
  for (const DataLine& line : ReadDataLines(path)) {
    RequireFields(line, 10);
    const GameKey key{Date(line, 0), Team(line, 1, "visiting team"), Team(line, 2, "home team")};
    BoxScore box{Short(Integer(line, 3, 0, 200, "score")),
                 Short(Integer(line, 4, 0, 200, "score")),
                 {},
                 line.where};
    // Fields 5 to 8 become yards 0 to 3, the order JoinedGame relies on; net yards can be
    // negative.
    for (int i = 0; i < 4; ++i) box.yards[i] = Short(Integer(line, 5 + i, -999, 999, "yards"));
    // The round is checked but not kept, since a game's week comes from the results.
    Integer(line, 9, 0, 4, "play-off round");
    // emplace leaves an existing entry alone and returns false, so a repeated game is reported
    // rather than dropped unnoticed.
    if (!scores.emplace(key, box).second) Fault(line, "the same game twice");
  }
  return scores;
}

// The fields a result and a line of REAL1992.TXT begin with: week (from
// `first_week` on), date, teams, scores and closing line.
RealSeasonGame GameResult(const DataLine& line, int first_week) {
  // The four yardage fields are left to the caller, which takes them from the box score or from
  // the table's later columns.
  RealSeasonGame game;
  game.week = Integer(line, 0, first_week, kSeasonWeeks, "week");
  game.date = Date(line, 1);
  game.visitor = Team(line, 2, "visiting team");
  game.home = Team(line, 3, "home team");
  game.visitor_score = Short(Integer(line, 4, 0, 200, "score"));
  game.home_score = Short(Integer(line, 5, 0, 200, "score"));
  game.home_spread_tenths = SpreadTenths(line, 6);
  return game;
}

// The box score is found by date and by both teams in their roles, so a wrong date or swapped
// teams shows up as a missing box score; the two scores must then agree as well.
RealSeasonGame JoinedGame(const DataLine& result, int first_week,
                          const std::map<GameKey, BoxScore>& scores) {
  RealSeasonGame game = GameResult(result, first_week);
  const auto box = scores.find({game.date, game.visitor, game.home});
  // The lines below dereference box, so this check relies on Fault not returning.
  if (box == scores.end()) Fault(result, "no box score of this game in boxscores-1992.txt");
  if (box->second.visitor_score != game.visitor_score ||
      box->second.home_score != game.home_score) {
    Fault(result, "the score differs from the box score at " + box->second.where);
  }
  game.visitor_rushing = box->second.yards[0];
  game.visitor_passing = box->second.yards[1];
  game.home_rushing = box->second.yards[2];
  game.home_passing = box->second.yards[3];
  return game;
}

// Adds one game from one team's point of view; AddRealGame calls it twice with the arguments
// swapped, so one side's gains are the other's yards and points against.
void AddSide(TeamStats& team, float rushing, float passing, float rushing_against,
             float passing_against, float points, float points_against) {
  team.RushingYardsFor += rushing;
  team.PassingYardsFor += passing;
  team.RushingYardsAgainst += rushing_against;
  team.PassingYardsAgainst += passing_against;
  team.PointsFor += points;
  team.PointsAgainst += points_against;
}

// Finds the last week whose offset is below n. If week 2 had offset 14, game 14 would stay in week
// 1 and game 15 would move on to week 2. The bound stops the search at the last regular week.
int ScheduleWeekOfGame(int n) {
  int week = 1;
  while (week < kRegularSeasonWeeks && ScheduleOffsetForWeek(week + 1) < n) ++week;
  return week;
}

// The n-th game of the file, in the regular season, must be schedule game n
// of SCHEDULE.92 (its week, visitor and home); the play-offs come after it.
void RequireScheduledPlace(const DataLine& line, const RealSeasonGame& game, int n,
                           const ScheduleFile& schedule) {
  if (!IsRegularSeasonWeek(game.week)) {
    if (n <= kScheduleGames) Fault(line, "a play-off game before the regular season's last");
    return;
  }
  // This has to come before the read below, so that no game number past the end of the schedule is
  // asked for.
  if (n > kScheduleGames) Fault(line, "more regular-season games than SCHEDULE.92 holds");
  const ScheduleGame scheduled = schedule.ReadScheduleGame(n);
  const int scheduled_week = ScheduleWeekOfGame(n);
  if (game.week != scheduled_week || game.visitor != scheduled.visitor ||
      game.home != scheduled.home) {
    Fault(line, "game " + std::to_string(n) + " is not the game of SCHEDULE.92 (week " +
                    std::to_string(scheduled_week) + ", " +
                    std::string(TeamName(scheduled.visitor)) + " at " +
                    std::string(TeamName(scheduled.home)) + ")");
  }
}

}  // namespace

// The sign is set aside and put back last, because -5 / 10 is 0 and would lose it: -5 gives
// "-0.5", -35 gives "-3.5" and 70 gives "7".
std::string ClosingLineText(std::int16_t home_spread_tenths) {
  const int points = std::abs(home_spread_tenths);
  std::string text = std::to_string(points / 10);
  if (points % 10 != 0) text += "." + std::to_string(points % 10);
  return home_spread_tenths < 0 ? "-" + text : text;
}

// Both teams index the totals directly, so they must be valid team indexes.
void AddRealGame(RealSeasonTotals& teams, const RealSeasonGame& g) {
  AddSide(teams[g.visitor], g.visitor_rushing, g.visitor_passing, g.home_rushing, g.home_passing,
          g.visitor_score, g.home_score);
  AddSide(teams[g.home], g.home_rushing, g.home_passing, g.visitor_rushing, g.visitor_passing,
          g.home_score, g.visitor_score);
}

// The given week itself is left out. Games are chosen by week and not by date, so a postponed game
// counts with the week it belongs to.
RealSeasonTotals RealSeasonBefore(const std::vector<RealSeasonGame>& games, int week) {
  RealSeasonTotals teams{};
  for (const RealSeasonGame& game : games)
    if (game.week < week) AddRealGame(teams, game);
  return teams;
}

std::string RealWeekGamesText(const std::vector<RealSeasonGame>& games, int week) {
  std::string text = "Week " + std::to_string(week) +
                     " of the real 1992 season (the line is the home team's spread)\n"
                     "Played    Visitor        Home            Line  Score\n";
  for (const RealSeasonGame& g : games) {
    if (g.week != week) continue;
    char line[96];
    // The date is YYMMDD in one integer: 920906 gives month 9, day 6 and year 92, printed as
    // 09/06/92.
    std::snprintf(line, sizeof line, "%02d/%02d/%02d  %-14s %-14s %5s  %d-%d\n", g.date / 100 % 100,
                  g.date % 100, g.date / 10000 % 100, std::string(TeamName(g.visitor)).c_str(),
                  std::string(TeamName(g.home)).c_str(),
                  ClosingLineText(g.home_spread_tenths).c_str(), g.visitor_score, g.home_score);
    text += line;
  }
  return text;
}

std::vector<RealSeasonGame> ReadRealSeasonData(const std::filesystem::path& data_folder,
                                               const std::vector<ScheduledGame>& schedule) {
  const auto scores = ReadBoxScores(data_folder / "boxscores-1992.txt");
  std::vector<RealSeasonGame> games;
  for (const DataLine& line : ReadDataLines(data_folder / "results-1992.txt")) {
    RequireFields(line, 8);
    // The week of the last accepted game is the lowest allowed for this one, which keeps the file
    // in week order.
    const RealSeasonGame game = JoinedGame(line, games.empty() ? 1 : games.back().week, scores);
    if (IsRegularSeasonWeek(game.week)) {
      if (games.size() >= schedule.size()) Fault(line, "more regular-season games than scheduled");
      // The number of games accepted so far is also the zero-based schedule index of this one, and
      // the check above keeps it in range.
      const ScheduledGame& scheduled = schedule[games.size()];
      if (game.week != scheduled.week || game.visitor != scheduled.visitor ||
          game.home != scheduled.home) {
        Fault(line, "not schedule game " + std::to_string(games.size() + 1) + " of the schedule");
      }
    } else if (games.size() < schedule.size()) {
      Fault(line, "a play-off game before the regular season's last");
    }
    games.push_back(game);
  }
  // The loop catches surplus regular-season games, but a file that ends early or has too many
  // play-off games shows only in this count.
  if (games.size() != kRealSeasonGames) {
    throw SeasonDataError("results-1992.txt: " + std::to_string(games.size()) +
                          " games, the season has " + std::to_string(kRealSeasonGames) +
                          " (the schedule's " + std::to_string(schedule.size()) +
                          " and the play-offs)");
  }
  return games;
}

// The column order is a contract with ReadRealSeason, which reads by position: the yardages must
// stay in fields 7 to 10, visitor before home.
std::string RealSeasonText(const std::vector<RealSeasonGame>& games) {
  std::string text =
      "# The 1992 season as it was played: the regular season in schedule order,\n"
      "# then the play-offs (weeks 18-21). Generated at build time from\n"
      "# data/results-1992.txt (scores, closing lines) and data/boxscores-1992.txt\n"
      "# (net yards). Read by sss --replay and sss-data.\n"
      "#\n"
      "# The date is the day the game was played (a postponed game keeps its week).\n"
      "#\n"
      "# week date visitor home visitor-score home-score home-spread visitor-rushing "
      "visitor-passing home-rushing home-passing\n";
  for (const RealSeasonGame& g : games) {
    char line[128];
    std::snprintf(line, sizeof line, "%2d %s %2d %2d %3d %3d %5s %4d %4d %4d %4d\n", g.week,
                  CalendarDate::FromYymmdd(g.date).IsoText().c_str(), g.visitor, g.home,
                  g.visitor_score, g.home_score, ClosingLineText(g.home_spread_tenths).c_str(),
                  g.visitor_rushing, g.visitor_passing, g.home_rushing, g.home_passing);
    text += line;
  }
  return text;
}

std::vector<RealSeasonGame> ReadRealSeason(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / kRealSeasonFileName;
  const auto lines = ReadDataLines(file);
  RequireLineCount(lines, kRealSeasonGames, kRealSeasonFileName);
  const ScheduleFile schedule(folder);
  std::vector<RealSeasonGame> games;
  for (const DataLine& line : lines) {
    RequireFields(line, 11);
    RealSeasonGame game = GameResult(line, games.empty() ? 1 : games.back().week);
    game.visitor_rushing = Short(Integer(line, 7, -999, 999, "yards"));
    game.visitor_passing = Short(Integer(line, 8, -999, 999, "yards"));
    game.home_rushing = Short(Integer(line, 9, -999, 999, "yards"));
    game.home_passing = Short(Integer(line, 10, -999, 999, "yards"));
    // The game is not yet in the list, so the size plus one is its number, counted from 1.
    RequireScheduledPlace(line, game, static_cast<int>(games.size()) + 1, schedule);
    games.push_back(game);
  }
  return games;
}

// File order is kept, so for a list from either reader element i is schedule game i + 1.
std::vector<RealSeasonGame> RegularSeason(const std::vector<RealSeasonGame>& games) {
  std::vector<RealSeasonGame> regular;
  for (const RealSeasonGame& game : games)
    if (IsRegularSeasonWeek(game.week)) regular.push_back(game);
  return regular;
}

std::vector<RealSeasonGame> ReadShippedRealSeason() {
  const std::filesystem::path folder = ShippedSeasonFolder();
  try {
    return ReadRealSeason(folder);
  } catch (const std::exception& error) {
    // Any standard exception from the read becomes a DataFileError that says the shipped copy is
    // meant and where it lies. The folder lookup stands outside the try, so its own errors pass
    // through unchanged.
    throw DataFileError(std::string("the shipped ") + error.what() + " (" + folder.string() + ")");
  }
}

}  // namespace sss
