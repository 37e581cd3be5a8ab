// JOURNAL.CSV holds every settled game once: after a kill at any system call
// that changes a file, during a review's save or the storing of a week, the
// next start leaves the journal's sums equal to FOOTBALL.DAT's. A journal
// that is missing, damaged or read-only is handled at start-up.
#include "season/journal.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "season/records.h"
#include "tests/integration/journal_sums.h"
#include "tests/integration/replay.h"

namespace sss::testing {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kSettledFirst = 3;
constexpr int kCannotTrace = 127;  // the runner's child could not be traced or started  // week 1's
                                   // games settled before the kills

std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

void CopySeason(const SeasonFolder& from, const SeasonFolder& to) {
  for (const auto& entry : fs::directory_iterator(from.Path()))
    to.WriteBytes(entry.path().filename().string(), from.Bytes(entry.path().filename().string()));
}

// Week 1 stored on its Sunday; with `settled`, its first games reviewed on
// the Tuesday of week 2.
void PrepareWeekOne(const SeasonFolder& folder, std::size_t settled) {
  ASSERT_EQ(RunSss(folder, "1992-09-06", WeekOneRunKeys()).exit_code, 0);
  if (settled == 0) return;
  std::vector<RealGame> games = RealSeason().Week(1);
  games.resize(settled);
  const HeadlessResult run =
      RunSss(folder, kWeekTwoTuesday, WeekTwoStartKeys() + ReviewKeys(games) + "<F10>");
  ASSERT_EQ(run.exit_code, 0) << Screen(run);
}

// Week 1's games FOOTBALL.DAT still holds unsettled, and the keys that
// settle them all.
std::string RemainingReviewKeys(const SeasonFolder& folder) {
  const SeasonFile file(folder.Path());
  const std::vector<RealGame> week = RealSeason().Week(1);
  std::vector<RealGame> remaining;
  for (std::size_t g = 0; g < week.size(); ++g)
    if (file.ReadStoredGame(static_cast<int>(g) + 1).mark[0] == 'N') remaining.push_back(week[g]);
  if (remaining.empty()) return "";
  return ReviewKeys(remaining);
}

// Each game of week 1 once in the journal, settled or folded.
void ExpectEachGameOnce(const SeasonFolder& folder) {
  std::set<std::pair<int, int>> seen;
  for (const JournalEntry& entry : ReadJournal(folder.Path())) {
    if (entry.week != 1) continue;
    EXPECT_TRUE(seen.insert({entry.visitor, entry.home}).second)
        << "twice: " << JournalLineText(entry);
  }
}

// Runs `keys` killed at each changing system call in turn, each on a fresh
// copy of `prepared`, then starts the program again and checks the journal;
// `finish` then completes the work and checks once more.
template <typename Finish>
void KillAtEveryChange(const SeasonFolder& prepared, const std::string& date,
                       const std::string& keys, Finish finish) {
  for (int change = 1;; ++change) {
    SCOPED_TRACE("killed at change " + std::to_string(change));
    SeasonFolder folder;
    CopySeason(prepared, folder);
    HeadlessSetup setup;
    setup.keys = keys;
    setup.date = date;
    setup.kill_at_change = change;
    const HeadlessResult killed = RunHeadless(folder, setup);
    if (!killed.killed) {
      if (change == 1 && killed.exit_code == kCannotTrace) GTEST_SKIP() << "cannot trace here";
      EXPECT_GT(change, 1) << "the run changed no file";
      return;
    }
    const HeadlessResult start = RunSss(folder, kWeekTwoTuesday, WeekTwoStartKeys() + "<F10>");
    ASSERT_EQ(start.exit_code, 0) << Screen(start) << start.standard_error;
    ExpectJournalMatchesSeason(folder.Path());
    ExpectEachGameOnce(folder);
    finish(folder);
    ExpectJournalMatchesSeason(folder.Path());
    ExpectEachGameOnce(folder);
    if (::testing::Test::HasFailure()) return;
  }
}

TEST(Journal, AReviewKilledAtAnyChangeCountsEachGameOnceAfterTheNextStart) {
  SeasonFolder prepared;
  PrepareWeekOne(prepared, 0);
  std::vector<RealGame> games = RealSeason().Week(1);
  games.resize(2);
  const std::string keys = WeekTwoStartKeys() + ReviewKeys(games) + "<F10>";
  KillAtEveryChange(prepared, kWeekTwoTuesday, keys, [](const SeasonFolder& folder) {
    const std::string rest = RemainingReviewKeys(folder);
    RunSss(folder, kWeekTwoTuesday, WeekTwoStartKeys() + rest + "<F10>");
    EXPECT_EQ(ReadJournal(folder.Path()).size(), RealSeason().Week(1).size());
  });
}

TEST(Journal, StoringAWeekKilledAtAnyChangeFoldsEachGameOnce) {
  SeasonFolder prepared;
  PrepareWeekOne(prepared, kSettledFirst);
  // Yes to leaving week 1's unsettled games, asked on the way in.
  const std::string store =
      WeekTwoStartKeys() + "<F2>Y" + SelectionKeys(RealSeason().Week(2), WeekTwoPlan()) + "C";
  KillAtEveryChange(prepared, kWeekTwoTuesday, store, [&](const SeasonFolder& folder) {
    if (SeasonFile(folder.Path()).ReadSettingsCode().last_run_week != 2)
      RunSss(folder, kWeekTwoTuesday, store);
    const std::vector<JournalEntry> journal = ReadJournal(folder.Path());
    ASSERT_EQ(journal.size(), RealSeason().Week(1).size());
    for (std::size_t g = 0; g < journal.size(); ++g)
      EXPECT_EQ(journal[g].Folded(), g >= kSettledFirst) << JournalLineText(journal[g]);
  });
}

// A season from before the journal: the journal begins with the next game.
TEST(Journal, ASeasonWithoutAJournalBeginsOneWithTheNextSettledGame) {
  SeasonFolder folder;
  PrepareWeekOne(folder, kSettledFirst);
  fs::remove(folder.File(kJournalFileName));
  const std::vector<RealGame> week = RealSeason().Week(1);
  const std::string keys =
      WeekTwoStartKeys() +
      ReviewKeys({week.begin() + kSettledFirst, week.begin() + kSettledFirst + 1}) + "<F10>";
  ASSERT_EQ(RunSss(folder, kWeekTwoTuesday, keys).exit_code, 0);
  const std::vector<JournalEntry> journal = ReadJournal(folder.Path());
  ASSERT_EQ(journal.size(), 1u);
  EXPECT_EQ(journal[0].home, week[kSettledFirst].home);
  EXPECT_EQ(journal[0].home_score, week[kSettledFirst].home_score);
}

struct DamagedJournal {
  const char* name;
  std::string text;
  std::string shown;  // on row 20 after "ERROR: "
};

TEST(Journal, ADamagedJournalStopsStartUpAndIsKept) {
  const std::string header = std::string(kJournalHeader) + "\n";
  const std::string good =
      "1,1992-09-06,20,1,Houston,San Francisco,-3,3,home,home,100,10,10,20,won,won,100\n";
  const DamagedJournal cases[] = {
      {"another file", "team,rushing_for\n1,2\n", "JOURNAL.CSV: line 1: "},
      {"a week out of range", header + good + "99" + good.substr(1), "JOURNAL.CSV: line 3: "},
      {"a field missing", header + "1,1992-09-06,20\n", "JOURNAL.CSV: line 2: "},
      {"an unknown result", header + good.substr(0, good.find("won")) + "maybe,won,100\n",
       "JOURNAL.CSV: line 2: "},
  };
  for (const DamagedJournal& c : cases) {
    SCOPED_TRACE(c.name);
    SeasonFolder folder;
    folder.WriteBytes(kJournalFileName, {c.text.begin(), c.text.end()});
    const HeadlessResult run = RunSss(folder, "1992-09-06", "<Enter><Enter><Enter><Enter>");
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_TRUE(run.ScreenContains("ERROR: " + c.shown)) << Screen(run);
    EXPECT_EQ(Text(folder.Bytes(kJournalFileName)), c.text);
  }
}

TEST(Journal, AReadOnlyJournalIsFoundAtStartUp) {
  SeasonFolder folder;
  const std::string text = std::string(kJournalHeader) + "\n";
  folder.WriteBytes(kJournalFileName, {text.begin(), text.end()});
  fs::permissions(folder.File(kJournalFileName), fs::perms::owner_read);
  const HeadlessResult run = RunSss(folder, "1992-09-06", "<Enter>");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_TRUE(run.ScreenContains("Disk Is Write Protected.")) << Screen(run);
}

}  // namespace
}  // namespace sss::testing
