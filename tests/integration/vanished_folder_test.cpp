// The season folder taken away while sss runs, and sss started from a
// current folder that is gone: a read or a save that fails goes to the
// try-again box with its reason, and what was typed waits for the folder to
// come back.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/headless.h"
#include "season/records.h"
#include "shell/program.h"
#include "tests/support/headless_run.h"

namespace sss::testing {
namespace {

namespace fs = std::filesystem;

const std::string kToDataEntry = "<Enter><Enter><Enter><Enter><Enter><F1><F1><Enter>";
const std::string kTypedFigures = "120<Enter>300<Enter>0<Enter>0<Enter>21<Enter>7<Enter>";
const std::string kQuestion = "Is All Of The Above Data Correct ?";
const std::string kTryAgain = " R  Try Again";
const std::string kReason = "ERROR: FOOTBALL.DAT: No such file or directory";

// The headless machine that, before it hands out a key, does what is due
// once each cue is on the screen, in order.
class MachineWithCues : public HeadlessPlatform {
 public:
  using Cue = std::pair<std::string, std::function<void()>>;
  explicit MachineWithCues(std::vector<Cue> cues)
      : HeadlessPlatform(OnTheDate()), cues_(std::move(cues)) {}

  std::string ReadKey() override {
    if (next_ < cues_.size() && ScreenText().find(cues_[next_].first) != std::string::npos) {
      cues_[next_].second();
      seen_.push_back(ScreenText());
      ++next_;
    }
    return HeadlessPlatform::ReadKey();
  }
  // The screen as each cue was met.
  const std::vector<std::string>& Seen() const { return seen_; }

 private:
  static Options OnTheDate() {
    Options options;
    options.clock.year = 1992, options.clock.month = 9, options.clock.day = 8;
    return options;
  }
  std::vector<Cue> cues_;
  std::size_t next_ = 0;
  std::vector<std::string> seen_;
};

class VanishedFolderTest : public ::testing::Test {
 protected:
  void TakeAway() { fs::rename(folder_.Path(), away_); }
  void BringBack() { fs::rename(away_, folder_.Path()); }

  // The run on the folder's season; the script's end switches it off.
  void Run(MachineWithCues& machine, const std::string& keys) {
    machine.LoadScript(keys);
    try {
      RunProgram(machine, SeasonDirectory::Resolve(folder_.Path()));
    } catch (const PowerOff&) {
    }
  }

  float StoredRushing(TeamIndex team) const {
    return SeasonFile(folder_.Path()).ReadTeamRecord(team).RushingYardsFor;
  }

  SeasonFolder folder_;
  fs::path away_ = folder_.Path().string() + ".away";
};

TEST_F(VanishedFolderTest, ASaveIntoTheVanishedFolderWaitsInTheTryAgainBox) {
  const float before = StoredRushing(1);
  MachineWithCues machine({{kQuestion, [&] { TakeAway(); }}, {kTryAgain, [&] { BringBack(); }}});
  Run(machine, kToDataEntry + "A" + kTypedFigures + "<Enter>R");
  ASSERT_EQ(machine.Seen().size(), 2u);
  EXPECT_NE(machine.Seen()[1].find(kReason), std::string::npos) << machine.Seen()[1];
  EXPECT_EQ(StoredRushing(1), before + 120) << "the typed figures land once the folder is back";
}

TEST_F(VanishedFolderTest, ATeamPickedFromTheVanishedFolderWaitsInTheTryAgainBox) {
  MachineWithCues machine({{"Press The Corresponding Key To Choose A Team", [&] { TakeAway(); }},
                           {kTryAgain, [&] { BringBack(); }}});
  Run(machine, kToDataEntry + "BR");
  ASSERT_EQ(machine.Seen().size(), 2u);
  EXPECT_NE(machine.Seen()[1].find(kReason), std::string::npos) << machine.Seen()[1];
  EXPECT_NE(machine.ScreenText().find("Chicago"), std::string::npos) << machine.ScreenText();
}

TEST(StartFolderGone, AnAbsoluteSeasonFolderIsPlayedFromAVanishedCurrentFolder) {
  SeasonFolder folder;
  HeadlessSetup setup;
  setup.keys = "<Enter><Enter><Enter><Enter><Enter><F10>";
  setup.extra_options = {"--dir", folder.Path().string()};
  setup.launcher = {"/bin/sh", "-c", "mkdir gone && cd gone && rmdir ../gone && exec \"$@\"", "sh"};
  const HeadlessResult run = RunHeadless(folder, setup);
  EXPECT_EQ(run.exit_code, 0) << run.standard_error;
  EXPECT_EQ(run.standard_error, "");
}

// A printer file named from a folder already gone cannot be made: one line
// naming it, as for any printer file that cannot be written.
TEST(StartFolderGone, APrinterFileNamedFromTheVanishedFolderIsRefusedInOneLine) {
  SeasonFolder folder;
  HeadlessSetup setup;
  setup.keys = "<F10>";
  setup.extra_options = {"--dir", folder.Path().string(), "--printer", "out.txt"};
  setup.launcher = {"/bin/sh", "-c", "mkdir gone && cd gone && rmdir ../gone && exec \"$@\"", "sh"};
  const HeadlessResult run = RunHeadless(folder, setup);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.standard_error, "sss: cannot write --printer out.txt: No such file or directory\n");
}

}  // namespace
}  // namespace sss::testing
