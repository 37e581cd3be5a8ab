// The shell's dialogs in-process on the headless machine: the section
// introduction, the warning box and the start-up answers that only later
// sections see.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/headless/headless.h"
#include "screen/intro.h"
#include "screen/kit.h"
#include "season/season_state.h"
#include "shell/program.h"
#include "shell/startup.h"
#include "tests/support/headless_run.h"

namespace sss {
namespace {

// Calls the dialogs directly, feeds them a scripted string of keys and clicks, and then inspects
// what is left on the machine: screen cells, attributes, notes, the sound log and the clock. Each
// run of a dialog begins with Start, since the script is part of the machine and has to be loaded
// before the dialog reads input. Screen checks go through the kit to the machine started last, so
// they must come before the next Start. The last test uses the same setup to run the whole
// program.
class DialogTest : public ::testing::Test {
 protected:
  // A fresh machine for each run of a dialog.
  HeadlessPlatform& Start(const std::string& script) {
    // Assigning here destroys the previous machine, so a reference returned by an earlier Start
    // must not be used after this call.
    platform_ = std::make_unique<HeadlessPlatform>(HeadlessPlatform::Options{});
    platform_->LoadScript(script);
    StartKit(*platform_);
    MouseReset();
    return *platform_;
  }

  std::unique_ptr<HeadlessPlatform> platform_;
};

// `length` cells from (row, column) as text.
std::string Cells(int row, int column, int length) {
  // Collects one code page 437 byte per cell and converts the row at the end, so `length` counts
  // cells, not the bytes of the returned text: "◄─┘" is three cells.
  std::string bytes;
  for (int c = column; c < column + length; ++c) bytes += static_cast<char>(CellAt(row, c).ch);
  return FromCp437(bytes);
}

TEST_F(DialogTest, WarningOneNamesBothWeeks) {
  Start("<Enter>");
  EXPECT_EQ(ShowWarningBox(1, 5, 7), IntroAnswer::Continue);
  EXPECT_EQ(Cells(9, 21, 34), "WARNING: You Will Review Week # 5.");
  EXPECT_EQ(Cells(11, 30, 17), "This Is Week # 7.");
  // Column 21 is the W of WARNING and column 30 the Y of You. The two attributes differ only in
  // the high bit, 0x80, so only the first word carries it.
  EXPECT_EQ(CellAt(9, 21).attr, 0x9F);
  EXPECT_EQ(CellAt(9, 30).attr, 0x1F);
  EXPECT_EQ(Cells(13, 22, 34), "◄─┘ = Continue    Esc = Main Menu ");
  EXPECT_EQ(CellAt(15, 40).attr, 8);  // see-through shadow
  const auto& notes = platform_->Notes();
  // An assertion that stops the test, because the lines below index both notes.
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].hertz, 400);
  EXPECT_EQ(notes[0].ticks, 5);
  EXPECT_EQ(notes[1].hertz, 100);
}

TEST_F(DialogTest, WarningAnswersEscAndQuitAndRefusesOtherKeys) {
  // The x must be refused with a sound and leave the box open, so that Esc is what answers it; the
  // sound log is searched for that refusal.
  Start("x<Esc>");
  EXPECT_EQ(ShowWarningBox(2, 0, 0), IntroAnswer::Back);
  EXPECT_EQ(Cells(10, 23, 31), "FINAL STATISTICS For JUST The 8");
  EXPECT_NE(platform_->SoundLog().find("659 1"), std::string::npos);

  // F10 leaves by exception rather than by a return value, and the box is still on the screen
  // afterwards.
  Start("<F10>");
  EXPECT_THROW(ShowWarningBox(3, 0, 0), ProgramEnd);
  EXPECT_EQ(Cells(11, 34, 23), "(See Manual - Page 7)  ");
}

TEST_F(DialogTest, IntroductionWaitsForEnterOrTheButton) {
  // Row 21, column 50 lies inside the button, which covers columns 49 to 60.
  Start("<Click 21 50>");
  EXPECT_EQ(ShowSectionIntro("       The Week In Review       ", "one", "two", "three"),
            IntroAnswer::Continue);
  EXPECT_EQ(Cells(7, 23, 32), "       The Week In Review       ");
  EXPECT_EQ(Cells(21, 49, 12), " Press  ◄─┘ ");
  EXPECT_EQ(CellAt(11, 17).attr, 71);
  EXPECT_EQ(CellAt(21, 50).attr, 71);  // flashed and back
}

TEST_F(DialogTest, IntroductionRightButtonIsEsc) {
  Start("<RClick 12 30>");
  EXPECT_EQ(ShowSectionIntro("         Team Schedules         ", "a", "b", "c"), IntroAnswer::Back);
}

