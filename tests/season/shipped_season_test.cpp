// The three data files the build generates from data/: layouts and samples of
// the real season.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "season/calendar.h"
#include "season/dates.h"
#include "season/mbf.h"
#include "season/real_season.h"
#include "season/records.h"
#include "season/season_build.h"
#include "tests/season/temp_folder.h"

namespace sss {
namespace {

using sss::testing::ShippedBytes;
using sss::testing::TempFolder;

const std::filesystem::path kShipped = SSS_SEASON_DIR;

TEST(ShippedSeason, FileSizes) {
  EXPECT_EQ(ShippedBytes(kSeasonFileName).size(), 1440u);
  // A 132-byte header and 224 games of 12 bytes each make 2820 bytes.
  EXPECT_EQ(ShippedBytes(kScheduleFileName).size(), 132u + 224 * 12);
  EXPECT_EQ(ShippedBytes(kPreviousSeasonFileName).size(), 2830u);
}

TEST(ShippedSeason, ScheduleWeekDates) {
  // Dates are numbers of the form yymmdd, and week w sits at index w - 1: dates[12] is week 13, 29
  // November 1992.
  const auto dates = ScheduleFile(kShipped).ReadWeekDates();
  EXPECT_EQ(dates[0], 920906);
  EXPECT_EQ(dates[12], 921129);
  EXPECT_EQ(dates[16], 921227);
  EXPECT_EQ(dates[17], 930103);
  EXPECT_EQ(dates[20], 930131);
  // Comparing raw bytes pins the stored form too, which the decoded dates alone would not show.
  const auto bytes = ShippedBytes(kScheduleFileName);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 6),
            (std::vector<std::uint8_t>{0xA0, 0xD4, 0x60, 0x94, 0, 0}));
}

TEST(ShippedSeason, ScheduleGamesWeekByWeek) {
  const ScheduleFile schedule(kShipped);
  // First game of the season: NY Jts at Atlanta, at byte 132.
  const ScheduleGame first = schedule.ReadScheduleGame(1);
  EXPECT_EQ(first.visitor, 10);
  EXPECT_EQ(first.home, 6);
  // Week 1 game 8: the postponed New England at Miami stays in week 1.
  EXPECT_EQ(schedule.ReadScheduleGame(8).visitor, 14);
  EXPECT_EQ(schedule.ReadScheduleGame(8).home, 13);
  for (int week = 1; week <= 17; ++week) {
    SCOPED_TRACE(week);
    // One slot more than there are teams lets team numbers, which start at 1, index the array
    // directly.
    std::array<int, kTeamCount + 1> playing{};
    // The offset is the number of games before this week, so adding g, which starts at 1, gives
    // the record number.
    const int offset = ScheduleOffsetForWeek(week);
    for (int g = 1; g <= GamesInWeek(week, 28); ++g) {
      const ScheduleGame game = schedule.ReadScheduleGame(offset + g);
      ASSERT_GE(game.visitor, 1);
      ASSERT_LE(game.home, 28);
      ++playing[game.visitor];
      ++playing[game.home];
      // Every team has played one game in each earlier week but its bye weeks.
      EXPECT_LE(game.visitor_games_before, week - 1);
      // The lower bound leaves room for four missed weeks: in week 10 a visitor may have played
      // from 5 to 9 games.
      EXPECT_GE(game.visitor_games_before, week - 5);
    }
    int teams = 0;
    for (int team = 1; team <= kTeamCount; ++team) {
      EXPECT_LE(playing[team], 1);
      teams += playing[team];
    }
    // Each game adds two teams, so 14 games must give 28. With at most one game per team, checked
    // above, nobody is missing or counted twice.
    EXPECT_EQ(teams, 2 * GamesInWeek(week, 28));
  }
  const ScheduleGame last = schedule.ReadScheduleGame(224);
  // 224 games with two teams each, shared among 28 teams, make 16 apiece, so both sides have 15
  // behind them in the last one.
  EXPECT_EQ(last.visitor_games_before, 15);
  EXPECT_EQ(last.home_games_before, 15);
}

