#pragma once
// The three data files of the season folder, record by record.
//
// FOOTBALL.DAT is read whole into memory; the record operations change that
// image and Commit() lands every change made since the last commit at once:
// the new image goes to a temporary file in the same folder, is flushed to
// disk, renamed over the old file and the folder is flushed. A crash at any
// instant leaves the file wholly as before or wholly as after. A failed write
// throws DataFileError naming the file and the reason; the file is unchanged.
//
// A file that is shorter than its records reads as zero bytes for what is
// missing.
//
// FOOTBALL.DAT may be a symbolic link to a file kept elsewhere: a commit then
// replaces the linked file, beside it, and the link stays.
#include <array>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "season/file_map.h"
#include "season/journal.h"
#include "season/season_directory.h"
#include "season/teams.h"

namespace sss {

inline constexpr const char* kSeasonFileName = "FOOTBALL.DAT";
inline constexpr const char* kScheduleFileName = "SCHEDULE.92";
inline constexpr const char* kPreviousSeasonFileName = "1991STAT.DAT";

// A data file that cannot be read or written: the message names the file and
// the reason ("FOOTBALL.DAT: No space left on device"), short enough for the
// screen. Detailed() gives the whole path and, where the fault lies beside
// the file (its folder), says so, for a command line's error line.
class DataFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  DataFileError(const std::filesystem::path& path, const std::string& reason,
                const std::string& cause = "");
  std::string Detailed() const { return detailed_.empty() ? what() : detailed_; }

 private:
  std::string detailed_;
};

// Where a data file of the folder is. Files copied from FAT media often
// arrive in lower case: when the exact name is absent, the one name that
// differs from it only in case is used under its own name. Two or more such
// names are ambiguous, and none of them is used.
struct DataFileLookup {
  std::filesystem::path path;            // the exact name unless one other case stands in
  std::vector<std::string> other_cases;  // the names differing only in case (when ambiguous)
  bool Ambiguous() const { return other_cases.size() > 1; }
};
DataFileLookup FindDataFile(const std::filesystem::path& folder, const std::string& name);

class SeasonLock;

// The name pattern (for mkstemp) of a temporary file this program makes for
// `name` in its folder: the name behind a dot, a mark of the program's own
// and six letters or digits, ".FOOTBALL.DAT.sss-temp-Ab12Cd". Only such names
// are ever removed as left behind.
std::string OwnTemporaryPattern(const std::string& name);

// Removes what runs killed part-way left in `folder`: regular files named as
// OwnTemporaryPattern(name) makes them. Only under the season's lock, so that
// the temporary of another copy at work is never touched. Nothing else goes;
// a failure is not reported.
void RemoveOwnTemporaries(const std::filesystem::path& folder, const std::string& name,
                          const SeasonLock& held);

// The same for the data file's commits, in the folder where they are made
// (beside the file a link reaches, too).
void RemoveStaleCommitFiles(const std::filesystem::path& data_file, const SeasonLock& held);

// Everything of the program's own naming that killed runs left in the season
// folder, whatever file it was made for (a commit, `sss-data init` or
// `import`, the drive probe), and FOOTBALL.DAT's beside the file its link
// reaches. Only by the holder of the season's lock.
void RemoveLeftTemporaries(const std::filesystem::path& season_folder, const SeasonLock& held);

struct TeamStats {
  float RushingYardsFor = 0;
  float PassingYardsFor = 0;
  float RushingYardsAgainst = 0;
  float PassingYardsAgainst = 0;
  float PointsFor = 0;
  float PointsAgainst = 0;
  std::string AtsRecord;  // 8 characters as stored (the 1992 record against the spread)
};

struct SettingsCode {
  float vigorish = 0;  // 0.0 or 0.1
  std::int16_t last_run_week = 0;
  std::int16_t view = 0;
};
std::string EncodeSettingsCode(float vigorish, int week, int view);  // 4 characters
SettingsCode DecodeSettingsCode(const std::string& code);

// Record 30 as the review uses it.
struct WeekTally {
  std::string counters = "00000000";  // picks won, bets won, bets counted, picks counted
  float money = 0;                    // F1: this week's result so far
  float season_money = 0;             // F2: completed weeks
  float tied_bets = 0;                // F3
  std::string settings = "0 00";      // F4
  float tied_picks = 0;               // F5
  float season_bets_won = 0;          // F6
};

