/*
 * Turns the text tables of season facts into the byte images of the three data files.
 * ReadSeasonData parses and checks the tables, and its result feeds BuildScheduleImage and
 * BuildPreviousSeasonImage; BuildFreshSeasonImage needs no input. Each builder starts from a
 * zero-filled buffer of the file's fixed size and puts fields at offsets taken from the file map,
 * so whatever is not written stays zero. The images are only returned, not saved. Weeks, teams and
 * games count from 1, while the arrays and vectors read from the tables start at 0.
 */
#include "season/season_build.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "season/calendar.h"
#include "season/data_lines.h"
#include "season/mbf.h"
#include "season/records.h"

namespace sss {
namespace {

using namespace data_lines;
using Bytes = std::vector<std::uint8_t>;

std::array<std::int32_t, kSeasonWeeks> ReadWeekDates(const std::filesystem::path& path) {
  const auto lines = ReadDataLines(path);
  RequireLineCount(lines, kSeasonWeeks, path.filename().c_str());
  std::array<std::int32_t, kSeasonWeeks> dates{};
  for (int week = 1; week <= kSeasonWeeks; ++week) {
    const DataLine& line = lines[week - 1];
    RequireFields(line, 2);
    // Lower and upper bound are equal, so the first field must be this very week: a swapped or
    // repeated line is a fault instead of a date stored under the wrong week.
    Integer(line, 0, week, week, "week");
    dates[week - 1] = Date(line, 1);
  }
  return dates;
}

// The games every team has played in earlier weeks must match what is stored.
void CheckGamesBefore(const std::vector<ScheduledGame>& schedule,
                      const std::vector<DataLine>& lines) {
  std::array<int, kTeamCount + 1> played{};
  std::array<int, kTeamCount + 1> played_before_week{};
  int week = 0;
  for (std::size_t i = 0; i < schedule.size(); ++i) {
    const ScheduledGame& game = schedule[i];
    // The first game of a new week freezes the running counts, so games of the same week do not
    // count as earlier ones. A team that played in weeks 1 to 3 and rested in week 4 must show 3
    // in week 5.
    if (game.week != week) {
      played_before_week = played;
      week = game.week;
    }
    if (game.visitor_games_before != played_before_week[game.visitor] ||
        game.home_games_before != played_before_week[game.home]) {
      Fault(lines[i], "games played before do not match the earlier weeks");
    }
    ++played[game.visitor];
    ++played[game.home];
  }
}

void CheckScheduleWeeks(const std::vector<ScheduledGame>& schedule) {
  std::array<int, kRegularSeasonWeeks + 1> games{};
  int last_week = 1;
  for (const ScheduledGame& game : schedule) {
    // Games of the same week may follow one another; only a step back is refused. ReadSchedule has
    // held the week to 1..kRegularSeasonWeeks, so it is a valid index into the counts.
    if (game.week < last_week) {
      throw SeasonDataError("schedule-1992.txt: the games are not in week order");
    }
    last_week = game.week;
    ++games[game.week];
  }
  for (int week = 1; week <= kRegularSeasonWeeks; ++week) {
    // Each week is compared on its own, so a game moved to another week is caught even though the
    // total stays right, and a week without lines counts as 0.
    const int expected = GamesInWeek(week, TeamsRemainingForWeek(week));
    if (games[week] != expected) {
      throw SeasonDataError("schedule-1992.txt: week " + std::to_string(week) + " has " +
                            std::to_string(games[week]) + " games, the season calendar has " +
                            std::to_string(expected));
    }
  }
}

void CheckTeamsOfWeek(const std::vector<ScheduledGame>& schedule,
                      const std::vector<DataLine>& lines) {
  // Holds, per team, the week of its latest game so far. Weeks start at 1, so the initial 0
  // matches none, and because the games are in week order nothing has to be cleared between weeks.
  std::array<int, kTeamCount + 1> seen_in_week{};
  for (std::size_t i = 0; i < schedule.size(); ++i) {
    const ScheduledGame& game = schedule[i];
    if (game.visitor == game.home) Fault(lines[i], "a team cannot play itself");
    for (TeamIndex team : {game.visitor, game.home}) {
      if (seen_in_week[team] == game.week) Fault(lines[i], "a team plays twice in one week");
      seen_in_week[team] = game.week;
    }
  }
}

std::vector<ScheduledGame> ReadSchedule(const std::filesystem::path& path) {
  const auto lines = ReadDataLines(path);
  std::vector<ScheduledGame> schedule;
  for (const DataLine& line : lines) {
    RequireFields(line, 7);
    // Game numbers must run on without a gap: with 11 games read, the next line must say 12.
    Integer(line, 0, static_cast<int>(schedule.size()) + 1, static_cast<int>(schedule.size()) + 1,
            "game number");
    ScheduledGame game;
    game.week = Integer(line, 1, 1, kRegularSeasonWeeks, "week");
    game.visitor = Team(line, 2, "visiting team");
    game.home = Team(line, 3, "home team");
    game.visitor_games_before = static_cast<std::int16_t>(Integer(line, 4, 0, 16, "games before"));
    game.home_games_before = static_cast<std::int16_t>(Integer(line, 5, 0, 16, "games before"));
    game.monday = Integer(line, 6, 0, 1, "Monday mark") == 1;
    schedule.push_back(game);
  }
  // This check goes first because the two after it rely on the week order it enforces. They also
  // take the lines, so that a fault can point to the line at the game's index.
  CheckScheduleWeeks(schedule);
  CheckTeamsOfWeek(schedule, lines);
  CheckGamesBefore(schedule, lines);
  return schedule;
}

std::vector<PlayedGame> ReadPreviousGames(const std::filesystem::path& path) {
  const auto lines = ReadDataLines(path);
  RequireLineCount(lines, kPreviousSeasonGames, "games-1991.txt");
  std::vector<PlayedGame> games;
  for (const DataLine& line : lines) {
    RequireFields(line, 8);
    Integer(line, 0, static_cast<int>(games.size()) + 1, static_cast<int>(games.size()) + 1,
            "game number");
    PlayedGame game;
    // The previous game's week is the lower bound, which keeps the list in week order: after a
    // game of week 5, week 4 is refused while 5 and 6 pass.
    game.week = Integer(line, 1, games.empty() ? 1 : games.back().week, kSeasonWeeks, "week");
    game.date = Date(line, 2);
    game.visitor = Team(line, 3, "visiting team");
    game.home = Team(line, 4, "home team");
    if (game.visitor == game.home) Fault(line, "a team cannot play itself");
    game.visitor_score = static_cast<std::int16_t>(Integer(line, 5, 0, 200, "score"));
    game.home_score = static_cast<std::int16_t>(Integer(line, 6, 0, 200, "score"));
    game.home_spread_tenths = SpreadTenths(line, 7);
    games.push_back(game);
  }
  return games;
}

using Totals = std::array<std::array<std::int16_t, file_map::previous_season_file::kTotalsPerTeam>,
                          kTeamCount>;

Totals ReadPreviousTotals(const std::filesystem::path& path) {
  const auto lines = ReadDataLines(path);
  RequireLineCount(lines, kTeamCount, "team-totals-1991.txt");
  Totals totals{};
  for (int team = 1; team <= kTeamCount; ++team) {
    const DataLine& line = lines[team - 1];
    RequireFields(line, 1 + file_map::previous_season_file::kTotalsPerTeam);
    Integer(line, 0, team, team, "team");
    for (int i = 0; i < file_map::previous_season_file::kTotalsPerTeam; ++i) {
      // Field 0 is the team, hence i + 1. The upper bound is the largest signed 16-bit value, so
      // the cast cannot change a total.
      totals[team - 1][i] = static_cast<std::int16_t>(Integer(line, i + 1, 0, 32767, "total"));
    }
  }
  return totals;
}

// --- File images ------------------------------------------------------------

using file_map::Field;
using file_map::RecordRun;

// Where a field of record n of a run starts in the file.
std::size_t At(const RecordRun& run, int n, const Field& field) {
  return static_cast<std::size_t>(run.Offset(n) + field.offset);
}

// Low byte first. Going through the unsigned type keeps the two's-complement bits of a negative
// value: a spread of -35 tenths is FFDD in hex and is stored as DD FF.
void PutInt16(Bytes& bytes, std::size_t offset, std::int16_t value) {
  const auto bits = static_cast<std::uint16_t>(value);
  bytes[offset] = static_cast<std::uint8_t>(bits & 0xFF);
  bytes[offset + 1] = static_cast<std::uint8_t>(bits >> 8);
}

void PutMbf(Bytes& bytes, std::size_t offset, float value) {
  const MbfBytes mbf = SingleToMbf(value);
  std::copy(mbf.begin(), mbf.end(), bytes.begin() + static_cast<long>(offset));
}

// Writes exactly width bytes: longer text is cut and shorter text filled up, so the neighbouring
// field is not touched.
void PutText(Bytes& bytes, std::size_t offset, std::size_t width, const std::string& text) {
  for (std::size_t i = 0; i < width; ++i) bytes[offset + i] = i < text.size() ? text[i] : ' ';
}

// A text field of a FOOTBALL.DAT record, padded with blanks.
void PutTextField(Bytes& bytes, int record, const Field& field, const std::string& text = "") {
  PutText(bytes, At(file_map::season_file::kRecords, record, field),
          static_cast<std::size_t>(field.width), text);
}

void PutWeekDates(Bytes& bytes, const RecordRun& run, const Field& field,
                  const std::array<std::int32_t, kSeasonWeeks>& dates) {
  for (int week = 1; week <= kSeasonWeeks; ++week) {
    // A single holds whole numbers exactly up to 16,777,216, so a six-digit YYMMDD date loses
    // nothing in the cast.
    PutMbf(bytes, At(run, week, field), static_cast<float>(dates[week - 1]));
  }
}

}  // namespace

SeasonData ReadSeasonData(const std::filesystem::path& data_folder) {
  SeasonData data;
  data.week_dates = ReadWeekDates(data_folder / "week-dates-1992.txt");
  data.schedule = ReadSchedule(data_folder / "schedule-1992.txt");
  data.previous_week_dates = ReadWeekDates(data_folder / "week-dates-1991.txt");
  data.previous_games = ReadPreviousGames(data_folder / "games-1991.txt");
  data.previous_totals = ReadPreviousTotals(data_folder / "team-totals-1991.txt");
  return data;
}

std::vector<std::uint8_t> BuildScheduleImage(const SeasonData& data) {
  namespace map = file_map::schedule_file;
  Bytes bytes(kScheduleFileSize, 0);
  PutWeekDates(bytes, map::kWeekDates, map::kWeekDate, data.week_dates);
  // The second bound keeps a longer list from running past the game records; a shorter one leaves
  // the remaining records zero. The week and the Monday mark are not written.
  for (int s = 1; s <= static_cast<int>(data.schedule.size()) && s <= kScheduleGames; ++s) {
    const ScheduledGame& game = data.schedule[s - 1];
    const auto& f = map::kGame;
    PutInt16(bytes, At(map::kGames, s, f.visitor), game.visitor);
    PutInt16(bytes, At(map::kGames, s, f.home), game.home);
    PutInt16(bytes, At(map::kGames, s, f.visitor_games_before), game.visitor_games_before);
    PutInt16(bytes, At(map::kGames, s, f.home_games_before), game.home_games_before);
  }
  return bytes;
}

std::vector<std::uint8_t> BuildPreviousSeasonImage(const SeasonData& data) {
  namespace map = file_map::previous_season_file;
  Bytes bytes(kPreviousSeasonFileSize, 0);
  for (int team = 1; team <= kTeamCount; ++team) {
    for (int i = 0; i < map::kTotalsPerTeam; ++i)
      PutInt16(bytes, At(map::kTeamTotals, team, map::Total(i)), data.previous_totals[team - 1][i]);
  }
  PutWeekDates(bytes, map::kWeekDates, map::kWeekDate, data.previous_week_dates);
  // Bounded like the schedule's loop. A game's week and date stay out of its record.
  for (int k = 1; k <= static_cast<int>(data.previous_games.size()) && k <= kPreviousSeasonGames;
       ++k) {
    const PlayedGame& game = data.previous_games[k - 1];
    const auto& f = map::kGame;
    PutInt16(bytes, At(map::kGames, k, f.visitor), game.visitor);
    PutInt16(bytes, At(map::kGames, k, f.home), game.home);
    PutInt16(bytes, At(map::kGames, k, f.visitor_score), game.visitor_score);
    PutInt16(bytes, At(map::kGames, k, f.home_score), game.home_score);
    PutInt16(bytes, At(map::kGames, k, f.home_spread_tenths), game.home_spread_tenths);
  }
  return bytes;
}

std::vector<std::uint8_t> BuildFreshSeasonImage() {
  namespace map = file_map::season_file;
  // An MBF number whose exponent byte is zero is 0, so the numeric fields of the zeroed buffer
  // already read as 0 and only the text fields are filled below.
  Bytes bytes(kSeasonFileSize, 0);
  for (int team = 1; team <= kTeamCount; ++team)
    PutTextField(bytes, map::TeamRecord(static_cast<TeamIndex>(team)), map::kTeam.ats_record);
  PutTextField(bytes, map::kUnusedRecord, map::kWholeRecord);
  const auto& tally = map::kWeekTally;
  PutTextField(bytes, map::kWeekTallyRecord, tally.counters, "00000000");
  // Vigorish 0, last run week 0 and view 0: no week has been run yet.
  PutTextField(bytes, map::kWeekTallyRecord, tally.settings_code, EncodeSettingsCode(0, 0, 0));
  for (int game = 1; game <= kMaxWeekGames; ++game) {
    // The home team 0, then four blanks; no result mark: nothing to review.
    PutTextField(bytes, map::StoredGameRecord(game), map::kStoredGame.home_blanks);
    PutTextField(bytes, map::StoredGameRecord(game), map::kStoredGame.mark);
  }
  // Blanks match the defaults of carried_a and carried_f6 in SeasonTally; the numbers of the
  // record stay zero.
  PutTextField(bytes, map::kSeasonTotalsRecord, map::kSeasonTotals.carried_a);
  PutTextField(bytes, map::kSeasonTotalsRecord, map::kSeasonTotals.carried_f6);
  return bytes;
}

}  // namespace sss
