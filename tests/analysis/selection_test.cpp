// Choosing the week's games, the two questions asked for each, and the week
// stored at the end.
#include <gtest/gtest.h>

#include "season/number_form.h"
#include "tests/analysis/analysis_fixture.h"

namespace sss::testing {
namespace {

// Week 2, game A: the LA Raiders at Cincinnati.
constexpr int kWeek = 2;
const std::string kToSpread = KeysToGameSelection(kWeek) + ScheduledGame('A');

TEST(SpreadQuestion, RefusesWhatIsNotAWholeOrHalfPointUpTo21AndAHalf) {
  SeasonFolder folder;
  const int baseline = ErrorSounds(RunWeek(folder, kWeek, kToSpread));
  for (const char* spread : {"22", "-22", "3.25", "7.3"}) {
    SCOPED_TRACE(spread);
    const HeadlessResult result = RunWeek(folder, kWeek, kToSpread + spread + "<Enter>");
    EXPECT_EQ(ErrorSounds(result), baseline + 1);
    // Asked again: the entry blanked, nothing to verify.
    ExpectText(result, {8, 15, "What Is The Spread For CINCINNATI?       "});
    ExpectText(result, {14, 28, std::string(24, ' ')});
  }
}

TEST(SpreadQuestion, VerifiesTheAcceptedValueWithItsSignApart) {
  SeasonFolder folder;
  const struct {
    const char* spread;
    Cell verify;
  } cases[] = {
      {"21.5", {16, 33, " CINCINNATI + 21.5 "}}, {"-21.5", {16, 33, " CINCINNATI - 21.5 "}},
      {"3.50", {16, 33, " CINCINNATI + 3.5 "}},  {".5", {16, 33, " CINCINNATI + .5 "}},
      {"-3", {16, 33, " CINCINNATI - 3 "}},      {"", {16, 35, " Pick 'Em "}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spread);
    const HeadlessResult result = RunWeek(folder, kWeek, kToSpread + c.spread + "<Enter>");
    ExpectText(result, {14, 28, "Verify The Spread, Is It"});
    ExpectText(result, c.verify);
    EXPECT_EQ(result.Attr(c.verify.row, c.verify.column), 0x70);
  }
}

TEST(SpreadQuestion, StoredReminderLeavesItsColourUntilTheEntrySetsOne) {
  SeasonFolder folder;
  StoreWeek(folder, kWeek, {{9, 18, -3, 3, 0, 4}});  // the LA Raiders at Cincinnati
  const std::string to_spread = KeysToStoredWeek(kWeek);
  // Without a mouse no keypad sets light grey on black: an empty entry leaves
  // the reminder's black on light grey for the verification line.
  EXPECT_EQ(RunWeek(folder, kWeek, to_spread + "<Enter>", false).Attr(14, 28), 0x70);
  EXPECT_EQ(RunWeek(folder, kWeek, to_spread + "3<Enter>", false).Attr(14, 28), 0x07);
  EXPECT_EQ(RunWeek(folder, kWeek, to_spread + "<Enter>", true).Attr(14, 28), 0x07);
}

TEST(SpreadQuestion, NoAsksAgainOnACleanArea) {
  SeasonFolder folder;
  const HeadlessResult result = RunWeek(folder, kWeek, kToSpread + "-3<Enter><Down><Enter>");
  ExpectText(result, {8, 15, "What Is The Spread For CINCINNATI?  "});
  ExpectText(result, {16, 33, std::string(20, ' ')});
}

TEST(HomeFieldQuestion, DefaultsAndTheLimit) {
  SeasonFolder folder;
  const std::string to_question = kToSpread + "-3<Enter><Enter>";
  const struct {
    const char* entry;
    const char* confirmation;
  } cases[] = {{"", "Home Field Advantage =  3  ?"},
               {"0", "Home Field Advantage =  0  ?"},
               {"10", "Home Field Advantage =  10  ?"},
               {"7", "Home Field Advantage =  7  ?"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    const HeadlessResult result = RunWeek(folder, kWeek, to_question + c.entry + "<Enter>");
    ExpectText(result, {10, 20, c.confirmation});
    ExpectText(result, {6, 10, "How Many Points As A Home Field Advantage ? [◄─┘ = 3]"});
    ExpectText(result, {22, 69, " - 3 "});
    EXPECT_NE(result.Attr(22, 74), 112);  // the box ends after one blank
  }
  const HeadlessResult empty = RunWeek(folder, kWeek, to_question + "<Enter>");
  ExpectText(empty, {6, 65, "3"});
}

TEST(HomeFieldQuestion, ElevenIsRefusedAndAskedAgain) {
  SeasonFolder folder;
  const std::string to_question = kToSpread + "-3<Enter><Enter>";
  const int baseline = ErrorSounds(RunWeek(folder, kWeek, to_question));
  const HeadlessResult result = RunWeek(folder, kWeek, to_question + "11<Enter>");
  EXPECT_EQ(ErrorSounds(result), baseline + 1);
  ExpectText(result, {10, 20, std::string(30, ' ')});
  ExpectText(result, {6, 65, "  "});
}

TEST(HomeFieldQuestion, HomeUnderdogShowsItsPlusLine) {
  SeasonFolder folder;
  const HeadlessResult result = RunWeek(folder, kWeek, kToSpread + "3.5<Enter><Enter>");
  ExpectText(result, {22, 69, " + 3.5 "});
  EXPECT_EQ(result.Attr(22, 75), 112);
  EXPECT_NE(result.Attr(22, 76), 112);
  const HeadlessResult pick = RunWeek(folder, kWeek, kToSpread + "<Enter><Enter>");
  ExpectText(pick, {22, 69, " Pick "});
}

// Every game of week 4 at a pick 'em line with the usual advantage: the
// empty statistics then favour each home team by the 3 points.
std::string WholeWeekFour() {
  std::string keys = KeysToGameSelection(4);
  for (char game = 'A'; game <= 'K'; ++game)
    keys += ScheduledGame(game) + SpreadAndHomeField("", "") + "N";
  return keys;
}

TEST(StoredWeek, ElevenGamesStoreFourteenRecords) {
  SeasonFolder folder;
  const HeadlessResult result = RunWeek(folder, 4, WholeWeekFour());
  ExpectText(result, {2, 25, "That's The Last Game ... "});
  ExpectText(result, {4, 18, "There Are  11  Plays For Week # 4 .  They Are:"});
  const ScheduleFile schedule(folder.Path());
  for (int g = 1; g <= 14; ++g) {
    SCOPED_TRACE(g);
    const StoredGame stored = ReadStored(folder, g);
    EXPECT_EQ(stored.mark, "N   ");
    if (g <= 11) {
      const ScheduleGame scheduled = schedule.ReadScheduleGame(42 + g);
      EXPECT_EQ(stored.home, scheduled.home);
      EXPECT_EQ(stored.visitor, scheduled.visitor);
      EXPECT_EQ(stored.play_code, 4);
      EXPECT_EQ(stored.home_field, 3);
    } else {
      EXPECT_EQ(stored.home, 0);
      EXPECT_EQ(stored.visitor, 0);
      EXPECT_EQ(stored.play_code, 0);
    }
    EXPECT_EQ(stored.spread, 0);
    EXPECT_EQ(stored.bet, 0);
  }
  const SettingsCode settings = SeasonFile(folder.Path()).ReadSettingsCode();
  EXPECT_EQ(settings.last_run_week, 4);
  // The home team's field A: its MBF value and four blanks.
  const std::vector<std::uint8_t> bytes = folder.Bytes("FOOTBALL.DAT");
  EXPECT_EQ(std::string(bytes.begin() + 30 * 32 + 4, bytes.begin() + 30 * 32 + 8), "    ");
}

TEST(StoredWeek, PlaysListShowsEachRecommendedSide) {
  SeasonFolder folder;
  const HeadlessResult result = RunWeek(folder, 4, WholeWeekFour());
  // Week 4 starts with Atlanta at Chicago and ends with the Monday game.
  ExpectText(result, {6, 20, "CHICAGO        Pick 'em  vs. Atlanta"});
  ExpectText(result, {16, 20, "KANSAS CITY    Pick 'em  vs. LA Rdrs"});
  ExpectText(result, {18, 1, std::string(55, ' ') + "GOOD LUCK!!"});
  ExpectText(result, {19, 10, std::string(60, '*')});
  ExpectText(result, {25, 19, " V  View Bets    P  Print Screen   C  Continue  F10 Quit "});
  EXPECT_EQ(result.Attr(25, 19), 0xF0);
}

// Week 20: four teams left, two games.
constexpr int kPlayoffWeek = 20;

TEST(PlayoffWeek, TwoGamesThenTheWeekIsStored) {
  SeasonFolder folder;
  const std::vector<std::uint8_t> before = folder.Bytes("FOOTBALL.DAT");
  // Buffalo (X) at Miami (M), then Dallas (Q) at San Francisco (A).
  const std::string keys = KeysToGameSelection(kPlayoffWeek) + PlayoffGame('X', 'M') +
                           SpreadAndHomeField("-2", "") + "N" + PlayoffGame('Q', 'A') +
                           SpreadAndHomeField("-4", "") + "N";
  const HeadlessResult result = RunWeek(folder, kPlayoffWeek, keys);
  ExpectText(result, {2, 25, "That's The Last Game ... "});
  const StoredGame first = ReadStored(folder, 1);
  EXPECT_EQ(first.home, 13);
  EXPECT_EQ(first.visitor, 24);
  EXPECT_EQ(first.spread, -2);
  const StoredGame second = ReadStored(folder, 2);
  EXPECT_EQ(second.home, 1);
  EXPECT_EQ(second.visitor, 17);
  EXPECT_EQ(second.mark, "N   ");
  // Only the week's two records are written, then record 30.
  const std::vector<std::uint8_t> after = folder.Bytes("FOOTBALL.DAT");
  EXPECT_TRUE(std::equal(before.begin() + 32 * 32, before.end(), after.begin() + 32 * 32));
  EXPECT_EQ(SeasonFile(folder.Path()).ReadSettingsCode().last_run_week, kPlayoffWeek);
}

// The play-offs are entered with the regular season's final statistics:
// each team's 16 games, whatever the week.
TEST(PlayoffWeek, WeeksPlayedAreTheRegularSeasons) {
  SeasonFolder folder;
  const HeadlessResult result = RunWeek(
      folder, kPlayoffWeek,
      KeysToGameSelection(kPlayoffWeek) + PlayoffGame('X', 'M') + SpreadAndHomeField("-2", ""));
  ExpectText(result, {7, 70, "   16 "});
  ExpectText(result, {8, 70, "   16 "});
}

TEST(PlayoffWeek, TeamsNamedInTheirBoxesAndGivenBackOnNo) {
  SeasonFolder folder;
  const std::string to_game = KeysToGameSelection(kPlayoffWeek);
  const HeadlessResult named = RunWeek(folder, kPlayoffWeek, to_game + "XM");
  ExpectText(named, {22, 22 - 3, "Buffalo"});
  ExpectText(named, {22, 57 - 2, "MIAMI"});
  EXPECT_EQ(named.Attr(22, 19), 0x70);
  ExpectText(named, {19, 37, "  YES "});

  const int baseline = ErrorSounds(RunWeek(folder, kPlayoffWeek, to_game));
  // No gives both teams back; once a game is confirmed its teams are taken.
  const HeadlessResult again = RunWeek(folder, kPlayoffWeek, to_game + "XM<Down><Enter>XM<Enter>");
  EXPECT_EQ(ErrorSounds(again), baseline);
  ExpectText(again, {8, 15, "What Is The Spread For MIAMI? "});
  const HeadlessResult taken = RunWeek(
      folder, kPlayoffWeek, to_game + PlayoffGame('X', 'M') + SpreadAndHomeField("", "") + "NX");
  EXPECT_EQ(ErrorSounds(taken), baseline + 1);
  ExpectText(taken, {2, 19, " * * * *       GAME # 2        * * * * "});
}

// Statistics entry in week 20 for Buffalo (X), Miami (M), Dallas (Q) and San
// Francisco (A), each with empty weekly figures, then on to game selection.
std::string KeysThroughPlayoffEntry() {
  std::string keys = KeysToMainMenu(kPlayoffWeek) + "<F1><F1><Enter><Enter>";
  for (char team : {'X', 'M', 'Q', 'A'})
    keys += std::string(1, team) + "<Enter><Enter><Enter><Enter><Enter><Enter><Enter>";
  return keys + "<Enter>";
}

TEST(PlayoffWeek, AfterStatisticsEntryOnlyTheTeamsEnteredAreOffered) {
  SeasonFolder folder;
  const std::string to_game = KeysThroughPlayoffEntry();
  const HeadlessResult grid = RunWeek(folder, kPlayoffWeek, to_game);
  EXPECT_EQ(grid.Attr(4, 10), 0x03);  // San Francisco
  EXPECT_EQ(grid.Attr(4, 28), 0x00);  // Chicago
  const int baseline = ErrorSounds(grid);
  // Chicago's letter is refused and its label reports nothing; Buffalo at
  // Miami is taken.
  const HeadlessResult refused = RunWeek(folder, kPlayoffWeek, to_game + "B<Click 4 25>");
  EXPECT_EQ(ErrorSounds(refused), baseline + 1);
  ExpectText(refused, {22, 15, std::string(15, ' ')});
  const HeadlessResult taken = RunWeek(folder, kPlayoffWeek, to_game + PlayoffGame('X', 'M'));
  ExpectText(taken, {8, 15, "What Is The Spread For MIAMI? "});
}

TEST(GameSelection, EscapeAtTheIntroductionReturnsToTheMainMenu) {
  SeasonFolder folder;
  const HeadlessResult result = RunWeek(folder, kWeek, KeysToMainMenu(kWeek) + "<F2><Esc>");
  EXPECT_TRUE(result.ScreenContains(" Game Selection Section  "));
  EXPECT_TRUE(result.ScreenContains("      Data Section       "));
}

TEST(GameSelection, QuitAnywhereLeavesTheSeasonFileAsItWas) {
  const std::string game = ScheduledGame('A');
  const std::string analysed = game + SpreadAndHomeField("-3", "");
  const char* const tails[] = {
      "<F10>",                                  // the picker
      "A<F10>",                                 // the game's confirmation
      "A<Enter>-3<F10>",                        // the spread
      "A<Enter>-3<Enter><F10>",                 // its confirmation
      "A<Enter>-3<Enter><Enter>4<F10>",         // the advantage
      "A<Enter>-3<Enter><Enter>4<Enter><F10>",  // its confirmation
  };
  SeasonFolder folder;
  const std::vector<std::uint8_t> before = folder.Bytes("FOOTBALL.DAT");
  std::vector<std::string> scripts = {KeysToMainMenu(kWeek) + "<F2><F10>"};
  for (const char* tail : tails) scripts.push_back(KeysToGameSelection(kWeek) + tail);
  for (const char* tail : {"<F10>", "B<F10>", "B1<F10>", "B15<F10>", "B2 5<Enter>N<F10>", "R<F10>",
                           "H<F10><F10>", "NB<Enter><Enter><F10>"}) {
    scripts.push_back(KeysToGameSelection(kWeek) + analysed + tail);
  }
  for (const std::string& script : scripts) {
    SCOPED_TRACE(script);
    const HeadlessResult result = RunWeek(folder, kWeek, script);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(folder.Bytes("FOOTBALL.DAT"), before);
  }
}

}  // namespace
}  // namespace sss::testing