// Record 45.
struct SeasonTally {
  std::string carried_a = std::string(8, ' ');   // A, kept as read
  float games_bet = 0;                           // F1
  float tied_bets = 0;                           // F2
  float tied_picks = 0;                          // F3
  float picks_won = 0;                           // F4
  float picks = 0;                               // F5
  std::string carried_f6 = std::string(4, ' ');  // F6, kept as read
};

// Records 31..44.
struct StoredGame {
  float home = 0;                          // A
  float visitor = 0;                       // F1
  float spread = 0;                        // F2
  float home_field = 0;                    // F3
  float bet = 0;                           // F4
  float play_code = 0;                     // F5
  std::string mark = std::string(4, ' ');  // F6: "N   " when stored; W, L, T, Y after review
};

class SeasonFile {
 public:
  // Reads FOOTBALL.DAT of the folder; DataFileError when it cannot be read.
  explicit SeasonFile(std::filesystem::path folder);
  explicit SeasonFile(const SeasonDirectory& folder) : SeasonFile(folder.Path()) {}

  TeamStats ReadTeamRecord(TeamIndex team) const;
  void WriteTeamStats(TeamIndex team, const TeamStats& stats);  // F1..F6, A kept
  // Adds the points to F5 and F6 and sets A to the record against the spread.
  void WriteTeamReview(TeamIndex team, float points_for, float points_against,
                       const std::string& ats_record);

  SettingsCode ReadSettingsCode() const;
  void WriteWeekStart(float vigorish, int week, int view);

  WeekTally ReadWeekTally() const;
  void WriteWeekTally(const WeekTally& tally);
  SeasonTally ReadSeasonTally() const;
  void WriteSeasonTally(const SeasonTally& tally);

  StoredGame ReadStoredGame(int game) const;  // 1..14
  void WriteStoredGame(int game, const StoredGame& stored);
  void WriteResultMark(int game, char mark);

  // A line for JOURNAL.CSV, written with the next commit.
  void AddJournalEntry(const JournalEntry& entry) { journal_.push_back(entry); }

  // Lands every change since the last commit as one whole, the journal's
  // lines first: a kill between the two leaves lines that start-up cuts.
  void Commit();
  // Drops the changes not yet committed.
  void Discard();

  const std::vector<std::uint8_t>& Bytes() const { return image_; }

 private:
  std::filesystem::path folder_;
  std::filesystem::path path_;
  std::vector<std::uint8_t> image_;
  std::vector<std::uint8_t> committed_;
  std::vector<JournalEntry> journal_;
};

// Writes the bytes as the file's whole new content, atomically (see above).
void WriteFileAtomically(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
// Whether a commit could replace the file now: the file (or the regular file
// its link reaches) may be written and so may its folder. Asked at start-up,
// before anything is typed that could not be saved.
bool DataFileReplaceable(const std::filesystem::path& path);
// The file's bytes; DataFileError when it cannot be read.
std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path);

struct ScheduleGame {
  TeamIndex visitor = 0;
  TeamIndex home = 0;
  std::int16_t visitor_games_before = 0;
  std::int16_t home_games_before = 0;
};

class ScheduleFile {
 public:
  explicit ScheduleFile(std::filesystem::path folder);
  explicit ScheduleFile(const SeasonDirectory& folder) : ScheduleFile(folder.Path()) {}
  std::array<float, kSeasonWeeks> ReadWeekDates() const;   // YYMMDD as stored
  ScheduleGame ReadScheduleGame(int schedule_game) const;  // 1..224
 private:
  std::vector<std::uint8_t> bytes_;
};

struct PreviousGame {
  TeamIndex visitor = 0;
  TeamIndex home = 0;
  std::int16_t visitor_score = 0;
  std::int16_t home_score = 0;
  std::int16_t home_spread_tenths = 0;
};

struct PreviousTotals {
  std::array<std::int16_t, file_map::previous_season_file::kTotalsPerTeam>
      values{};  // order of TeamStats F1..F6
};

class PreviousSeasonFile {
 public:
  explicit PreviousSeasonFile(std::filesystem::path folder);
  explicit PreviousSeasonFile(const SeasonDirectory& folder) : PreviousSeasonFile(folder.Path()) {}
  PreviousTotals ReadPreviousTeamTotals(TeamIndex team) const;
  std::array<std::int32_t, kSeasonWeeks> ReadWeekDates() const;      // YYMMDD, rounded
  std::array<PreviousGame, kPreviousSeasonGames> ReadGames() const;  // game k is [k - 1]
 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace sss
