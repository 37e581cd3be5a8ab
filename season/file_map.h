#pragma once
// Where every value lives in the three data files of the season folder. The
// reader (records.cpp), the builder of the shipped files (season_build.cpp)
// and sss-data show all take their offsets from here, so a change to a file's
// layout is made once; docs/file-formats.md describes the same map in words.
#include <cstddef>

#include "season/teams.h"

namespace sss {

inline constexpr int kSeasonWeeks = 21;           // 17 regular weeks and 4 play-off weeks
inline constexpr int kScheduleGames = 224;        // the 1992 regular season
inline constexpr int kPreviousSeasonGames = 235;  // 1991, play-offs included

namespace file_map {

// How a field's bytes hold its value.
enum class FieldKind {
  kText,    // characters, padded with blanks
  kSingle,  // a Microsoft Binary Format single of 4 bytes
  kInt16,   // a signed little-endian integer of 2 bytes
};

struct Field {
  int offset;  // from the start of its record
  int width;   // in bytes
  FieldKind kind;
};

// Records of one length stored one after the other, numbered from 1.
struct RecordRun {
  long start;  // offset of record 1 in the file
  int length;
  int count;
  constexpr long Offset(int record) const { return start + static_cast<long>(record - 1) * length; }
  constexpr long End() const { return Offset(count + 1); }
};

// --- FOOTBALL.DAT -----------------------------------------------------------
// 45 records of 32 bytes, each a field A of 8 bytes and six fields F1..F6 of
// 4 bytes: records 1-28 the teams, 29 unused, 30 the settings code and the
// week's tally, 31-44 the stored games of the week, 45 the season totals.
namespace season_file {

inline constexpr int kRecordLength = 32;
inline constexpr int kRecordCount = 45;
inline constexpr RecordRun kRecords{0, kRecordLength, kRecordCount};
inline constexpr std::size_t kFileSize = static_cast<std::size_t>(kRecords.End());

inline constexpr Field kTextA{0, 8, FieldKind::kText};
// An A that holds a number: the single, then four blanks.
inline constexpr Field kNumberA{0, 4, FieldKind::kSingle};
inline constexpr Field kNumberABlanks{4, 4, FieldKind::kText};
constexpr Field SingleF(int f) { return {8 + 4 * (f - 1), 4, FieldKind::kSingle}; }
constexpr Field TextF(int f) { return {8 + 4 * (f - 1), 4, FieldKind::kText}; }

inline constexpr int kUnusedRecord = 29;  // 32 blanks, never read
inline constexpr Field kWholeRecord{0, kRecordLength, FieldKind::kText};
inline constexpr int kWeekTallyRecord = 30;
inline constexpr int kSeasonTotalsRecord = 45;
constexpr int TeamRecord(TeamIndex team) { return team; }
constexpr int StoredGameRecord(int game) { return kWeekTallyRecord + game; }  // game 1..14
// The file up to and including the record: how long a file must be to hold it.
constexpr std::size_t SizeThrough(int record) {
  return static_cast<std::size_t>(kRecords.Offset(record + 1));
}

struct TeamFields {
  Field ats_record;  // the 1992 record against the spread, 8 characters
  Field rushing_yards_for, passing_yards_for, rushing_yards_against, passing_yards_against;
  Field points_for, points_against;
};
inline constexpr TeamFields kTeam{kTextA,     SingleF(1), SingleF(2), SingleF(3),
                                  SingleF(4), SingleF(5), SingleF(6)};

struct WeekTallyFields {
  Field counters;  // four two-digit counters
  Field money, season_money, tied_bets;
  Field settings_code;
  Field tied_picks, season_bets_won;
};
inline constexpr WeekTallyFields kWeekTally{kTextA,   SingleF(1), SingleF(2), SingleF(3),
                                            TextF(4), SingleF(5), SingleF(6)};

// The four characters of the settings code: vigorish in tenths, the last run
// week in two, the statistics view.
struct SettingsCodeFields {
  Field vigorish_tenths, last_run_week, view;
};
inline constexpr SettingsCodeFields kSettingsCode{
    {0, 1, FieldKind::kText}, {1, 2, FieldKind::kText}, {3, 1, FieldKind::kText}};

struct StoredGameFields {
  Field home, home_blanks;
  Field visitor, spread, home_field, bet, play_code;
  Field mark;  // "N   " when stored; W, L, T or Y once reviewed
};
inline constexpr StoredGameFields kStoredGame{kNumberA,   kNumberABlanks, SingleF(1), SingleF(2),
                                              SingleF(3), SingleF(4),     SingleF(5), TextF(6)};

struct SeasonTotalsFields {
  Field carried_a;  // kept as read
  Field games_bet, tied_bets, tied_picks, picks_won, picks;
  Field carried_f6;  // kept as read
};
inline constexpr SeasonTotalsFields kSeasonTotals{kTextA,     SingleF(1), SingleF(2), SingleF(3),
                                                  SingleF(4), SingleF(5), TextF(6)};

}  // namespace season_file

// --- SCHEDULE.92 ------------------------------------------------------------
// 21 week dates in records of 6 bytes, then the 224 games in records of 12
// bytes from offset 132 (game s is record 11 + s of that length).
namespace schedule_file {

inline constexpr RecordRun kWeekDates{0, 6, kSeasonWeeks};
inline constexpr Field kWeekDate{0, 4, FieldKind::kSingle};  // YYMMDD
inline constexpr RecordRun kGames{132, 12, kScheduleGames};
inline constexpr std::size_t kFileSize = static_cast<std::size_t>(kGames.End());

struct GameFields {
  Field visitor, home, visitor_games_before, home_games_before;
};
inline constexpr GameFields kGame{{0, 2, FieldKind::kInt16},
                                  {2, 2, FieldKind::kInt16},
                                  {4, 2, FieldKind::kInt16},
                                  {6, 2, FieldKind::kInt16}};

static_assert(kWeekDates.End() <= kGames.start);

}  // namespace schedule_file

// --- 1991STAT.DAT -----------------------------------------------------------
// The 28 teams' totals in records of 12 bytes, the 21 week dates in records of
// 6 bytes from offset 336, the 235 games in records of 10 bytes from 480.
namespace previous_season_file {

inline constexpr RecordRun kTeamTotals{0, 12, kTeamCount};
inline constexpr int kTotalsPerTeam = 6;  // in the order of the team fields F1..F6
constexpr Field Total(int i) { return {2 * i, 2, FieldKind::kInt16}; }  // i 0..5
inline constexpr RecordRun kWeekDates{336, 6, kSeasonWeeks};
inline constexpr Field kWeekDate{0, 4, FieldKind::kSingle};  // YYMMDD
inline constexpr RecordRun kGames{480, 10, kPreviousSeasonGames};
inline constexpr std::size_t kFileSize = static_cast<std::size_t>(kGames.End());

struct GameFields {
  Field visitor, home, visitor_score, home_score, home_spread_tenths;
};
inline constexpr GameFields kGame{{0, 2, FieldKind::kInt16},
                                  {2, 2, FieldKind::kInt16},
                                  {4, 2, FieldKind::kInt16},
                                  {6, 2, FieldKind::kInt16},
                                  {8, 2, FieldKind::kInt16}};

static_assert(kTeamTotals.End() <= kWeekDates.start && kWeekDates.End() <= kGames.start);

}  // namespace previous_season_file

}  // namespace file_map
}  // namespace sss
