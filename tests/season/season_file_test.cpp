/*
 * Exercises the season file as 32-byte records held in memory: writes change the image, Commit
 * puts it on disk and Discard drops what was not committed. Tests compare raw bytes as well as
 * values read back, so a layout error shared by reading and writing still shows. The fixture gives
 * each test its own folder with a fresh season image. Faults in loading, encoding and committing
 * must arrive as DataFileError. The last test covers the schedule and the previous season, which
 * are read here but not written.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "season/mbf.h"
#include "season/records.h"
#include "season/season_build.h"
#include "tests/season/temp_folder.h"

namespace sss {
namespace {

using sss::testing::TempFolder;
using Bytes = std::vector<std::uint8_t>;

// Records count from 1, so record 33 starts at byte 32 * 32 = 1024. The slice is not
// bounds-checked: the caller must know that the file reaches the record's end.
Bytes RecordBytes(const Bytes& file, int record) {
  const auto start = file.begin() + (record - 1) * 32;
  return Bytes(start, start + 32);
}

Bytes Mbf(float value) {
  const MbfBytes bytes = SingleToMbf(value);
  return Bytes(bytes.begin(), bytes.end());
}

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes joined;
  for (const Bytes& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

class SeasonFileTest : public ::testing::Test {
 protected:
  // Runs before each test body. A test that needs other content replaces the file before it
  // constructs a SeasonFile, because the constructor reads it.
  void SetUp() override { folder.WriteBytes(kSeasonFileName, BuildFreshSeasonImage()); }
  Bytes OnDisk() const { return folder.Bytes(kSeasonFileName); }
  TempFolder folder;
};

// The code has four characters: the vigorish in tenths, the week right-aligned in two places, and
// the view. So 0.1, week 5 and view 1 give "1", " 5" and "1".
TEST(SettingsCode, EncodesAsTheFilesHoldIt) {
  EXPECT_EQ(EncodeSettingsCode(0.1f, 5, 1), "1 51");
  EXPECT_EQ(EncodeSettingsCode(0.0f, 12, 0), "0120");
  EXPECT_EQ(EncodeSettingsCode(0.0f, 0, 0), "0 00");
  EXPECT_EQ(EncodeSettingsCode(0.1f, 22, 0), "1220");
}

// The blank may stand on either side of the week's digit: in "12 1" the week is "2 " and reads as
// 2, not 20. A blank or empty code gives zeros.
TEST(SettingsCode, DecodesDigitsWithALeadingBlank) {
  struct Case {
    const char* code;
    float vigorish;
    int week;
    int view;
  };
  const Case cases[] = {{"1 51", 0.1f, 5, 1}, {"0120", 0.0f, 12, 0}, {"0 00", 0.0f, 0, 0},
                        {"12 1", 0.1f, 2, 1}, {"    ", 0.0f, 0, 0},  {"", 0.0f, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const SettingsCode decoded = DecodeSettingsCode(c.code);
    EXPECT_EQ(decoded.vigorish, c.vigorish);
    EXPECT_EQ(decoded.last_run_week, c.week);
    EXPECT_EQ(decoded.view, c.view);
  }
}

TEST_F(SeasonFileTest, StoredGameBytes) {
  SeasonFile file(folder.Path());
  // Stored games follow record 30, so game 3 is record 33.
  file.WriteStoredGame(3, StoredGame{24, 13, -3.5f, 3, 50, 5, "N"});
  file.Commit();
  // Four blanks separate the home team from the visitor, and the mark is padded to four
  // characters, which is why it reads back below as "N   " and not "N".
  EXPECT_EQ(RecordBytes(OnDisk(), 33), Join({Mbf(24), Text("    "), Mbf(13), Mbf(-3.5f), Mbf(3),
                                             Mbf(50), Mbf(5), Text("N   ")}));
  // A new SeasonFile takes its data from disk, so these values show what was committed and not
  // what the first object still holds.
  const StoredGame read = SeasonFile(folder.Path()).ReadStoredGame(3);
  EXPECT_EQ(read.home, 24);
  EXPECT_EQ(read.visitor, 13);
  EXPECT_EQ(read.spread, -3.5f);
  EXPECT_EQ(read.play_code, 5);
  EXPECT_EQ(read.mark, "N   ");
}

TEST_F(SeasonFileTest, ResultMarkReplacesOnlyF6) {
  SeasonFile file(folder.Path());
  file.WriteStoredGame(1, StoredGame{24, 13, -3, 3, 50, 5, "N"});
  const Bytes before = RecordBytes(file.Bytes(), 31);
  file.WriteResultMark(1, 'W');
  const Bytes after = RecordBytes(file.Bytes(), 31);
  // The mark fills bytes 28 to 31; the 28 bytes before it hold the game itself and must come
  // through unchanged.
  EXPECT_TRUE(std::equal(before.begin(), before.begin() + 28, after.begin()));
  EXPECT_EQ(Bytes(after.begin() + 28, after.end()), Text("W   "));
}

TEST_F(SeasonFileTest, TeamReviewAddsPointsAndSetsTheRecord) {
  SeasonFile file(folder.Path());
  file.WriteTeamStats(7, TeamStats{1200, 2100, 900, 1800, 150, 120, "ignored"});
  EXPECT_EQ(RecordBytes(file.Bytes(), 7).front(), ' ') << "field A is kept by a statistics write";
  // The scores are added to the stored points, 150 + 24 = 174 and 120 + 17 = 137, while the record
  // text is replaced and the yards stay. Calling it twice for one game would therefore count the
  // points twice.
  file.WriteTeamReview(7, 24, 17, "1-0-0");
  file.Commit();
  const Bytes record = RecordBytes(OnDisk(), 7);
  EXPECT_EQ(Bytes(record.begin(), record.begin() + 8), Text("1-0-0   "));
  const TeamStats stats = SeasonFile(folder.Path()).ReadTeamRecord(7);
  EXPECT_EQ(stats.RushingYardsFor, 1200);
  EXPECT_EQ(stats.PassingYardsAgainst, 1800);
  EXPECT_EQ(stats.PointsFor, 174);
  EXPECT_EQ(stats.PointsAgainst, 137);
}

TEST_F(SeasonFileTest, WeekStartKeepsSeasonMoneyAndBetsWon) {
  SeasonFile file(folder.Path());
  WeekTally tally;
  tally.counters = "01020304";
  tally.money = 110;
  tally.season_money = -250.5f;
  tally.tied_bets = 1;
  tally.settings = "1 51";
  tally.tied_picks = 2;
  tally.season_bets_won = 9;
  file.WriteWeekTally(tally);
  // Clears the counters, the week's money and both tie counts, and writes a new settings code. The
  // season's money, -250.5, and its bets won, 9, are running sums and must survive the start of a
  // week.
  file.WriteWeekStart(0.0f, 12, 0);
  EXPECT_EQ(RecordBytes(file.Bytes(), 30),
            Join({Text("00000000"), Mbf(0), Mbf(-250.5f), Mbf(0), Text("0120"), Mbf(0), Mbf(9)}));
  const SettingsCode code = file.ReadSettingsCode();
  EXPECT_EQ(code.last_run_week, 12);
}

TEST_F(SeasonFileTest, SeasonTotalsCarryTheirTextFields) {
  Bytes image = OnDisk();
  // Record 45 starts at byte 44 * 32 = 1408. Its text fields are planted in the raw file so that
  // they can only come back if reading picks them up and writing returns them.
  std::memcpy(image.data() + 44 * 32, "carried!", 8);
  std::memcpy(image.data() + 44 * 32 + 28, "keep", 4);
  folder.WriteBytes(kSeasonFileName, image);
  SeasonFile file(folder.Path());
  SeasonTally tally = file.ReadSeasonTally();
  EXPECT_EQ(tally.carried_a, "carried!");
  tally.picks = 30;
  file.WriteSeasonTally(tally);
  const Bytes record = RecordBytes(file.Bytes(), 45);
  EXPECT_EQ(Bytes(record.begin(), record.begin() + 8), Text("carried!"));
  // The changed picks take bytes 24 to 27, directly before the carried text, so a write one field
  // too long would show here.
  EXPECT_EQ(Bytes(record.begin() + 24, record.end()), Join({Mbf(30), Text("keep")}));
}

TEST_F(SeasonFileTest, ShortFileReadsZerosAndAWriteExtendsIt) {
  // Forty bytes are record 1 and the first eight of record 2. Record 2 thus still has its text
  // field, while record 3 and later ones lie past the end and read as zero bytes.
  folder.WriteBytes(kSeasonFileName, Bytes(40, 0xFF));
  SeasonFile file(folder.Path());
  EXPECT_EQ(file.ReadTeamRecord(28).PointsFor, 0);
  EXPECT_EQ(file.ReadTeamRecord(2).AtsRecord, std::string(8, static_cast<char>(0xFF)));
  EXPECT_EQ(file.ReadTeamRecord(3).AtsRecord, std::string(8, '\0'));
  EXPECT_EQ(file.ReadStoredGame(14).mark, std::string(4, '\0'));
  EXPECT_EQ(file.ReadSettingsCode().last_run_week, 0);
  EXPECT_EQ(file.ReadSeasonTally().picks, 0);
  file.WriteResultMark(2, 'L');
  file.Commit();
  const Bytes on_disk = OnDisk();
  // Game 2 is record 32, so the write extends the file to exactly 32 records: the old forty bytes
  // stay, and the new record is zero up to its mark.
  ASSERT_EQ(on_disk.size(), 32u * 32);
  EXPECT_EQ(Bytes(on_disk.begin(), on_disk.begin() + 40), Bytes(40, 0xFF));
  EXPECT_EQ(RecordBytes(on_disk, 32), Join({Bytes(28, 0), Text("L   ")}));
}

TEST_F(SeasonFileTest, EmptyFileReadsWithoutFault) {
  folder.WriteBytes(kSeasonFileName, {});
  SeasonFile file(folder.Path());
  EXPECT_EQ(file.ReadWeekTally().money, 0);
  // Record 0 would lie before the first byte of the file; it too reads as zeros.
  EXPECT_EQ(file.ReadTeamRecord(0).PointsFor, 0);
}

TEST_F(SeasonFileTest, MissingFileIsADataFileError) {
  std::filesystem::remove(folder.File(kSeasonFileName));
  try {
    SeasonFile file(folder.Path());
    FAIL() << "no error";
  } catch (const DataFileError& error) {
    // The short message names only the file, while Detailed gives the whole path.
    EXPECT_STREQ(error.what(), "FOOTBALL.DAT: No such file or directory");
    EXPECT_EQ(error.Detailed(),
              folder.File(kSeasonFileName).string() + ": No such file or directory");
  }
}

TEST_F(SeasonFileTest, DiscardDropsUncommittedChanges) {
  SeasonFile file(folder.Path());
  file.WriteResultMark(1, 'T');
  file.Discard();
  EXPECT_EQ(file.Bytes(), BuildFreshSeasonImage());
  // A commit after the discard must land the unmarked image; the dropped mark may not come back.
  file.Commit();
  EXPECT_EQ(OnDisk(), BuildFreshSeasonImage());
}

TEST_F(SeasonFileTest, ValueTooLargeIsReportedAndNothingChanges) {
  SeasonFile file(folder.Path());
  // 2^127 is the first value too large for the file's numbers. It stands in the bet, behind four
  // fields that encode without trouble, so a write that stored field by field would leave half a
  // game behind and fail the last check.
  StoredGame game{24, 13, 3, 3, std::ldexp(1.0f, 127), 2, "N"};
  try {
    file.WriteStoredGame(1, game);
    FAIL() << "no error";
  } catch (const DataFileError& error) {
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(std::string(error.what()).rfind("FOOTBALL.DAT: ", 0), 0u) << error.what();
    EXPECT_NE(std::string(error.what()).find("too large"), std::string::npos) << error.what();
  }
  EXPECT_EQ(file.Bytes(), BuildFreshSeasonImage());
}

TEST_F(SeasonFileTest, CommitKeepsPermissionBitsAndLeavesNoTemporaryFile) {
  ASSERT_EQ(::chmod(folder.File(kSeasonFileName).c_str(), 0640), 0);
  SeasonFile file(folder.Path());
  file.WriteResultMark(1, 'Y');
  file.Commit();
  struct stat status {};
  ASSERT_EQ(::stat(folder.File(kSeasonFileName).c_str(), &status), 0);
  // The mask drops the file type bits of st_mode and keeps the permission bits together with
  // set-user-ID, set-group-ID and sticky.
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{kSeasonFileName});
}

// The caller loads the file first and then puts the obstacle in place; this marks game 1 and
// expects the commit to fail for the given reason with the disk still holding the fresh image.
// FAIL leaves only this helper, so the calling test goes on.
void ExpectFailedCommit(SeasonFile& file, const TempFolder& folder, const std::string& reason) {
  file.WriteResultMark(1, 'W');
  try {
    file.Commit();
    FAIL() << "the commit reported success";
  } catch (const DataFileError& error) {
    EXPECT_EQ(std::string(error.what()), "FOOTBALL.DAT: " + reason);
  }
  EXPECT_EQ(folder.Bytes(kSeasonFileName), BuildFreshSeasonImage());
}

TEST_F(SeasonFileTest, ReadOnlyFileIsNotReplaced) {
  SeasonFile file(folder.Path());
  // Replacing a file by rename asks for write permission on the folder and not on the file, so a
  // read-only file has to be refused by a check of its own. That is also why this test needs no
  // exception for the superuser.
  ASSERT_EQ(::chmod(folder.File(kSeasonFileName).c_str(), 0444), 0);
  ExpectFailedCommit(file, folder, "the file is read-only");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{kSeasonFileName});
}

TEST_F(SeasonFileTest, UnwritableFolderIsReported) {
  if (::geteuid() == 0) GTEST_SKIP() << "folder permissions do not bind the superuser";
  SeasonFile file(folder.Path());
  // Without write permission no new file can be made in the folder, but the season file can still
  // be read for the comparison.
  ASSERT_EQ(::chmod(folder.Path().c_str(), 0555), 0);
  ExpectFailedCommit(file, folder, "Permission denied");
}

TEST_F(SeasonFileTest, VanishedFolderIsReported) {
  SeasonFile file(folder.Path());
  const std::filesystem::path moved = folder.Path().string() + "-moved";
  // The folder is renamed and not deleted, so that it can come back below with the season file
  // untouched.
  std::filesystem::rename(folder.Path(), moved);
  file.WriteResultMark(1, 'W');
  try {
    file.Commit();
    FAIL() << "the commit reported success";
  } catch (const DataFileError& error) {
    EXPECT_STREQ(error.what(), "FOOTBALL.DAT: No such file or directory");
    // For a command line: the whole path, and where the fault lies.
    EXPECT_EQ(error.Detailed(), folder.File(kSeasonFileName).string() +
                                    ": No such file or directory (no new file can be made in its "
                                    "folder " +
                                    folder.Path().string() + ")");
  }
  std::filesystem::rename(moved, folder.Path());
  EXPECT_EQ(OnDisk(), BuildFreshSeasonImage());
  // The change is kept in memory: a later commit can still land it.
  file.Commit();
  // The mark is written as "W   ", so the record's last byte is a blank and the letter stands at
  // byte 28.
  EXPECT_EQ(RecordBytes(OnDisk(), 31).back(), ' ');
  EXPECT_EQ(RecordBytes(OnDisk(), 31)[28], 'W');
}

}  // namespace
}  // namespace sss

namespace sss {
namespace {

TEST(ReadOnlyFiles, ShortScheduleAndPreviousSeasonReadAsZeros) {
  sss::testing::TempFolder folder;
  const MbfBytes date = SingleToMbf(920906);
  // Seven bytes hold one whole date and three bytes of the second. The missing fourth is its
  // exponent and counts as 0, so the date reads as 0 in spite of the 0xFF before it.
  folder.WriteBytes(kScheduleFileName, {date[0], date[1], date[2], date[3], 0, 0, 0xFF});
  folder.WriteBytes(kPreviousSeasonFileName, {7, 0, 0xFF});
  const ScheduleFile schedule(folder.Path());
  EXPECT_EQ(schedule.ReadWeekDates()[0], 920906);
  EXPECT_EQ(schedule.ReadWeekDates()[1], 0);
  EXPECT_EQ(schedule.ReadScheduleGame(224).home, 0);
  // A game number far below the first would lie before the start of the file and reads as zeros,
  // like one past the end.
  EXPECT_EQ(schedule.ReadScheduleGame(-1000).visitor, 0);
  const PreviousSeasonFile previous(folder.Path());
  // Totals are two-byte integers with the low byte first: 7, 0 gives 7, and the lone 0xFF with a
  // high byte of 0 gives 255, not -1.
  EXPECT_EQ(previous.ReadPreviousTeamTotals(1).values[0], 7);
  EXPECT_EQ(previous.ReadPreviousTeamTotals(1).values[1], 0xFF);  // the high byte is missing
  // Both lists keep their full length however short the file is, so index 20 and index 234 are
  // there and hold zeros.
  EXPECT_EQ(previous.ReadWeekDates()[20], 0);
  EXPECT_EQ(previous.ReadGames()[234].home_spread_tenths, 0);
}

}  // namespace
}  // namespace sss
