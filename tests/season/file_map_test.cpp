// The map of the data files: every field of a record lies inside it, no two
// fields share a byte, and the numbers sit in fields wide enough for them.
#include "season/file_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sss {
namespace {

using file_map::Field;
using file_map::FieldKind;

// One layout to check: the fields must stay within length bytes, and the name labels the layout in
// failure messages.
struct RecordCase {
  std::string name;
  int length;
  std::vector<Field> fields;
};

// Gathers the layouts that both tests walk through. The settings code is a layout inside another
// one: its length is the width of the week tally's settings_code field, so the offsets of its
// parts count from the start of that field and not of the record.
std::vector<RecordCase> Records() {
  namespace season = file_map::season_file;
  namespace schedule = file_map::schedule_file;
  namespace previous = file_map::previous_season_file;
  const auto& team = season::kTeam;
  const auto& tally = season::kWeekTally;
  const auto& game = season::kStoredGame;
  const auto& totals = season::kSeasonTotals;
  const auto& scheduled = schedule::kGame;
  const auto& played = previous::kGame;
  // The previous season's totals are an indexed run and not named fields, so their list is built
  // by asking Total for each index below kTotalsPerTeam.
  std::vector<Field> previous_totals;
  for (int i = 0; i < previous::kTotalsPerTeam; ++i) previous_totals.push_back(previous::Total(i));
  return {
      {"team",
       season::kRecordLength,
       {team.ats_record, team.rushing_yards_for, team.passing_yards_for, team.rushing_yards_against,
        team.passing_yards_against, team.points_for, team.points_against}},
      {"week tally",
       season::kRecordLength,
       {tally.counters, tally.money, tally.season_money, tally.tied_bets, tally.settings_code,
        tally.tied_picks, tally.season_bets_won}},
      {"settings code",
       tally.settings_code.width,
       {season::kSettingsCode.vigorish_tenths, season::kSettingsCode.last_run_week,
        season::kSettingsCode.view}},
      {"stored game",
       season::kRecordLength,
       {game.home, game.home_blanks, game.visitor, game.spread, game.home_field, game.bet,
        game.play_code, game.mark}},
      {"season totals",
       season::kRecordLength,
       {totals.carried_a, totals.games_bet, totals.tied_bets, totals.tied_picks, totals.picks_won,
        totals.picks, totals.carried_f6}},
      {"schedule week date", schedule::kWeekDates.length, {schedule::kWeekDate}},
      {"schedule game",
       schedule::kGames.length,
       {scheduled.visitor, scheduled.home, scheduled.visitor_games_before,
        scheduled.home_games_before}},
      {"previous totals", previous::kTeamTotals.length, previous_totals},
      {"previous week date", previous::kWeekDates.length, {previous::kWeekDate}},
      {"previous game",
       previous::kGames.length,
       {played.visitor, played.home, played.visitor_score, played.home_score,
        played.home_spread_tenths}},
  };
}

// A single takes 4 bytes and a two-byte integer 2. Text has no fixed width and would wrongly get 2
// here, so the caller leaves kText out.
int WidthOf(FieldKind kind) { return kind == FieldKind::kSingle ? 4 : 2; }

TEST(FileMap, FieldsLieInsideTheirRecordAndNeverOverlap) {
  for (const RecordCase& record : Records()) {
    SCOPED_TRACE(record.name);
    // One slot for each byte of the record: the index of the field that claimed it, or -1 while it
    // is free.
    std::vector<int> owner(static_cast<std::size_t>(record.length), -1);
    for (std::size_t i = 0; i < record.fields.size(); ++i) {
      const Field& field = record.fields[i];
      // These two are ASSERTs because they keep the index into owner in range; going on after a
      // failure would write outside the vector.
      ASSERT_GE(field.offset, 0);
      ASSERT_LE(field.offset + field.width, record.length) << "field " << i;
      if (field.kind != FieldKind::kText) {
        EXPECT_EQ(field.width, WidthOf(field.kind)) << i;
      }
      // A field at offset 8 with width 4 claims bytes 8 to 11. A byte claimed earlier fails here,
      // with the message naming the byte and the later field.
      for (int b = field.offset; b < field.offset + field.width; ++b) {
        EXPECT_EQ(owner[static_cast<std::size_t>(b)], -1) << "byte " << b << " of field " << i;
        owner[static_cast<std::size_t>(b)] = static_cast<int>(i);
      }
    }
  }
}

// Relies on the test above: fields that lie inside the record and share no byte can add up to its
// length only if they leave no byte unmapped.
TEST(FileMap, SeasonFileRecordsAreFilledByTheirFields) {
  for (const RecordCase& record : Records()) {
    // Layouts are picked by length and not by file, so one from another file with the same length
    // would have to be full as well.
    if (record.length != file_map::season_file::kRecordLength) continue;
    SCOPED_TRACE(record.name);
    int covered = 0;
    for (const Field& field : record.fields) covered += field.width;
    EXPECT_EQ(covered, record.length);
  }
}

}  // namespace
}  // namespace sss
