// Start-up end to end: the title, the checks that stop the program, the
// vigorish and the previous-year question.
#include "shell/startup.h"

#include <unistd.h>

#include <cctype>
#include <filesystem>

#include "platform/headless/headless.h"
#include "screen/kit_state.h"
#include "screen/primitives.h"
#include "season/season_lock.h"
#include "tests/shell/shell_fixture.h"

namespace sss::testing {
namespace {

// In a text-mode attribute the low four bits are the foreground, the next three the background and
// the top bit is blink. So 0x9F is blinking bright white (F) on blue (1), and 0x17 is steady grey
// (7) on the same blue.
constexpr int kBlinkWhiteOnBlue = 0x9F;
constexpr int kGreyOnBlue = 0x17;
constexpr const char* kSetpriv = "/usr/bin/setpriv";

// `removed` lists what is deleted before the run, `named` the single file the message must give.
// With several gone, the two together pin down the order in which the program looks for its files.
struct MissingFileCase {
  std::vector<std::string> removed;
  std::string named;
};

class MissingFileTest : public ::testing::TestWithParam<MissingFileCase> {};

TEST_P(MissingFileTest, NamesTheFirstMissingFileAndStops) {
  SeasonFolder folder;
  for (const std::string& name : GetParam().removed) std::filesystem::remove(folder.File(name));
  // Named by --dir: a folder without any season file is no cue for the default one.
  HeadlessSetup setup;
  setup.keys = "<Enter>";
  setup.extra_options = {"--dir", folder.Path().string()};
  const HeadlessResult result = RunHeadless(folder, setup);
  EXPECT_EQ(result.exit_code, 1);
  const std::string message = "ERROR: File `" + GetParam().named + "' Is Not Found.";
  // The message is plain ASCII, so its byte count equals the number of characters that Text
  // counts.
  EXPECT_EQ(result.Text(20, 38, static_cast<int>(message.size())), message);
  EXPECT_EQ(result.Attr(20, 38), kBlinkWhiteOnBlue);
  // "ERROR:" fills columns 38 to 43, so column 44 is the first cell after the blinking word and
  // must already be back in the steady colour.
  EXPECT_EQ(result.Attr(20, 44), kGreyOnBlue);
  EXPECT_NE(result.standard_error.find("sss-data init"), std::string::npos);
  // The title stays behind the message.
  EXPECT_EQ(result.Text(3, 26, 31), "  Sunday Spread Sage  ■  1992  ");
  EXPECT_EQ(result.Attr(3, 26), 71);
  EXPECT_EQ(result.Text(18, 13, 15), "SUPER BOWL XXVI");
  EXPECT_EQ(result.Text(21, 9, 24), "Washington Redskins   37");
  EXPECT_EQ(result.Attr(25, 80), 48);
  EXPECT_TRUE(result.ScreenContains("F10 quits"));
}

// Each case removes one file fewer from the front of the search order: with all three gone
// FOOTBALL.DAT is named, then SCHEDULE.92, and 1991STAT.DAT when it alone is missing.
INSTANTIATE_TEST_SUITE_P(
    DataFiles, MissingFileTest,
    ::testing::Values(MissingFileCase{{"FOOTBALL.DAT", "SCHEDULE.92", "1991STAT.DAT"},
                                      "FOOTBALL.DAT"},
                      MissingFileCase{{"SCHEDULE.92", "1991STAT.DAT"}, "SCHEDULE.92"},
                      MissingFileCase{{"1991STAT.DAT"}, "1991STAT.DAT"}));

TEST(StartUpTest, UnwritableFolderStopsWithTheDiskMessage) {
  SeasonFolder folder;
  const DataFiles before = ReadDataFiles(folder);
  HeadlessSetup setup;
  setup.keys = "<Enter>";
  // The superuser writes into read-only folders unless it gives up the
  // capabilities that let it.
  if (geteuid() == 0) {
    // The skip returns from the test here, before the folder is made read-only, so there is
    // nothing to restore.
    if (!std::filesystem::exists(kSetpriv)) GTEST_SKIP() << kSetpriv << " is not installed";
    // Dropping the capabilities from the bounding set keeps a root process from regaining them at
    // exec, so sss meets the folder's permission bits as an ordinary user would. The "--" ends
    // setpriv's own options; the sss command line follows it.
    setup.launcher = {kSetpriv, "--bounding-set=-dac_override,-dac_read_search,-fowner", "--"};
  }
  // Read and execute stay on so that the data files can still be found and opened; creating or
  // removing a name in the folder is what fails.
  std::filesystem::permissions(
      folder.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const HeadlessResult result = RunHeadless(folder, setup);
  // Write permission has to come back before the folder object goes, since its destructor could
  // not delete the files otherwise. It is restored ahead of the checks, so a failed check changes
  // nothing here.
  std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all);
  EXPECT_EQ(result.exit_code, 1) << result.standard_error;
  EXPECT_EQ(result.Text(20, 38, 34), " ERROR:   Disk Is Write Protected.");
  // This message starts with a space at column 38, so its first blinking letter is at column 39,
  // not 38 as for a missing file.
  EXPECT_EQ(result.Attr(20, 39), kBlinkWhiteOnBlue);
  EXPECT_EQ(result.Text(22, 51, 18), "Please Correct... ");
  EXPECT_EQ(ReadDataFiles(folder), before);
}

// A user's own file of the probe's name survives the disk check byte for
// byte, and so does the file a link of that name points to.
TEST(StartUpTest, DiskCheckLeavesFilesOfTheProbeNameAlone) {
  SeasonFolder folder;
  // The zero and 0xFF bytes would show up any handling of the content as text or as a C string.
  const std::vector<std::uint8_t> own = {'m', 'i', 'n', 'e', 0, 0xFF};
  folder.WriteBytes("LIKE-WOW.MAN", own);
  EXPECT_EQ(RunSss(folder, kToVigorish).exit_code, 0);
  EXPECT_EQ(folder.Bytes("LIKE-WOW.MAN"), own);

  std::filesystem::rename(folder.File("LIKE-WOW.MAN"), folder.File("linked"));
  // The link's target is relative and so resolves inside the season folder. The user's bytes now
  // sit in "linked", where a write through the link would be seen.
  std::filesystem::create_symlink("linked", folder.File("LIKE-WOW.MAN"));
  EXPECT_EQ(RunSss(folder, kToVigorish).exit_code, 0);
  EXPECT_TRUE(std::filesystem::is_symlink(folder.File("LIKE-WOW.MAN")));
  EXPECT_EQ(folder.Bytes("linked"), own);
}

// Start-up clears what its own saves and probes left when killed part-way,
// and nothing of the user's, even of a like name.
TEST(StartUpTest, OnlyTheProgramsOwnLeftoversAreCleared) {
  SeasonFolder folder;
  const std::vector<std::string> leftovers = {".FOOTBALL.DAT.sss-temp-Ab12Cd",
                                              ".LIKE-WOW.MAN.sss-temp-Xy34Zw"};
  // Near misses of the temporary names: the first two lack the "sss-temp-" part, and the last also
  // lacks the leading dot. A clean-up that matched on the data file's name or on the six-character
  // ending alone would delete one of them.
  const std::vector<std::string> users = {".FOOTBALL.DAT.backup", ".FOOTBALL.DAT.Ab12Cd",
                                          "LIKE-WOW.MAN.Xy34Zw"};
  for (const std::string& name : leftovers) folder.WriteBytes(name, {1});
  // The content differs from the leftovers' {1}, so the check below covers the bytes as well as
  // the name.
  for (const std::string& name : users) folder.WriteBytes(name, {2});
  EXPECT_EQ(RunSss(folder, kToVigorish).exit_code, 0);
  for (const std::string& name : leftovers)
    EXPECT_FALSE(std::filesystem::exists(folder.File(name))) << name;
  for (const std::string& name : users)
    EXPECT_EQ(folder.Bytes(name), std::vector<std::uint8_t>{2}) << name;
}

// While another copy holds the season, its commit's temporary is at work:
// this copy stops before it touches anything.
TEST(StartUpTest, AnotherCopysTemporaryIsLeftToIt) {
  SeasonFolder folder;
  const std::string in_flight = ".FOOTBALL.DAT.sss-temp-Ab12Cd";
  folder.WriteBytes(in_flight, {1});
  // The lock belongs to the test process and stays held until the end of the test, so the program
  // started below runs entirely under it. Without the assertion a lock that was not obtained would
  // leave the run proving nothing about a second copy.
  const SeasonLock other_copy(folder.Path());
  ASSERT_TRUE(other_copy.Held());
  EXPECT_EQ(RunSss(folder, kToVigorish).exit_code, 1);
  EXPECT_EQ(folder.Bytes(in_flight), std::vector<std::uint8_t>{1});
}

TEST(StartUpTest, LowerCaseDataFilesAreUsed) {
  SeasonFolder folder;
  for (const char* name : {kSeasonFileName, kScheduleFileName, kPreviousSeasonFileName}) {
    std::string lower = name;
    // std::tolower is undefined for negative values other than EOF, hence the cast through
    // unsigned char.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::filesystem::rename(folder.File(name), folder.File(lower));
  }
  const HeadlessResult result = RunSss(folder, kToMainMenu);
  EXPECT_EQ(result.exit_code, 0) << result.standard_error;
  EXPECT_TRUE(result.ScreenContains("Game Selection Section")) << result.standard_error;
  // The upper-case name must not have appeared beside the lower-case file, or the folder would
  // hold two versions of the season.
  EXPECT_FALSE(std::filesystem::exists(folder.File(kSeasonFileName)));
}

TEST(StartUpTest, LinkToNothingOrToAFolderIsAMissingFile) {
  for (const bool to_folder : {false, true}) {
    SeasonFolder folder;
    // "gone.dat" is never created, so the first pass makes a dangling link; the second pass points
    // the link at a real folder.
    const std::filesystem::path target = folder.File(to_folder ? "kept" : "gone.dat");
    if (to_folder) std::filesystem::create_directory(target);
    // create_symlink fails on a name already in use, so the shipped file has to go first.
    std::filesystem::remove(folder.File(kSeasonFileName));
    std::filesystem::create_symlink(target, folder.File(kSeasonFileName));
    const HeadlessResult result = RunSss(folder, "<Enter>");
    EXPECT_EQ(result.exit_code, 1) << to_folder;
    EXPECT_EQ(result.Text(20, 38, 40), "ERROR: File `FOOTBALL.DAT' Is Not Found.") << to_folder;
    // is_symlink looks at the link itself, so this holds for the dangling one too and shows that
    // the program did not replace it with a file.
    EXPECT_TRUE(std::filesystem::is_symlink(folder.File(kSeasonFileName)));
  }
}

TEST(StartUpTest, TwoOtherCasesOfANameAreNamedAsAmbiguous) {
  SeasonFolder folder;
  // The exact name has to be absent for the other spellings to matter. The rename leaves one of
  // them and the copy adds a second, and the message lists the capital S first.
  std::filesystem::rename(folder.File(kScheduleFileName), folder.File("schedule.92"));
  std::filesystem::copy_file(folder.File("schedule.92"), folder.File("Schedule.92"));
  const HeadlessResult result = RunSss(folder, "<Enter>");
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.Text(20, 38, 39), "ERROR: File `SCHEDULE.92' Is Not Found.");
  EXPECT_EQ(result.Text(21, 38, 35), " Ambiguous: Schedule.92 schedule.92");
}

TEST(StartUpTest, SystemDateBeforeTheSeasonStops) {
  SeasonFolder folder;
  // The two runs sit on either side of the limit: 24 May is refused, while 25 May gets as far as
  // the date entry.
  const HeadlessResult early = RunSss(folder, "<Enter>", "1992-05-24");
  EXPECT_EQ(early.exit_code, 1);
  EXPECT_EQ(early.Text(20, 38, 37), "ERROR: Please Correct DOS System Date");
  EXPECT_EQ(early.Attr(20, 44), 23);
  EXPECT_EQ(early.Text(24, 1, 10), std::string(10, ' '));

  const HeadlessResult first_day = RunSss(folder, "", "1992-05-25");
  EXPECT_EQ(first_day.exit_code, 0);
  EXPECT_TRUE(first_day.ScreenContains("Please Enter This Sunday's Date"));
}

TEST(StartUpTest, LaterStoredWeekStopsWithAlreadyRun) {
  SeasonFolder folder;
  // The same key script is used with week 2 in the test below and passes there, so the stored week
  // is what stops this run.
  StoreWeek(folder, 5, 0, 14);
  const DataFiles before = ReadDataFiles(folder);
  const HeadlessResult result = RunSss(folder, kToVigorish);
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.Text(16, 20, 38), "ERROR: You Have Already Run Week # 5 !");
  EXPECT_EQ(result.Attr(16, 20), 0x8F);
  EXPECT_EQ(result.Attr(16, 26), 7);
  // A refused run must leave all the data files byte for byte as they were.
  EXPECT_EQ(ReadDataFiles(folder), before);
}

