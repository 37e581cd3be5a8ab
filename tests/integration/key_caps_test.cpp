// Every key cap drawn on a bottom bar answers a click on any of its cells
// exactly as its key does: the caps are found on the screen as drawn (by
// their colour), so a cap drawn away from its click area fails here.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "season/records.h"
#include "tests/analysis/analysis_fixture.h"
#include "tests/review/review_fixture.h"
#include "tests/support/headless_run.h"

namespace sss::testing {
namespace {

struct CapScreen {
  std::string name;
  std::string date;
  std::function<void(const SeasonFolder&)> prepare;
  std::string keys;         // from the start to the screen with the bar
  std::set<int> cap_attrs;  // the colours the caps are drawn in
  friend void PrintTo(const CapScreen& c, std::ostream* os) { *os << c.name; }
};

struct Cap {
  int first_column;
  int last_column;
  std::string text;
};

// The runs of cap-coloured cells on row 25.
std::vector<Cap> CapsOnBottomRow(const HeadlessResult& result, const std::set<int>& attrs) {
  std::vector<Cap> caps;
  for (int column = 1; column <= 80; ++column) {
    if (!attrs.count(result.Attr(25, column))) continue;
    if (!caps.empty() && caps.back().last_column == column - 1) {
      caps.back().last_column = column;
      caps.back().text += result.Text(25, column, 1);
    } else {
      caps.push_back({column, column, result.Text(25, column, 1)});
    }
  }
  return caps;
}

// The key a cap shows, as the key script writes it.
std::string KeyOfCap(const std::string& text) {
  std::string key;
  for (char c : text)
    if (c != ' ') key += c;
  if (key == "F10") return "<F10>";
  if (key == "Tab") return "<Tab>";
  if (key == "◄─┘") return "<Enter>";
  return key;
}

HeadlessResult RunTo(const CapScreen& screen, const std::string& more_keys) {
  SeasonFolder folder;
  if (screen.prepare) screen.prepare(folder);
  HeadlessSetup setup;
  setup.keys = screen.keys + more_keys;
  setup.date = screen.date;
  return RunHeadless(folder, setup);
}

class KeyCapTest : public ::testing::TestWithParam<CapScreen> {};

TEST_P(KeyCapTest, EveryDrawnCapAnswersAClickAsItsKey) {
  const CapScreen& screen = GetParam();
  const std::vector<Cap> caps = CapsOnBottomRow(RunTo(screen, ""), screen.cap_attrs);
  ASSERT_GE(caps.size(), 3u) << "the bar is drawn";
  for (const Cap& cap : caps) {
    const std::string key = KeyOfCap(cap.text);
    const HeadlessResult pressed = RunTo(screen, key);
    for (int column = cap.first_column; column <= cap.last_column; ++column) {
      const std::string click = "<Click 25 " + std::to_string(column) + ">";
      const HeadlessResult clicked = RunTo(screen, click);
      SCOPED_TRACE(cap.text + " clicked at column " + std::to_string(column));
      EXPECT_EQ(clicked.exit_code, pressed.exit_code);
      EXPECT_EQ(clicked.screen, pressed.screen);
      EXPECT_EQ(clicked.attrs, pressed.attrs);
    }
  }
}

void StoreOneReviewGame(const SeasonFolder& folder) {
  WeekSetup week;
  week.week = 5;
  week.games = {GameSetup{1, 15, -3, 100, 5, 'N'}, GameSetup{2, 16, 0, 0, 4, 'N'}};
  StoreWeek(folder, week);
}

const std::string kToDataMenu = "<Enter><Enter><Enter><Enter><Enter><F1>";

INSTANTIATE_TEST_SUITE_P(
    Bars, KeyCapTest,
    ::testing::Values(
        CapScreen{"analysis",
                  SundayOfWeek(1),
                  nullptr,
                  KeysToGameSelection(1) + ScheduledGame('A') + SpreadAndHomeField("-3", ""),
                  {0x70}},
        CapScreen{
            "week_end",
            SundayOfWeek(21),
            nullptr,
            KeysToGameSelection(21) + PlayoffGame('A', 'B') + SpreadAndHomeField("-3", "") + "N",
            {0x70, 0xF0}},
        CapScreen{"review",
                  SundayOfWeek(6),
                  StoreOneReviewGame,
                  KeysToReview(6, 5) + Scores(20, 10),
                  {0x70, 0xF0}},
        CapScreen{"spread_chart", SundayOfWeek(1), nullptr, kToDataMenu + "<F2><Enter>", {0xF0}},
        CapScreen{
            "team_schedules", SundayOfWeek(1), nullptr, kToDataMenu + "<F3><Enter>A", {0xF0}}),
    [](const ::testing::TestParamInfo<CapScreen>& info) { return info.param.name; });

}  // namespace
}  // namespace sss::testing
