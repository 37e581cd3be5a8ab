/*
 * Pins the fixed tables of the season: how many games and teams each week has, where a week's
 * games start in the schedule, and how teams are named, looked up and ordered. The calendar
 * figures depend on one another, since the games of the regular weeks add up to the offset at
 * which the play-offs begin. Out-of-range team numbers and chart positions give an empty name, no
 * team or 0.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "season/calendar.h"
#include "season/teams.h"

namespace sss {
namespace {

// Through week 18 an offset is the number of games in all earlier weeks: 3 * 14 = 42 for week 4,
// and 42 + 11 = 53 for week 5. The play-off offsets do not keep rising: 228, 227 and 224 for weeks
// 20 to 22.
TEST(SeasonCalendar, ScheduleOffsetsOfTheSeason) {
  const std::pair<int, int> cases[] = {{1, 0},    {2, 14},   {4, 42},   {5, 53},   {10, 112},
                                       {17, 210}, {18, 224}, {20, 228}, {21, 227}, {22, 224}};
  for (const auto& [week, offset] : cases) {
    SCOPED_TRACE(week);
    EXPECT_EQ(ScheduleOffsetForWeek(week), offset);
  }
}

TEST(SeasonCalendar, GamesInWeek) {
  // Entry 0 is a filler, so that the week number can be the index.
  const int regular[18] = {0, 14, 14, 14, 11, 12, 11, 12, 12, 12, 14, 14, 14, 14, 14, 14, 14, 14};
  int total = 0;
  for (int week = 1; week <= 17; ++week) {
    EXPECT_EQ(GamesInWeek(week, 28), regular[week]) << week;
    total += GamesInWeek(week, 28);
  }
  // 28 teams playing 16 games each, two to a game, make 224, the same as the offset of week 18.
  EXPECT_EQ(total, 224);
  // Play-off weeks all count the current week's teams.
  EXPECT_EQ(GamesInWeek(18, 4), 2);
  // The count follows the teams passed in, not the week: 4 teams make 2 games in week 18 and in
  // week 19 alike.
  EXPECT_EQ(GamesInWeek(19, 4), 2);
  EXPECT_EQ(GamesInWeek(18, 8), 4);
  EXPECT_EQ(GamesInWeek(21, 2), 1);
}

// Weeks 18 and 19 both have 8 teams; the field then halves to 4 and 2, and nobody is left in week
// 22.
TEST(SeasonCalendar, TeamsRemaining) {
  const std::pair<int, int> cases[] = {{1, 28}, {17, 28}, {18, 8}, {19, 8},
                                       {20, 4}, {21, 2},  {22, 0}};
  for (const auto& [week, teams] : cases) EXPECT_EQ(TeamsRemainingForWeek(week), teams) << week;
}

// Takes no team count, so play-off weeks use their own field: 8 teams give 4 games in week 19.
// Weeks 0 and 22, outside the season, answer 14.
TEST(SeasonCalendar, GamesInStoredWeek) {
  const std::pair<int, float> cases[] = {{0, 14}, {1, 14}, {3, 14}, {4, 11},  {5, 12},
                                         {6, 11}, {7, 12}, {9, 12}, {10, 14}, {17, 14},
                                         {18, 4}, {19, 4}, {20, 2}, {21, 1},  {22, 14}};
  for (const auto& [week, games] : cases) EXPECT_EQ(GamesInStoredWeek(week), games) << week;
}

TEST(TeamTable, NamesAsShownAndUpperCaseForHomeTeams) {
  EXPECT_EQ(TeamName(1), "San Francisco");
  EXPECT_EQ(TeamName(10), "NY Jts");
  EXPECT_EQ(TeamName(28), "Kansas City");
  EXPECT_EQ(UpperTeamName(18), "LA RDRS");
  EXPECT_EQ(TeamName(0), "");
  EXPECT_EQ(TeamName(29), "");
}

// Spaces around the text are ignored, but those inside a name must match exactly. A number has to
// be the whole text and lie between 1 and 28, and a name must be the table's own spelling, so Jets
// finds nothing while ny jts does.
TEST(TeamTable, FindTeamByIndexOrNameInAnyCase) {
  constexpr std::optional<TeamIndex> kNone;
  const std::pair<const char*, std::optional<TeamIndex>> cases[] = {
      {"7", 7},        {"28", 28},          {" 24 ", 24},       {"ny jts", 10}, {"NY GNTS", 7},
      {"Buffalo", 24}, {"new england", 14}, {"0", kNone},       {"29", kNone},  {"-1", kNone},
      {"Jets", kNone}, {"", kNone},         {"ny  jts", kNone}, {"7x", kNone},
  };
  for (const auto& [text, team] : cases) EXPECT_EQ(FindTeam(text), team) << '"' << text << '"';
}

TEST(TeamTable, ConferenceChartOrderIsAPermutationInConferenceOrder) {
  std::set<TeamIndex> seen;
  for (int position = 1; position <= 28; ++position) seen.insert(ConferenceChartTeam(position));
  // 28 different whole numbers with lowest 1 and highest 28 can only be each team exactly once.
  EXPECT_EQ(seen.size(), 28u);
  EXPECT_EQ(*seen.begin(), 1);
  EXPECT_EQ(*seen.rbegin(), 28);
  EXPECT_EQ(ConferenceChartTeam(1), 6);    // Atlanta
  EXPECT_EQ(ConferenceChartTeam(14), 23);  // Washington
  EXPECT_EQ(ConferenceChartTeam(15), 24);  // Buffalo
  EXPECT_EQ(ConferenceChartTeam(28), 19);  // Seattle
  EXPECT_EQ(ConferenceChartTeam(0), 0);
}

}  // namespace
}  // namespace sss