TEST(StartUpTest, StoredWeekEqualToTheChosenWeekPasses) {
  SeasonFolder folder;
  StoreWeek(folder, 2, 0, 14);
  const HeadlessResult result = RunSss(folder, kToVigorish);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_TRUE(result.ScreenContains(" Enter Vigorish % : │   0"));
}

TEST(TitleTest, OpeningTuneUnlessTheArgumentsEndInSlashS) {
  const std::vector<std::string> tune = {"400 4", "470 4", "600 4", "700 8", "600 5", "700 10"};
  struct Case {
    std::vector<std::string> arguments;
    bool plays;
  };
  // The switch counts in either case, but must be the whole last argument: {"x", "/s"} is silent,
  // while "/SX" and {"/S", "x"} play.
  for (const Case& c : {Case{{}, true}, Case{{"/S"}, false}, Case{{"x", "/s"}, false},
                        Case{{"/SX"}, true}, Case{{"/S", "x"}, true}}) {
    SeasonFolder folder;
    HeadlessSetup setup;
    // The setup's default arguments are {"/S"}, so even the empty list has to be assigned or the
    // tune would never be heard.
    setup.arguments = c.arguments;
    const HeadlessResult result = RunHeadless(folder, setup);
    EXPECT_EQ(result.sounds, c.plays ? tune : std::vector<std::string>{})
        << ::testing::PrintToString(c.arguments);
  }
}