TEST_F(DialogTest, SectionMenuRightButtonOnABoxFlashesItFirst) {
  // Returns the ticks one run takes until the menu gives up with no choice. Subtracting two such
  // runs cancels their common cost, leaving the 5 ticks of the flash.
  const auto ticks_to_esc = [this](const std::string& script) {
    HeadlessPlatform& machine = Start(script);
    const std::uint32_t before = machine.Ticks();
    EXPECT_EQ(ShowSectionMenu("t", "a", "b", "c"), std::nullopt) << script;
    EXPECT_EQ(CellAt(9, 22).attr, 23) << script;
    return machine.Ticks() - before;
  };
  EXPECT_EQ(ticks_to_esc("<RClick 9 22>") - ticks_to_esc("<RClick 12 40>"), 5u);
}

TEST_F(DialogTest, DataEntryIntroductionReturnsAtOnce) {
  // With an empty script there is no Enter to read, so Continue can only mean that the dialog did
  // not wait; the blank button cells confirm it.
  Start("");
  EXPECT_EQ(ShowSectionIntro("       Data Entry Section       ",
                             "       Select Data Type To Be Entered       ", std::string(44, ' '),
                             std::string(44, ' ')),
            IntroAnswer::Continue);
  EXPECT_EQ(Cells(21, 49, 12), std::string(12, ' '));
}

struct VigorishCase {
  int week;
  int stored_week;
  float stored;
  std::string keys;
  float chosen;
  float stored_after;
};

TEST_F(DialogTest, VigorishWeekOneRule) {
  // Tab switches away from the stored rate: 0.1 becomes 0, and 0 becomes 0.1. The stored rate is
  // cleared only in the first row, where week 1 is entered, the last run was another week and 0 is
  // chosen.
  for (const VigorishCase& c : {
           VigorishCase{1, 17, 0.1f, "<Tab><Enter>", 0.0f, 0.0f},  // 0% in week 1 clears it
           VigorishCase{1, 17, 0.1f, "<Enter>", 0.1f, 0.1f},       // 10% keeps it
           VigorishCase{1, 1, 0.1f, "<Tab><Enter>", 0.0f, 0.1f},   // week 1 stored: its own
           VigorishCase{2, 1, 0.1f, "<Tab><Enter>", 0.0f, 0.1f},   // later weeks keep it
           VigorishCase{2, 1, 0.0f, "<Tab><Enter>", 0.1f, 0.0f},
       }) {
    Start(c.keys);
    SeasonState season(SeasonDirectory::Resolve(::testing::TempDir()));
    season.CurrentWeek = static_cast<std::int16_t>(c.week);
    season.LastRunWeek = static_cast<std::int16_t>(c.stored_week);
    season.StoredVigorish = c.stored;
    EnterVigorish(season);
    EXPECT_EQ(season.ChosenVigorish, c.chosen) << c.week << " " << c.keys;
    EXPECT_EQ(season.StoredVigorish, c.stored_after) << c.week << " " << c.keys;
  }
}

TEST_F(DialogTest, PreviousYearEnterAtOnce) {
  // Enter accepts the preset answer, which changes between weeks 4 and 5: yes gives 30 games, no
  // gives 0.
  for (const auto& [week, included] : {std::pair{4, 1}, std::pair{5, 0}}) {
    Start("<Enter>");
    SeasonState season(SeasonDirectory::Resolve(::testing::TempDir()));
    season.CurrentWeek = static_cast<std::int16_t>(week);
    AskPreviousYear(season);
    EXPECT_EQ(season.IncludePreviousYear, included) << week;
    EXPECT_EQ(season.PreviousYearGames, included * 30) << week;
  }
}

TEST_F(DialogTest, QuitPathHidesThePointerAndParksTheCursor) {
  const testing::SeasonFolder folder;
  const SeasonDirectory season = SeasonDirectory::Resolve(folder.Path());
  // Switched off at the main menu, the pointer is still up.
  HeadlessPlatform& at_menu = Start("<Enter><Enter><Enter><Enter><Enter>");
  // Five Enters reach the main menu and the script then runs out, which surfaces as PowerOff
  // instead of a normal return.
  EXPECT_THROW(RunProgram(at_menu, season), PowerOff);
  EXPECT_TRUE(at_menu.PointerShown());

  HeadlessPlatform& machine = Start("<Enter><Enter><Enter><Enter><Enter><F10>");
  const int exit_code = RunProgram(machine, season);
  EXPECT_EQ(exit_code, 0);
  EXPECT_FALSE(machine.PointerShown());
  EXPECT_EQ(machine.Cursor().row, 24);
  EXPECT_EQ(machine.Cursor().column, 1);
  EXPECT_EQ(ConsoleAttr().Code(), 7);
  EXPECT_EQ(Cells(4, 31, 25), "      Data Section       ");  // the last picture stays
}

}  // namespace
}  // namespace sss
