// Seeded random keys, clicks and pointer moves, run after run, in the
// program itself on the headless machine: from a fresh season folder and
// from folders in the middle of a season, on several dates. What must hold
// whatever the keys: no crash, no sanitizer report, no hang (a generous bound
// on virtual time), FOOTBALL.DAT whole and readable after every run, and
// nothing else left in the folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <string>

#include "platform/headless/headless.h"
#include "season/records.h"
#include "shell/program.h"
#include "tests/integration/journal_sums.h"
#include "tests/integration/replay.h"

namespace sss::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kRunsPerCase = 300;
constexpr int kTokensPerRun = 800;
// Far more ticks than any token can take (the longest waits are sounds and
// button flashes of a few ticks): beyond it the program is taken as hung.
constexpr std::uint64_t kTicksAllowedPerToken = 200;
constexpr std::uint64_t kMicrosecondsAllowed =
    static_cast<std::uint64_t>(kTicksAllowedPerToken * kTokensPerRun * kMicrosecondsPerTick);

struct Hung {};

// The headless machine with a deadline on its virtual clock.
class BoundedMachine : public HeadlessPlatform {
 public:
  using HeadlessPlatform::HeadlessPlatform;
  std::string ReadKey() override {
    CheckDeadline();
    return HeadlessPlatform::ReadKey();
  }
  void WaitForTickChange() override {
    CheckDeadline();
    HeadlessPlatform::WaitForTickChange();
  }
  void Delay(int units) override {
    CheckDeadline();
    HeadlessPlatform::Delay(units);
  }

 private:
  void CheckDeadline() const {
    if (VirtualMicroseconds() > kMicrosecondsAllowed) throw Hung{};
  }
};

// One random token of the key script; Enter, digits and letters come most,
// F10 (which ends the run) seldom.
std::string RandomToken(std::mt19937& random) {
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  auto cell = [&] { return std::to_string(1 + pick(25)) + " " + std::to_string(1 + pick(80)); };
  static const char* const kNamed[] = {"<Esc>", "<Tab>",  "<BS>",   "<Space>", "<Lt>",
                                       "<Up>",  "<Down>", "<Left>", "<Right>"};
  static const std::string kOthers = "-.,/;'*+=!?\"#$%&()[]{}|\\~`_^@:>";
  if (pick(1000) < 3) return "<F10>";
  const int roll = pick(100);
  if (roll < 27) return "<Enter>";
  if (roll < 42) return std::string(1, static_cast<char>('0' + pick(10)));
  if (roll < 56) return std::string(1, static_cast<char>((pick(2) ? 'A' : 'a') + pick(26)));
  if (roll < 65) return "<F" + std::to_string(1 + pick(9)) + ">";
  if (roll < 79) return kNamed[pick(9)];
  if (roll < 86) return "<Click " + cell() + ">";
  if (roll < 89) return "<RClick " + cell() + ">";
  if (roll < 92) return "<Move " + cell() + ">";
  if (roll < 94) return "<Wait " + std::to_string(1 + pick(30)) + ">";
  return std::string(1, kOthers[static_cast<std::size_t>(pick(static_cast<int>(kOthers.size())))]);
}

std::string RandomScript(std::mt19937& random) {
  std::string script;
  for (int i = 0; i < kTokensPerRun; ++i) script += RandomToken(random);
  return script;
}

// Every record of FOOTBALL.DAT read back through the file's own reader.
void ExpectWholeSeasonFile(const SeasonFolder& folder) {
  ASSERT_EQ(folder.Bytes(kSeasonFileName).size(), 1440u);
  const SeasonFile file(folder.Path());
  for (TeamIndex team = 1; team <= kTeamCount; ++team) file.ReadTeamRecord(team);
  file.ReadSettingsCode();
  file.ReadWeekTally();
  file.ReadSeasonTally();
  for (int game = 1; game <= kMaxWeekGames; ++game) file.ReadStoredGame(game);
}

// The folder's names but the journal, which the first settled game makes.
std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  names.erase(kJournalFileName);
  return names;
}