// A machine that keeps what it was asked to show before the first key read.
class ShownPages : public HeadlessPlatform {
 public:
  ShownPages() : HeadlessPlatform(Options{}) {}
  void ShowPage() override { shown.push_back(ScreenText()); }
  std::vector<std::string> shown;
};

// Runs inside the test process because a child run hands back just its final screen, by which time
// the loading message may be gone.
TEST(TitleTest, LoadingDataIsShownWhileTheFilesLoad) {
  SeasonFolder folder;
  ShownPages machine;
  machine.SetCommandTail("/S");
  StartKit(machine);
  SeasonState season(SeasonDirectory::Resolve(folder.Path()));
  std::optional<SeasonLock> season_lock;
  // The empty script switches the machine off at the date entry's first read.
  EXPECT_THROW(StartUp(machine, season, season_lock), PowerOff);
  // An assertion rather than an expectation, since the next line indexes the first page.
  ASSERT_EQ(machine.shown.size(), 1u);
  EXPECT_NE(machine.shown[0].find("Loading Data..."), std::string::npos);
}

TEST(VigorishTest, StoredTenPercentIsShownFirst) {
  SeasonFolder folder;
  StoreWeek(folder, 1, 0.1f, 0);
  // The figure is right-aligned in columns 43 and 44: 10 fills both, while 0 leaves a space in
  // front. Tab switches from the stored 10 to 0.
  EXPECT_EQ(RunSss(folder, kToVigorish).Text(10, 43, 2), "10");
  EXPECT_EQ(RunSss(folder, kToVigorish + "<Tab>").Text(10, 43, 2), " 0");
}