TEST(ShippedSeason, PreviousSeasonTotalsDatesAndGames) {
  const PreviousSeasonFile previous(kShipped);
  EXPECT_EQ(previous.ReadPreviousTeamTotals(1).values,
            (std::array<std::int16_t, 6>{1861, 3997, 1512, 3042, 393, 239}));
  const auto dates = previous.ReadWeekDates();
  EXPECT_EQ(dates[0], 910901);
  EXPECT_EQ(dates[20], 920126);
  const auto games = previous.ReadGames();
  // Game 1: Miami 31 at Buffalo 35, Buffalo favoured by 7; game 3 Cleveland +2.5.
  EXPECT_EQ(games[0].visitor, 13);
  EXPECT_EQ(games[0].home, 24);
  EXPECT_EQ(games[0].visitor_score, 31);
  EXPECT_EQ(games[0].home_score, 35);
  // Spreads are kept in tenths of a point from the home team's side, so half points stay whole
  // numbers: -7 is -70 and +2.5 is 25.
  EXPECT_EQ(games[0].home_spread_tenths, -70);
  EXPECT_EQ(games[2].home_spread_tenths, 25);
  // The last record ends the file at byte 2829.
  const auto bytes = ShippedBytes(kPreviousSeasonFileName);
  // Games start at byte 480 and take 10 bytes each, so index 234 begins at 480 + 2340 = 2820. The
  // visitor is a 16-bit number with its low byte first.
  EXPECT_EQ(games[234].visitor, bytes[2820] | (bytes[2821] << 8));
  EXPECT_NE(games[234].visitor, 0);
  // The 18 unread bytes between the dates and the games are zero.
  for (int i = 462; i < 480; ++i) EXPECT_EQ(bytes[i], 0) << i;
}

// Whether `later` is `earlier` or one of the `days` days after it.
bool WithinDaysAfter(CalendarDate earlier, CalendarDate later, int days) {
  // Steps `earlier` forward a day at a time and compares days + 1 dates, the starting day
  // included. From a Thursday with days = 3 the last one compared is the Sunday. A `later` that
  // comes before `earlier` never matches.
  for (int day = 0; day <= days; ++day, earlier = earlier.NextDay())
    if (earlier == later) return true;
  return false;
}

// Each real game carries the day it was played: from the Thursday before its
// week's Sunday to the Monday after, but for the postponed week-1 game, played
// on the Sunday of week 7.
TEST(ShippedSeason, RealGamesCarryTheirDates) {
  const auto games = ReadRealSeason(kShipped);
  const auto week_dates = ScheduleFile(kShipped).ReadWeekDates();
  ASSERT_EQ(games.size(), 235u);
  // The 11 games beyond these 224 are in the full list but left out by RegularSeason.
  EXPECT_EQ(RegularSeason(games).size(), 224u);
  EXPECT_EQ(games[0].date, 920906);
  EXPECT_EQ(games[13].date, 920907);  // the Monday game
  EXPECT_EQ(games[7].week, 1);
  EXPECT_EQ(games[7].visitor, 14);
  EXPECT_EQ(games[7].home, 13);
  EXPECT_EQ(games[7].date, 921018);
  for (std::size_t i = 0; i < games.size(); ++i) {
    // Index 7 is the postponed game: its week's Sunday is 6 September but it was played on 18
    // October, so the rule below cannot hold for it.
    if (i == 7) continue;
    const auto sunday = CalendarDate::FromYymmdd(
        static_cast<std::int32_t>(week_dates[static_cast<std::size_t>(games[i].week - 1)]));
    const auto played = CalendarDate::FromYymmdd(games[i].date);
    // The played date goes first because the helper only looks forward: Thursday to Sunday pass
    // through it. Monday lies after the Sunday and needs its own comparison, as for game 14,
    // played on 7 September against a Sunday of 6 September.
    EXPECT_TRUE(WithinDaysAfter(played, sunday, 3) || played == sunday.NextDay())
        << "game " << i + 1 << " on " << played.Text();
  }
}

TEST(ShippedSeason, PreviousSeasonPointTotalsBalance) {
  const PreviousSeasonFile previous(kShipped);
  int points_for = 0, points_against = 0;
  for (TeamIndex team = 1; team <= kTeamCount; ++team) {
    points_for += previous.ReadPreviousTeamTotals(team).values[4];
    points_against += previous.ReadPreviousTeamTotals(team).values[5];
  }
  // Every point one team scores is a point against another, so the league's two sums must agree. A
  // wrong figure in either column of one team would upset the balance.
  EXPECT_EQ(points_for, points_against);
}