SystemClock ClockOn(const std::string& date) {
  SystemClock clock;
  clock.year = std::stoi(date.substr(0, 4));
  clock.month = std::stoi(date.substr(5, 2));
  clock.day = std::stoi(date.substr(8, 2));
  return clock;
}

// One run of the program on the folder's season.
void RunOnce(const SeasonFolder& folder, const std::string& date, bool mouse,
             const std::string& script) {
  HeadlessPlatform::Options options;
  options.mouse = mouse;
  options.clock = ClockOn(date);
  BoundedMachine machine(options);
  machine.LoadScript(script);
  try {
    RunProgram(machine, SeasonDirectory::Resolve(folder.Path()));
  } catch (const PowerOff&) {
    // The script ran out.
  } catch (const Hung&) {
    ADD_FAILURE() << "no end after " << kMicrosecondsAllowed / 1'000'000 << " virtual seconds";
  }
}

// --- The folders a soak starts from.

void StoreWeekOne(const SeasonFolder& folder) {
  ASSERT_EQ(RunSss(folder, "1992-09-06", WeekOneRunKeys()).exit_code, 0);
}

void ReviewHalfOfWeekOne(const SeasonFolder& folder) {
  StoreWeekOne(folder);
  std::vector<RealGame> games = RealSeason().Week(1);
  games.resize(games.size() / 2);
  const std::string keys = WeekTwoStartKeys() + ReviewKeys(games) + "<F10>";
  ASSERT_EQ(RunSss(folder, kWeekTwoTuesday, keys).exit_code, 0);
}

// A play-off week stored, its games not yet reviewed.
void StorePlayoffWeek(const SeasonFolder& folder) {
  SeasonFile file(folder.Path());
  file.WriteWeekStart(0.1f, 18, 0);
  for (int game = 1; game <= 4; ++game) {
    StoredGame stored;
    stored.home = static_cast<float>(game);
    stored.visitor = static_cast<float>(game + 4);
    stored.spread = -3.5f;
    stored.home_field = 3;
    stored.bet = 50;
    stored.play_code = static_cast<float>(3 * (game % 3) + 1 + game % 3);
    stored.mark = "N   ";
    file.WriteStoredGame(game, stored);
  }
  file.Commit();
}

struct SoakCase {
  const char* name;
  std::uint32_t seed;
  void (*prepare)(const SeasonFolder&);
  std::vector<std::string> dates;
};

const SoakCase kCases[] = {
    {"fresh_preseason", 1, nullptr, {"1992-06-01", "1992-09-06"}},
    {"fresh_midseason", 2, nullptr, {"1992-10-27", "1992-12-20"}},
    {"stored_week", 3, StoreWeekOne, {"1992-09-06", "1992-09-15"}},
    {"stored_week_later", 4, StoreWeekOne, {"1992-11-03", "1993-01-05"}},
    {"half_reviewed", 5, ReviewHalfOfWeekOne, {"1992-09-15", "1992-09-22"}},
    {"playoffs", 6, StorePlayoffWeek, {"1993-01-03", "1993-01-12", "1993-01-26"}},
};

void PrintTo(const SoakCase& soak, std::ostream* out) { *out << soak.name; }

class Soak : public ::testing::TestWithParam<SoakCase> {};

TEST_P(Soak, RandomKeysNeverBreakTheProgramOrTheSeasonFile) {
  const SoakCase& soak = GetParam();
  const SeasonFolder folder;
  if (soak.prepare) soak.prepare(folder);
  if (::testing::Test::HasFatalFailure()) return;
  const std::set<std::string> names = Names(folder.Path());
  std::mt19937 random(soak.seed);
  for (int run = 0; run < kRunsPerCase; ++run) {
    const std::string& date = soak.dates[static_cast<std::size_t>(run) % soak.dates.size()];
    const std::string script = RandomScript(random);
    SCOPED_TRACE("run " + std::to_string(run) + " on " + date + ": " + script);
    RunOnce(folder, date, run % 4 != 3, script);
    ExpectWholeSeasonFile(folder);
    EXPECT_EQ(Names(folder.Path()), names);
    ExpectJournalMatchesSeason(folder.Path());
    if (::testing::Test::HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(FromEachFolder, Soak, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sss::testing
