// Data files holding reals no season produces (1e30, the largest and the most
// negative the file format holds) in each kind of field: a start-up and a
// whole week, every section that turns those reals into integers, end
// without a fault. Under the sanitizer build any undefined conversion ends
// the run with a report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "season/mbf.h"
#include "season/records.h"
#include "tests/integration/replay.h"

namespace sss::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct Damage {
  const char* name;
  const char* file;
  std::vector<long> offsets;  // where a 4-byte real is replaced
  bool after_store;           // damaged once the week is stored
};

std::vector<long> Every(long first, long step, int count) {
  std::vector<long> offsets;
  for (int i = 0; i < count; ++i) offsets.push_back(first + step * i);
  return offsets;
}

std::vector<long> RecordFields(int first_record, int last_record, std::vector<int> fields) {
  std::vector<long> offsets;
  for (int record = first_record; record <= last_record; ++record)
    for (int field : fields) offsets.push_back((record - 1) * 32L + field);
  return offsets;
}

const Damage kDamages[] = {
    {"week_dates", kScheduleFileName, Every(0, 6, 21), false},
    {"team_statistics", kSeasonFileName, RecordFields(1, 28, {8, 12, 16, 20, 24, 28}), false},
    {"week_and_season_totals", kSeasonFileName,
     [] {
       std::vector<long> offsets = RecordFields(30, 30, {8, 12, 16, 24, 28});
       for (long at : RecordFields(45, 45, {8, 12, 16, 20, 24})) offsets.push_back(at);
       return offsets;
     }(),
     true},
    {"stored_games", kSeasonFileName, RecordFields(31, 44, {0, 8, 12, 16, 20, 24}), true},
    {"stored_bets_and_spreads", kSeasonFileName, RecordFields(31, 44, {12, 16, 20}), true},
    {"previous_season_dates", kPreviousSeasonFileName, Every(336, 6, 21), false},
};

struct Value {
  const char* name;
  Bytes mbf;
};

const Value kValues[] = {
    {"1e30",
     [] {
       const MbfBytes mbf = SingleToMbf(1e30f);
       return Bytes(mbf.begin(), mbf.end());
     }()},
    {"largest", {0xFF, 0xFF, 0x7F, 0xFF}},
    {"most_negative", {0xFF, 0xFF, 0xFF, 0xFF}},
};

void Apply(const SeasonFolder& folder, const Damage& damage, const Bytes& mbf) {
  Bytes bytes = folder.Bytes(damage.file);
  for (long at : damage.offsets)
    for (std::size_t i = 0; i < mbf.size(); ++i) bytes.at(at + i) = mbf[i];
  folder.WriteBytes(damage.file, bytes);
}

// The week 1 Sunday with each game's head-to-head history looked at.
std::string SundayKeys() {
  const std::vector<RealGame> games = RealSeason().Week(1);
  const std::vector<GamePlan> plan = WeekOnePlan();
  std::string keys = WeekOneStartKeys() + "<F2><Enter>";
  for (std::size_t g = 0; g < games.size(); ++g) {
    std::string game = GameKeys(static_cast<int>(g + 1), games[g], plan[g]);
    keys += game.insert(game.size() - 1, "Hx");
  }
  return keys + "C";
}

// The review of week 1 and its statistics, then both reports.
std::vector<std::pair<std::string, std::string>> LaterRuns() {
  const std::string menu = WeekTwoStartKeys();
  return {
      {kWeekTwoTuesday, menu + ReviewKeys(RealSeason().Week(1)) + "<Enter><Tab><Enter><F10>"},
      {kWeekTwoTuesday, menu + "<F4><Enter><Tab><Enter><Esc><F10>"},
      {kWeekTwoTuesday, menu + "<F1><F2><Enter><Enter><Enter><F10>"},
      {kWeekTwoTuesday, menu + "<F1><F3><Enter>A<Enter>B<Enter><F10>"},
      {"1992-09-06", WeekOneStartKeys() + "<F3><Enter><Enter><Enter><Enter><Enter>N<F10>"},
  };
}

void ExpectCleanEnd(const HeadlessResult& result, const SeasonFolder& folder) {
  EXPECT_TRUE(result.exit_code == 0 || result.exit_code == 1) << result.exit_code << "\n"
                                                              << result.standard_error;
  // A figure that grows beyond what the file can hold is reported, not stored.
  if (result.exit_code == 1) {
    EXPECT_TRUE(result.ScreenContains("ERROR:")) << Screen(result);
  }
  EXPECT_EQ(result.standard_error.find("runtime error"), std::string::npos)
      << result.standard_error;
  EXPECT_EQ(folder.Bytes(kSeasonFileName).size(), 1440u);
}

void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class DamagedNumbers : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedNumbers, StartUpAndAWholeWeekEndWithoutFault) {
  const Damage& damage = GetParam();
  for (const Value& value : kValues) {
    SCOPED_TRACE(value.name);
    const SeasonFolder folder;
    if (!damage.after_store) Apply(folder, damage, value.mbf);
    ExpectCleanEnd(RunSss(folder, "1992-09-06", SundayKeys()), folder);
    if (damage.after_store) Apply(folder, damage, value.mbf);
    for (const auto& [date, keys] : LaterRuns()) ExpectCleanEnd(RunSss(folder, date, keys), folder);
  }
}

INSTANTIATE_TEST_SUITE_P(EachKindOfField, DamagedNumbers, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sss::testing