TEST(VigorishTest, ScreenAndButtons) {
  SeasonFolder folder;
  const HeadlessResult shown = RunSss(folder, kToVigorish);
  EXPECT_EQ(shown.Text(10, 20, 25), " Enter Vigorish % : │   0");
  EXPECT_EQ(shown.Text(9, 40, 8), "┌──────┐");
  EXPECT_EQ(shown.Text(24, 24, 29), "Use (Tab) To Change  0% / 10%");
  EXPECT_EQ(shown.Text(25, 24, 23), "      ( ◄─┘ ) To Select");
  // The hint starts at column 24 with six spaces, a bracket and a space, so column 32 is the arrow
  // head of the Enter sign.
  EXPECT_EQ(shown.Attr(25, 32), 2);
  EXPECT_EQ(shown.Text(16, 57, 6), "  OK  ");
  EXPECT_EQ(shown.Text(16, 69, 6), "Change");
  EXPECT_EQ(shown.Attr(16, 69), 112);

  // Column 70 falls inside "Change" (69 to 74), and column 58 in the click further down falls
  // inside "  OK  " (57 to 62).
  const HeadlessResult changed = RunSss(folder, kToVigorish + "<Click 16 70>");
  EXPECT_EQ(changed.Text(10, 43, 2), "10");
  EXPECT_EQ(changed.Attr(16, 68), 112);  // flashed and back

  const HeadlessResult confirmed = RunSss(folder, kToVigorish + "<Click 16 58>");
  EXPECT_TRUE(confirmed.ScreenContains("Previous Year's"));

  const HeadlessResult wrong_key = RunSss(folder, kToVigorish + "x");
  EXPECT_EQ(ErrorSounds(wrong_key), 1);
}