TEST(ShippedSeason, FreshSeasonFile) {
  const auto bytes = ShippedBytes(kSeasonFileName);
  // The shipped file must match the built image byte for byte. Stopping here on a mismatch also
  // keeps the raw offsets below from being used on a file of another size.
  ASSERT_EQ(bytes, BuildFreshSeasonImage());
  const SeasonFile file(kShipped);
  for (TeamIndex team = 1; team <= kTeamCount; ++team) {
    const TeamStats stats = file.ReadTeamRecord(team);
    EXPECT_EQ(stats.AtsRecord, "        ");
    EXPECT_EQ(stats.RushingYardsFor + stats.PassingYardsFor + stats.RushingYardsAgainst +
                  stats.PassingYardsAgainst + stats.PointsFor + stats.PointsAgainst,
              0);
  }
  // The 28 team records of 32 bytes end at byte 896; the record after them, bytes 896 to 927,
  // holds spaces rather than zeros.
  EXPECT_EQ(std::string(bytes.begin() + 28 * 32, bytes.begin() + 29 * 32), std::string(32, ' '));
  const WeekTally tally = file.ReadWeekTally();
  EXPECT_EQ(tally.counters, "00000000");
  EXPECT_EQ(tally.settings, "0 00");
  EXPECT_EQ(
      tally.money + tally.season_money + tally.tied_bets + tally.tied_picks + tally.season_bets_won,
      0);
  for (int game = 1; game <= kMaxWeekGames; ++game) {
    const StoredGame stored = file.ReadStoredGame(game);
    EXPECT_EQ(stored.home, 0);
    EXPECT_EQ(stored.mark, "    ");
    // Stored game g starts at byte (29 + g) * 32, so game 1 is at 960 and its bytes 964 to 967 are
    // checked. They are read raw to show that they hold spaces.
    EXPECT_EQ(
        std::string(bytes.begin() + (29 + game) * 32 + 4, bytes.begin() + (29 + game) * 32 + 8),
        "    ");
  }
  const SeasonTally season = file.ReadSeasonTally();
  EXPECT_EQ(season.games_bet + season.picks + season.picks_won, 0);
}

// --- The generator refuses faulty data ------------------------------------------

class FaultyDataTest : public ::testing::Test {
 protected:
  // Each test works on its own copy of the tables, so edits never reach the source data.
  void SetUp() override {
    for (const auto& entry : std::filesystem::directory_iterator(SSS_DATA_DIR)) {
      std::filesystem::copy_file(entry.path(), data.File(entry.path().filename().string()));
    }
  }
  // Replaces the first occurrence of `from` in a data file.
  void Edit(const std::string& name, const std::string& from, const std::string& to) {
    std::ifstream in(data.File(name));
    std::stringstream text;
    text << in.rdbuf();
    std::string content = text.str();
    const auto at = content.find(from);
    // A failed ASSERT leaves only Edit, not the calling test, which then goes on with the file
    // unchanged.
    ASSERT_NE(at, std::string::npos) << from;
    content.replace(at, from.size(), to);
    std::ofstream(data.File(name), std::ios::trunc) << content;
  }
  // An empty result means the data was accepted. Only SeasonDataError is caught; another exception
  // would escape and fail the test.
  std::string Fault() {
    try {
      ReadSeasonData(data.Path());
    } catch (const SeasonDataError& error) {
      return error.what();
    }
    return "";
  }
  TempFolder data;
};

TEST_F(FaultyDataTest, TheDataAsCommittedIsSound) { EXPECT_EQ(Fault(), ""); }

TEST_F(FaultyDataTest, EachFaultIsNamedWithItsPlace) {
  struct Case {
    const char* file;
    const char* from;
    const char* to;
    const char* message;
  };
  // Each edit makes one fault. Changing " 15  2" to " 15  1" moves game 15 into week 1, which then
  // has 15 games instead of 14; that fault belongs to the whole week, so its message has no line
  // number.
  const Case cases[] = {
      {"schedule-1992.txt", "  1  1 10  6", "  1  1 29  6",
       "schedule-1992.txt:10: visiting team 29"},
      {"schedule-1992.txt", " 15  2", " 15  1", "schedule-1992.txt: week 1 has 15 games"},
      {"schedule-1992.txt", "  1  1 10  6  0  0 0", "  1  1 10  6  0  0",
       "schedule-1992.txt:10: expected 7 fields"},
      {"schedule-1992.txt", "  1  1 10  6", "  1  1 10 x6",
       "schedule-1992.txt:10: home team \"x6\""},
      {"games-1991.txt", "-7", "-7.25", "games-1991.txt:10: spread \"-7.25\""},
      {"week-dates-1992.txt", "1992-09-06", "1992-13-06", "week-dates-1992.txt:4: date"},
      {"team-totals-1991.txt", " 1  1861", " 1  18x1", "team-totals-1991.txt:6: total"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Edit(c.file, c.from, c.to);
    // rfind with position 0 matches only at the start, so the message must begin with the expected
    // text but may go on after it.
    EXPECT_EQ(Fault().rfind(c.message, 0), 0u) << Fault();
    // The sound table is put back so that the next case meets its own fault alone.
    std::filesystem::copy_file(std::filesystem::path(SSS_DATA_DIR) / c.file, data.File(c.file),
                               std::filesystem::copy_options::overwrite_existing);
  }
}

TEST_F(FaultyDataTest, AMissingTableIsNamed) {
  std::filesystem::remove(data.File("games-1991.txt"));
  EXPECT_EQ(Fault(), "games-1991.txt: cannot be read");
}

}  // namespace
}  // namespace sss
