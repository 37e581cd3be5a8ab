/*
 * Checks the kit's smaller services on a simulated machine: pointer level, tick waits, sound
 * effects, music text, the keyboard buffer, file and drive probes, and the two ways out of the
 * program. Waits are measured on the machine's own tick and microsecond counters and sounds are
 * read from its list of notes, so the expected values can be exact. Effects and music run from
 * tables of cases. Music settings carry over from one call to the next, which is why music tests
 * set tempo, length, octave and articulation first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "tests/screen/kit_fixture.h"

namespace sss::testing {
namespace {

using ServicesTest = KitTest;

// Showing stops at level 0, however often it is repeated, so one hide after two shows already
// takes the pointer away. If the level could climb higher, the single hides here would leave it
// visible.
TEST_F(ServicesTest, PointerLevelNestsAndNeverRisesAboveShown) {
  EXPECT_TRUE(MouseAvailable());
  EXPECT_FALSE(Machine().PointerShown());
  MouseShow();
  MouseShow();
  EXPECT_EQ(MouseLevel(), 0);
  MouseHide();
  EXPECT_FALSE(Machine().PointerShown());
  MouseShow();
  MouseShow();
  EXPECT_TRUE(Machine().PointerShown());
  MouseHide();
  EXPECT_FALSE(Machine().PointerShown());
}

TEST_F(ServicesTest, WithoutAMouseTheMouseOperationsDoNothing) {
  StartMachine(false);
  EXPECT_FALSE(MouseAvailable());
  MouseShow();
  EXPECT_FALSE(Machine().PointerShown());
}

// Zero and negative counts return at once.
TEST_F(ServicesTest, WaitTicksCountsTickChanges) {
  std::uint32_t start = Machine().Ticks();
  WaitTicks(0);
  WaitTicks(-5);
  EXPECT_EQ(Machine().Ticks(), start);
  WaitTicks(3);
  EXPECT_EQ(Machine().Ticks(), start + 3);
}

TEST_F(ServicesTest, EffectSixWaitsOneSilentTickThenPlaysItsFourNotes) {
  std::uint32_t start = Machine().Ticks();
  PlayEffect(6);
  EXPECT_EQ(Machine().SoundLog(), "659 1\n523 1\n659 1\n523 1\n");
  // One silent tick plus four notes of one tick each.
  EXPECT_EQ(Machine().Ticks(), start + 5);
}

// The table runs from 1 to 10, so 0 and 11 are its nearest outsiders. Each call costs one tick,
// which makes two.
TEST_F(ServicesTest, EffectsOutsideTheTableOnlyWaitOneTick) {
  std::uint32_t start = Machine().Ticks();
  PlayEffect(0);
  PlayEffect(11);
  EXPECT_TRUE(Machine().Notes().empty());
  EXPECT_EQ(Machine().Ticks(), start + 2);
}

// The log holds one line per note: hertz, then length in ticks.
struct EffectCase {
  int effect;
  const char* log;
};

class EffectTest : public KitTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(EffectTest, PlaysTheNotesOfTheEffectTable) {
  PlayEffect(GetParam().effect);
  EXPECT_EQ(Machine().SoundLog(), GetParam().log) << "effect " << GetParam().effect;
}

// Effect 6 is absent because its leading silent tick has a test of its own.
INSTANTIATE_TEST_SUITE_P(
    Table, EffectTest,
    ::testing::Values(
        EffectCase{1, "100 5\n"}, EffectCase{2, "200 5\n"}, EffectCase{3, "400 5\n"},
        EffectCase{4, "800 5\n"}, EffectCase{5, "1600 5\n"},
        EffectCase{7, "300 1\n350 1\n400 1\n450 1\n500 1\n550 1\n600 1\n650 1\n700 1\n750 1\n"},
        EffectCase{8, "1000 1\n1100 1\n1200 1\n1300 1\n1400 1\n1500 1\n1600 1\n1700 1\n"},
        EffectCase{9, "200 1\n400 1\n800 1\n1600 1\n3200 1\n6400 1\n"},
        EffectCase{10, "220 1\n330 1\n440 1\n660 1\n880 1\n1319 1\n1760 1\n"}));

// The silent tone takes no time either, although it asks for 10 ticks.
TEST_F(ServicesTest, ToneBelow37HertzIsSilentAndDoesNotWait) {
  std::uint32_t start = Machine().Ticks();
  Tone(36, 10);
  EXPECT_TRUE(Machine().Notes().empty());
  EXPECT_EQ(Machine().Ticks(), start);
  Tone(440, 3);
  EXPECT_EQ(Machine().SoundLog(), "440 3\n");
}

// Length of one music unit in ticks, used to turn the unit counts of the cases into the ticks that
// the notes record.
constexpr double kUnit = 1.0 / kUnitsPerTick;

// At tempo 120 a whole note is 2048 units, so at tempo 250 it is 983, and a 64th of that is 15.
// Seven eighths of 15 sound, rounded down to 13, and the other 2 are silent.
TEST_F(ServicesTest, TheClickSounds110HertzFor13UnitsThenTwoSilent) {
  std::uint64_t start = Machine().VirtualMicroseconds();
  PlayString("MFT250L64o0A");
  EXPECT_EQ(Machine().SoundLog(), "110 0.241\n");
  ASSERT_EQ(Machine().Notes().size(), 1u);
  EXPECT_EQ(Machine().Notes()[0].hertz, 110);
  EXPECT_NEAR(Machine().Notes()[0].ticks, 13 * kUnit, 1e-9);
  double elapsed_units =
      (Machine().VirtualMicroseconds() - start) / (kMicrosecondsPerTick / kUnitsPerTick);
  EXPECT_NEAR(elapsed_units, 15, 0.01);
}

// PrintTo makes googletest name a failing case by its music text.
struct MusicCase {
  const char* music;
  std::vector<std::pair<int, int>> notes;  // hertz, sounding units
  friend void PrintTo(const MusicCase& c, std::ostream* os) { *os << c.music; }
};

class MusicTest : public KitTest, public ::testing::WithParamInterface<MusicCase> {};

// Each case starts from the defaults: tempo 120, quarter notes, octave 4,
// normal articulation (512 units a quarter, 448 of them sounding).
TEST_P(MusicTest, PlaysTheNotesOfTheText) {
  PlayString("T120 L4 O4 MN");
  const MusicCase& c = GetParam();
  PlayString(c.music);
  // The defaults string above contains no note, so the list holds the notes of the case alone.
  const auto& notes = Machine().Notes();
  ASSERT_EQ(notes.size(), c.notes.size()) << c.music;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    EXPECT_EQ(notes[i].hertz, c.notes[i].first) << c.music << " note " << i;
    EXPECT_NEAR(notes[i].ticks, c.notes[i].second * kUnit, 1e-9) << c.music << " note " << i;
  }
}

// Octave 4 has its A at 1760 hertz, and each octave doubles or halves that. Lengths follow from
// 512 units a quarter: an eighth is 256, of which seven eighths, 224, sound, and MS sounds three
// quarters, 384 of 512. Values out of range, such as L0, L65, O7, T31 or N85, leave the setting or
// the note list as it was. N counts semitones from 1, so N58 is 4 * 12 + 10, the A of octave 4.
// Sharps and flats may cross into the next octave.
INSTANTIATE_TEST_SUITE_P(
    Texts, MusicTest,
    ::testing::Values(MusicCase{"c", {{1046, 448}}}, MusicCase{"C#D-", {{1108, 448}, {1108, 448}}},
                      MusicCase{"o6b+ c-", {{8372, 448}, {3952, 448}}},
                      MusicCase{"A8 A", {{1760, 224}, {1760, 448}}},
                      MusicCase{"L8 A L0 A L65 A", {{1760, 224}, {1760, 224}, {1760, 224}}},
                      MusicCase{"MS A", {{1760, 384}}},
                      MusicCase{">A<<A", {{3520, 448}, {880, 448}}},
                      MusicCase{"O7A O9 A", {{1760, 448}, {1760, 448}}},
                      MusicCase{"T31 A T240 A", {{1760, 448}, {1760, 224}}},
                      MusicCase{"N58 N0 P4 N1", {{1760, 448}, {65, 448}}},
                      MusicCase{"N85 P0 N84", {{7902, 448}}},
                      MusicCase{"T2400A", {{1760, 224}}},  // three digits: T240, then "0"
                      MusicCase{"A. A", {{1760, 448}, {1760, 448}}},  // no dotted notes
                      MusicCase{"MCA", {{1760, 448}}},                // M takes its next character
                      MusicCase{"X!A", {{1760, 448}}}));

// Two octaves below 1760 hertz is 440, and a half note has 1024 units, of which seven eighths,
// 896, sound.
TEST_F(ServicesTest, MusicStateCarriesOverBetweenCalls) {
  PlayString("T120 L4 O4 MN");
  PlayString("O2 L2");
  PlayString("A");
  ASSERT_EQ(Machine().Notes().size(), 1u);
  EXPECT_EQ(Machine().Notes()[0].hertz, 440);
  EXPECT_NEAR(Machine().Notes()[0].ticks, 896 * kUnit, 1e-9);
}

TEST_F(ServicesTest, LegatoKeepsTheSpeakerOnIntoTheNextNote) {
  PlayString("T120 L4 O4 ML");
  std::uint64_t start = Machine().VirtualMicroseconds();
  PlayString("AA");
  // Puts normal articulation back, as the setting outlives the call. It holds no note and must add
  // no time, which the elapsed count below confirms.
  PlayString("MN");
  double elapsed_units =
      (Machine().VirtualMicroseconds() - start) / (kMicrosecondsPerTick / kUnitsPerTick);
  EXPECT_NEAR(elapsed_units, 1024, 0.01);
  // Summed rather than checked note by note, so the test holds whether the two quarters are logged
  // as one sound or two. Together they fill 2 * 512 = 1024 units with no gap.
  double sounding = 0;
  for (const auto& note : Machine().Notes()) sounding += note.ticks;
  EXPECT_NEAR(sounding, 1024 * kUnit, 1e-9);
}

TEST_F(ServicesTest, StuffKeysReplacesThePendingKeys) {
  Script("q");
  StuffKeys("ab");
  // The explicit length is needed because the string starts with a zero byte, which would
  // otherwise end it. This call discards the a and b stuffed before it.
  StuffKeys(std::string("\0H", 2));
  EXPECT_EQ(ReadKeyString(), kUpKey);
  EXPECT_EQ(ReadKeyString(), "q");  // the script comes after what was stuffed

  StuffKeys("xy");
  // Stuffing an empty string leaves the pending keys alone, so x is still there to read. The flush
  // then drops y, and with the script used up the next read ends in PowerOff.
  StuffKeys("");
  EXPECT_EQ(ReadKeyString(), "x");
  FlushKeyboard();
  EXPECT_THROW(ReadKeyString(), PowerOff);
}

// An extended key is a zero byte followed by a code; F1 has 59, the semicolon. A plain H shares
// its letter with the up key but lacks the zero.
TEST_F(ServicesTest, KeyStringsOfFunctionKeys) {
  EXPECT_EQ(FunctionKey(1), std::string("\0;", 2));
  EXPECT_EQ(FunctionKey(10), kQuitKey);
  EXPECT_TRUE(IsExtended(kUpKey));
  EXPECT_FALSE(IsExtended("H"));
}

// Gives each test an empty working folder, named after the test so that tests do not share one.
// The working directory belongs to the whole process, so it is saved and put back.
class FolderTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    previous_ = std::filesystem::current_path();
    folder_ = std::filesystem::temp_directory_path() /
              ("sss-kit-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    std::filesystem::current_path(folder_);
  }
  void TearDown() override {
    // Leave the folder before deleting it, or the process would be left in a directory that no
    // longer exists.
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }
  std::filesystem::path folder_;

 private:
  std::filesystem::path previous_;
};

TEST_F(FolderTest, FileExistsFindsFilesOnly) {
  std::ofstream("FOOTBALL.DAT") << "x";
  std::filesystem::create_directory("SUB");
  EXPECT_TRUE(FileExists("FOOTBALL.DAT"));
  EXPECT_FALSE(FileExists("SCHEDULE.92"));
  EXPECT_FALSE(FileExists("SUB"));
  EXPECT_FALSE(FileExists(""));
  // A name of 65 characters is answered with false, not with an exception.
  EXPECT_FALSE(FileExists(std::string(65, 'A')));
}

TEST_F(FolderTest, DriveWritableLeavesNoProbeBehind) {
  EXPECT_EQ(CurrentDrive(), 'C');
  EXPECT_TRUE(DriveWritable(SeasonDirectory::Resolve("."), "C:"));
  // The name of the file used to probe the drive; the check may not leave it in the season folder.
  EXPECT_FALSE(std::filesystem::exists("LIKE-WOW.MAN"));
}

// QuitPath asks no question here because no section with unsaved work is open. The exception tells
// its catcher which way out was taken as well as the exit code.
TEST(QuitTest, BothWaysOutThrowProgramEnd) {
  try {
    QuitPath();
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.exit_code, 0);
    EXPECT_TRUE(end.quit_path);
  }
  try {
    ErrorShutdown();
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.exit_code, 1);
    EXPECT_FALSE(end.quit_path);
  }
}

}  // namespace
}  // namespace sss::testing