TEST(PreviousYearTest, OffersYesUpToWeekFourAndNoAfter) {
  struct Case {
    std::string date;
    std::string selected;
  };
  // 27 September is the Sunday of week 4 and 4 October that of week 5, the two sides of the
  // switch; 27 December is week 17, the last before the play-offs.
  for (const Case& c :
       {Case{"1992-09-27", "  YES "}, Case{"1992-10-04", "  NO  "}, Case{"1992-12-27", "  NO  "}}) {
    SeasonFolder folder;
    const HeadlessResult result = RunSss(folder, kToPreviousYear, c.date);
    EXPECT_EQ(result.Text(8, 36, 7), "Include") << c.date;
    EXPECT_EQ(result.Text(11, 32, 15), "Previous Year's");
    EXPECT_EQ(result.Text(14, 37, 6), "Data ?");
    // YES stands on row 19 and NO on row 21. The label is there either way, so the attribute 112
    // (black on grey) is what shows which one is selected.
    const int selected_row = c.selected == "  YES " ? 19 : 21;
    EXPECT_EQ(result.Text(selected_row, 37, 6), c.selected) << c.date;
    EXPECT_EQ(result.Attr(selected_row, 37), 112) << c.date;
  }
}

TEST(PreviousYearTest, NotAskedInThePlayOffs) {
  SeasonFolder folder;
  // 3 January 1993 starts week 18, the first play-off week, and the same key script now reaches
  // the data section without the question.
  const HeadlessResult result = RunSss(folder, kToPreviousYear, "1993-01-03");
  EXPECT_FALSE(result.ScreenContains("Previous Year's"));
  EXPECT_TRUE(result.ScreenContains("Data Section"));
}

}  // namespace
}  // namespace sss::testing
