// A visit to a stored week that was completed before: the shell no longer
// offers it, so the review is run in-process on a headless machine.
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "platform/headless/headless.h"
#include "review/review_screen.h"
#include "screen/kit.h"
#include "season/calendar.h"
#include "season/season_state.h"
#include "tests/review/review_fixture.h"

namespace sss::testing {
namespace {

class LaterVisitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WeekSetup week;
    week.week = 5;
    week.vigorish = 0.1f;
    week.view = 1;
    week.games = {{17, 7, -3, 100, 5}, {1, 2, 3.5f, 50, 9}, {3, 4, 0, 100, 2}};
    StoreWeek(folder_, week);
    RunReview(folder_, 6,
              KeysToReview(6, 5) + Scores(20, 10) + "N" + Scores(20, 17) + "N" + Scores(10, 14));
    ASSERT_EQ(SeasonFile(folder_.Path()).ReadWeekTally().counters, "00000000");
  }

  // Runs the review of the stored week on a fresh machine until the keys
  // are used up.
  void Visit(const std::string& keys) {
    HeadlessPlatform::Options options;
    machine_ = std::make_unique<HeadlessPlatform>(options);
    StartKit(*machine_);
    MouseReset();
    machine_->LoadScript(keys);
    SeasonState season(SeasonDirectory::Resolve(folder_.Path()));
    const SeasonFile file(season.Folder);
    const SettingsCode settings = file.ReadSettingsCode();
    season.StoredVigorish = settings.vigorish;
    season.LastRunWeek = settings.last_run_week;
    season.StatsView = settings.view;
    season.CurrentWeek = 6;
    season.GamesInStoredWeek = GamesInStoredWeek(season.LastRunWeek);
    TallyStoredWeek(file, season);
    try {
      ReviewWeek(season);
    } catch (const PowerOff&) {
    }
  }

  std::string Text(int row, int column, int length) {
    std::string text;
    for (int i = 0; i < length; ++i) text += Cp437GlyphUtf8(CellAt(row, column + i).ch);
    return text;
  }

  SeasonFolder folder_;
  std::unique_ptr<HeadlessPlatform> machine_;
};

TEST_F(LaterVisitTest, ShowsAnEmptyWeekAndTheSeasonWithIt) {
  const std::vector<std::uint8_t> before = folder_.Bytes("FOOTBALL.DAT");
  Visit("");
  EXPECT_EQ(Text(17, 6, 35), "# Of Correct Bets: │  0 │ of │  0 │");
  EXPECT_EQ(Text(17, 44, 35), "SSS Correct Picks: │  0 │ of │  0 │");
  EXPECT_EQ(Text(19, 6, 28), "Player Last Week % :   0.0 %");
  EXPECT_EQ(Text(19, 44, 26), "SSS Last Week % :    0.0 %");
  EXPECT_EQ(Text(21, 6, 31), "Player Year To Date % :  66.6 %");
  EXPECT_EQ(Text(21, 44, 29), "SSS Year To Date % :  100.0 %");
  // Straight to the end of the week; nothing is written.
  EXPECT_EQ(Text(25, 52, 14), " M  Main Menu ");
  EXPECT_EQ(folder_.Bytes("FOOTBALL.DAT"), before);
}

TEST_F(LaterVisitTest, MoneyViewCountsTheFoldedWeekOnce) {
  Visit("<Tab>");
  EXPECT_EQ(Text(19, 6, 27), "P/L Last Week:      +$40.00");
  EXPECT_EQ(Text(21, 6, 21), "P/L YTD:      +$40.00");
}

}  // namespace
}  // namespace sss::testing
