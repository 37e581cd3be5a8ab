#include "season/records.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "season/mbf.h"
#include "season/number_form.h"

namespace sss {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Record = std::array<std::uint8_t, SeasonFile::kRecordLength>;

// Field offsets inside a FOOTBALL.DAT record: A is 8 bytes, F1..F6 4 bytes each.
constexpr int kFieldA = 0;
constexpr int kFieldAWidth = 8;
constexpr int kFieldWidth = 4;
constexpr int FieldOffset(int f) { return 8 + 4 * (f - 1); }  // F1..F6

constexpr int kSettingsRecord = 30;
constexpr int kFirstGameRecord = 30;  // game g is record 30 + g
constexpr int kSeasonTotalsRecord = 45;

// A missing or damaged part of a file reads as zero bytes.
std::uint8_t ByteAt(const Bytes& bytes, long offset) {
  if (offset < 0 || offset >= static_cast<long>(bytes.size())) return 0;
  return bytes[static_cast<std::size_t>(offset)];
}

std::int16_t Int16At(const Bytes& bytes, long offset) {
  const auto value =
      static_cast<std::uint16_t>(ByteAt(bytes, offset) | (ByteAt(bytes, offset + 1) << 8));
  return static_cast<std::int16_t>(value);
}

float MbfAt(const Bytes& bytes, long offset) {
  MbfBytes mbf;
  for (int i = 0; i < 4; ++i) mbf[i] = ByteAt(bytes, offset + i);
  return MbfToSingle(mbf);
}

std::string ErrorText(const std::filesystem::path& path, const std::string& reason) {
  return path.filename().string() + ": " + reason;
}

[[noreturn]] void ThrowSystemError(const std::filesystem::path& path, int error) {
  throw DataFileError(ErrorText(path, std::strerror(error)));
}

float FieldMbf(const Record& record, int offset) { return MbfToSingle(record.data() + offset); }

std::string FieldText(const Record& record, int offset, int width) {
  return std::string(record.begin() + offset, record.begin() + offset + width);
}

void PutText(Record& record, int offset, int width, const std::string& text) {
  for (int i = 0; i < width; ++i) {
    record[offset + i] =
        i < static_cast<int>(text.size()) ? static_cast<std::uint8_t>(text[i]) : ' ';
  }
}

// --- Writing a whole file atomically -------------------------------------

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closing can report a delayed write error, so it is checked.
  int Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

// A file marked read-only is never replaced, even by a user whom the system
// would let write it (the rename would otherwise go through silently).
void RequireWritable(const std::filesystem::path& path, mode_t& mode) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    if (errno == ENOENT) return;
    ThrowSystemError(path, errno);
  }
  mode = status.st_mode & 07777;
  if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    throw DataFileError(ErrorText(path, "the file is read-only"));
  }
  Descriptor probe(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
  if (probe.get() < 0) ThrowSystemError(path, errno);
}

void WriteAll(int fd, const Bytes& bytes, const std::filesystem::path& path) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      ThrowSystemError(path, errno);
    }
    done += static_cast<std::size_t>(written);
  }
}

void SyncFolder(const std::filesystem::path& folder, const std::filesystem::path& path) {
  Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.get() < 0 || ::fsync(directory.get()) != 0) ThrowSystemError(path, errno);
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
  return path.parent_path().empty() ? "." : path.parent_path();
}

// A commit's temporary is the file's name behind a dot and before mkstemp's
// six letters or digits: .FOOTBALL.DAT.Ab12Cd
std::string TemporaryPrefix(const std::filesystem::path& path) {
  return "." + path.filename().string() + ".";
}
constexpr std::size_t kTemporarySuffixLength = 6;

bool IsTemporaryName(const std::string& name, const std::string& prefix) {
  if (name.size() != prefix.size() + kTemporarySuffixLength || name.rfind(prefix, 0) != 0)
    return false;
  return std::all_of(name.begin() + static_cast<long>(prefix.size()), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  });
}

// Creates the temporary file, fills it and flushes it; removed again on failure.
std::string WriteTemporaryCopy(const std::filesystem::path& path, const Bytes& bytes, mode_t mode) {
  std::string name = (FolderOf(path) / (TemporaryPrefix(path) + "XXXXXX")).string();
  Descriptor file(::mkstemp(name.data()));
  if (file.get() < 0) ThrowSystemError(path, errno);
  try {
    WriteAll(file.get(), bytes, path);
    if (::fchmod(file.get(), mode) != 0 || ::fsync(file.get()) != 0 || file.Close() != 0) {
      ThrowSystemError(path, errno);
    }
  } catch (...) {
    ::unlink(name.c_str());
    throw;
  }
  return name;
}

bool IsSymbolicLink(const std::filesystem::path& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

// The file a commit replaces: the data file itself, or the regular file its
// link points to (so that the link stays a link). A dangling link is a
// missing file.
std::filesystem::path CommitTarget(const std::filesystem::path& path) {
  if (!IsSymbolicLink(path)) return path;
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) ThrowSystemError(path, errno);
  const std::filesystem::path target(resolved);
  std::free(resolved);
  struct stat status {};
  if (::stat(target.c_str(), &status) != 0) ThrowSystemError(path, errno);
  if (!S_ISREG(status.st_mode))
    throw DataFileError(ErrorText(path, "the link does not point to a regular file"));
  return target;
}

void RemoveTemporariesBeside(const std::filesystem::path& path) {
  const std::filesystem::path folder = FolderOf(path);
  const std::string prefix = TemporaryPrefix(path);
  DIR* directory = ::opendir(folder.c_str());
  if (directory == nullptr) return;
  while (const dirent* entry = ::readdir(directory)) {
    if (!IsTemporaryName(entry->d_name, prefix)) continue;
    const std::filesystem::path candidate = folder / entry->d_name;
    struct stat status {};
    if (::lstat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode))
      ::unlink(candidate.c_str());
  }
  ::closedir(directory);
}

// Permission bits of a file that did not exist before.
constexpr mode_t kNewFileMode = 0644;

}  // namespace

// --- Whole files ------------------------------------------------------------

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path) {
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) ThrowSystemError(path, errno);
  Bytes bytes;
  std::uint8_t buffer[4096];
  for (;;) {
    const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
    if (count == 0) return bytes;
    if (count < 0) {
      if (errno == EINTR) continue;
      ThrowSystemError(path, errno);
    }
    bytes.insert(bytes.end(), buffer, buffer + count);
  }
}

void WriteFileAtomically(const std::filesystem::path& path,
                         const std::vector<std::uint8_t>& bytes) {
  const std::filesystem::path target = CommitTarget(path);
  mode_t mode = kNewFileMode;
  RequireWritable(target, mode);
  const std::string temporary = WriteTemporaryCopy(target, bytes, mode);
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    ThrowSystemError(target, error);
  }
  SyncFolder(FolderOf(target), target);
}

void RemoveStaleCommitFiles(const std::filesystem::path& data_file) {
  RemoveTemporariesBeside(data_file);
  if (!IsSymbolicLink(data_file)) return;
  char* resolved = ::realpath(data_file.c_str(), nullptr);
  if (resolved == nullptr) return;
  RemoveTemporariesBeside(resolved);
  std::free(resolved);
}

DataFileLookup FindDataFile(const std::filesystem::path& folder, const std::string& name) {
  DataFileLookup lookup{folder / name, {}};
  struct stat status {};
  if (::lstat(lookup.path.c_str(), &status) == 0) return lookup;
  DIR* directory = ::opendir(folder.c_str());
  if (directory == nullptr) return lookup;
  while (const dirent* entry = ::readdir(directory)) {
    if (SameIgnoringCase(entry->d_name, name)) lookup.other_cases.emplace_back(entry->d_name);
  }
  ::closedir(directory);
  std::sort(lookup.other_cases.begin(), lookup.other_cases.end());
  if (lookup.other_cases.size() == 1) {
    lookup.path = folder / lookup.other_cases.front();
    lookup.other_cases.clear();
  }
  return lookup;
}

// --- Settings code ------------------------------------------------------------

namespace {

// The numeric value of a text as the settings code is read: blanks skipped,
// an optional sign, digits; anything else ends the number.
double TextNumber(const std::string& text) {
  double value = 0;
  double sign = 1;
  bool started = false;
  for (char c : text) {
    if (c == ' ') continue;
    if (!started && (c == '-' || c == '+')) {
      sign = c == '-' ? -1 : 1;
      started = true;
    } else if (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
      started = true;
    } else {
      break;
    }
  }
  return sign * value;
}

std::string LastCharacters(const std::string& text, std::size_t count) {
  return text.size() <= count ? std::string(count - text.size(), ' ') + text
                              : text.substr(text.size() - count);
}

}  // namespace

std::string EncodeSettingsCode(float vigorish, int week, int view) {
  return LastCharacters(TextForm(vigorish), 1) + LastCharacters(TextForm(week), 2) +
         LastCharacters(TextForm(view), 1);
}

SettingsCode DecodeSettingsCode(const std::string& code) {
  std::string padded = code;
  padded.resize(4, ' ');
  SettingsCode decoded;
  decoded.vigorish = static_cast<float>(TextNumber(padded.substr(0, 1)) / 10);
  decoded.last_run_week =
      static_cast<std::int16_t>(std::nearbyint(TextNumber(padded.substr(1, 2))));
  decoded.view = static_cast<std::int16_t>(TextNumber(padded.substr(3, 1)));
  return decoded;
}

// --- FOOTBALL.DAT ----------------------------------------------------------------

namespace {

Record ReadRecord(const Bytes& image, int number) {
  Record record{};
  const long start = static_cast<long>(number - 1) * SeasonFile::kRecordLength;
  for (int i = 0; i < SeasonFile::kRecordLength; ++i) record[i] = ByteAt(image, start + i);
  return record;
}

void StoreRecord(Bytes& image, int number, const Record& record) {
  if (number < 1) throw std::out_of_range("record number " + std::to_string(number));
  const std::size_t start = static_cast<std::size_t>(number - 1) * SeasonFile::kRecordLength;
  if (image.size() < start + record.size()) image.resize(start + record.size(), 0);
  std::copy(record.begin(), record.end(), image.begin() + static_cast<long>(start));
}

void CheckGameNumber(int game) {
  if (game < 1 || game > kMaxWeekGames)
    throw std::out_of_range("stored game " + std::to_string(game));
}

}  // namespace

SeasonFile::SeasonFile(std::filesystem::path folder)
    : path_(FindDataFile(folder, kSeasonFileName).path),
      image_(ReadFileBytes(path_)),
      committed_(image_) {}

namespace {

// Encodes one value into a record field; a value too large for the file is an
// error of the file it was meant for.
void PutMbf(Record& record, int offset, float value, const std::filesystem::path& path) {
  try {
    const MbfBytes bytes = SingleToMbf(value);
    std::copy(bytes.begin(), bytes.end(), record.begin() + offset);
  } catch (const MbfOverflow& overflow) {
    throw DataFileError(ErrorText(path, overflow.what()));
  }
}

void PutNumericA(Record& record, float value, const std::filesystem::path& path) {
  PutMbf(record, kFieldA, value, path);
  PutText(record, kFieldA + 4, 4, "");
}

}  // namespace

TeamStats SeasonFile::ReadTeamRecord(TeamIndex team) const {
  const Record record = ReadRecord(image_, team);
  TeamStats stats;
  stats.AtsRecord = FieldText(record, kFieldA, kFieldAWidth);
  stats.RushingYardsFor = FieldMbf(record, FieldOffset(1));
  stats.PassingYardsFor = FieldMbf(record, FieldOffset(2));
  stats.RushingYardsAgainst = FieldMbf(record, FieldOffset(3));
  stats.PassingYardsAgainst = FieldMbf(record, FieldOffset(4));
  stats.PointsFor = FieldMbf(record, FieldOffset(5));
  stats.PointsAgainst = FieldMbf(record, FieldOffset(6));
  return stats;
}

void SeasonFile::WriteTeamStats(TeamIndex team, const TeamStats& stats) {
  Record record = ReadRecord(image_, team);
  PutMbf(record, FieldOffset(1), stats.RushingYardsFor, path_);
  PutMbf(record, FieldOffset(2), stats.PassingYardsFor, path_);
  PutMbf(record, FieldOffset(3), stats.RushingYardsAgainst, path_);
  PutMbf(record, FieldOffset(4), stats.PassingYardsAgainst, path_);
  PutMbf(record, FieldOffset(5), stats.PointsFor, path_);
  PutMbf(record, FieldOffset(6), stats.PointsAgainst, path_);
  StoreRecord(image_, team, record);
}

void SeasonFile::WriteTeamReview(TeamIndex team, float points_for, float points_against,
                                 const std::string& ats_record) {
  Record record = ReadRecord(image_, team);
  PutText(record, kFieldA, kFieldAWidth, ats_record);
  PutMbf(record, FieldOffset(5), FieldMbf(record, FieldOffset(5)) + points_for, path_);
  PutMbf(record, FieldOffset(6), FieldMbf(record, FieldOffset(6)) + points_against, path_);
  StoreRecord(image_, team, record);
}

SettingsCode SeasonFile::ReadSettingsCode() const {
  return DecodeSettingsCode(
      FieldText(ReadRecord(image_, kSettingsRecord), FieldOffset(4), kFieldWidth));
}

void SeasonFile::WriteWeekStart(float vigorish, int week, int view) {
  Record record = ReadRecord(image_, kSettingsRecord);
  PutText(record, kFieldA, kFieldAWidth, "00000000");
  PutMbf(record, FieldOffset(1), 0, path_);
  PutMbf(record, FieldOffset(3), 0, path_);
  PutText(record, FieldOffset(4), kFieldWidth, EncodeSettingsCode(vigorish, week, view));
  PutMbf(record, FieldOffset(5), 0, path_);
  StoreRecord(image_, kSettingsRecord, record);
}

WeekTally SeasonFile::ReadWeekTally() const {
  const Record record = ReadRecord(image_, kSettingsRecord);
  WeekTally tally;
  tally.counters = FieldText(record, kFieldA, kFieldAWidth);
  tally.money = FieldMbf(record, FieldOffset(1));
  tally.season_money = FieldMbf(record, FieldOffset(2));
  tally.tied_bets = FieldMbf(record, FieldOffset(3));
  tally.settings = FieldText(record, FieldOffset(4), kFieldWidth);
  tally.tied_picks = FieldMbf(record, FieldOffset(5));
  tally.season_bets_won = FieldMbf(record, FieldOffset(6));
  return tally;
}

void SeasonFile::WriteWeekTally(const WeekTally& tally) {
  Record record = ReadRecord(image_, kSettingsRecord);
  PutText(record, kFieldA, kFieldAWidth, tally.counters);
  PutMbf(record, FieldOffset(1), tally.money, path_);
  PutMbf(record, FieldOffset(2), tally.season_money, path_);
  PutMbf(record, FieldOffset(3), tally.tied_bets, path_);
  PutText(record, FieldOffset(4), kFieldWidth, tally.settings);
  PutMbf(record, FieldOffset(5), tally.tied_picks, path_);
  PutMbf(record, FieldOffset(6), tally.season_bets_won, path_);
  StoreRecord(image_, kSettingsRecord, record);
}

SeasonTally SeasonFile::ReadSeasonTally() const {
  const Record record = ReadRecord(image_, kSeasonTotalsRecord);
  SeasonTally tally;
  tally.carried_a = FieldText(record, kFieldA, kFieldAWidth);
  tally.games_bet = FieldMbf(record, FieldOffset(1));
  tally.tied_bets = FieldMbf(record, FieldOffset(2));
  tally.tied_picks = FieldMbf(record, FieldOffset(3));
  tally.picks_won = FieldMbf(record, FieldOffset(4));
  tally.picks = FieldMbf(record, FieldOffset(5));
  tally.carried_f6 = FieldText(record, FieldOffset(6), kFieldWidth);
  return tally;
}

void SeasonFile::WriteSeasonTally(const SeasonTally& tally) {
  Record record = ReadRecord(image_, kSeasonTotalsRecord);
  PutText(record, kFieldA, kFieldAWidth, tally.carried_a);
  PutMbf(record, FieldOffset(1), tally.games_bet, path_);
  PutMbf(record, FieldOffset(2), tally.tied_bets, path_);
  PutMbf(record, FieldOffset(3), tally.tied_picks, path_);
  PutMbf(record, FieldOffset(4), tally.picks_won, path_);
  PutMbf(record, FieldOffset(5), tally.picks, path_);
  PutText(record, FieldOffset(6), kFieldWidth, tally.carried_f6);
  StoreRecord(image_, kSeasonTotalsRecord, record);
}

StoredGame SeasonFile::ReadStoredGame(int game) const {
  CheckGameNumber(game);
  const Record record = ReadRecord(image_, kFirstGameRecord + game);
  StoredGame stored;
  stored.home = FieldMbf(record, kFieldA);
  stored.visitor = FieldMbf(record, FieldOffset(1));
  stored.spread = FieldMbf(record, FieldOffset(2));
  stored.home_field = FieldMbf(record, FieldOffset(3));
  stored.bet = FieldMbf(record, FieldOffset(4));
  stored.play_code = FieldMbf(record, FieldOffset(5));
  stored.mark = FieldText(record, FieldOffset(6), kFieldWidth);
  return stored;
}

void SeasonFile::WriteStoredGame(int game, const StoredGame& stored) {
  CheckGameNumber(game);
  Record record = ReadRecord(image_, kFirstGameRecord + game);
  PutNumericA(record, stored.home, path_);
  PutMbf(record, FieldOffset(1), stored.visitor, path_);
  PutMbf(record, FieldOffset(2), stored.spread, path_);
  PutMbf(record, FieldOffset(3), stored.home_field, path_);
  PutMbf(record, FieldOffset(4), stored.bet, path_);
  PutMbf(record, FieldOffset(5), stored.play_code, path_);
  PutText(record, FieldOffset(6), kFieldWidth, stored.mark);
  StoreRecord(image_, kFirstGameRecord + game, record);
}

void SeasonFile::WriteResultMark(int game, char mark) {
  CheckGameNumber(game);
  Record record = ReadRecord(image_, kFirstGameRecord + game);
  PutText(record, FieldOffset(6), kFieldWidth, std::string(1, mark));
  StoreRecord(image_, kFirstGameRecord + game, record);
}

void SeasonFile::Commit() {
  if (image_ == committed_) return;
  WriteFileAtomically(path_, image_);
  committed_ = image_;
}

void SeasonFile::Discard() { image_ = committed_; }

// --- SCHEDULE.92 --------------------------------------------------------------------

namespace {

constexpr int kWeekDateRecordLength = 6;
constexpr int kScheduleGameRecordLength = 12;
constexpr int kScheduleGameRecordBase = 11;  // game s is record 11 + s

long RecordStart(long record, int length) { return (record - 1) * length; }

}  // namespace

ScheduleFile::ScheduleFile(std::filesystem::path folder)
    : bytes_(ReadFileBytes(FindDataFile(folder, kScheduleFileName).path)) {}

std::array<float, 21> ScheduleFile::ReadWeekDates() const {
  std::array<float, 21> dates{};
  for (int week = 1; week <= 21; ++week) {
    dates[week - 1] = MbfAt(bytes_, RecordStart(week, kWeekDateRecordLength));
  }
  return dates;
}

ScheduleGame ScheduleFile::ReadScheduleGame(int schedule_game) const {
  const long start = RecordStart(kScheduleGameRecordBase + static_cast<long>(schedule_game),
                                 kScheduleGameRecordLength);
  ScheduleGame game;
  game.visitor = Int16At(bytes_, start);
  game.home = Int16At(bytes_, start + 2);
  game.visitor_games_before = Int16At(bytes_, start + 4);
  game.home_games_before = Int16At(bytes_, start + 6);
  return game;
}

// --- 1991STAT.DAT -------------------------------------------------------------------

namespace {

constexpr int kTotalsRecordLength = 12;
constexpr int kPreviousDateRecordBase = 56;  // week w is record 56 + w
constexpr int kPreviousGameRecordLength = 10;
constexpr int kPreviousGameRecordBase = 48;  // game k is record 48 + k

}  // namespace

PreviousSeasonFile::PreviousSeasonFile(std::filesystem::path folder)
    : bytes_(ReadFileBytes(FindDataFile(folder, kPreviousSeasonFileName).path)) {}

PreviousTotals PreviousSeasonFile::ReadPreviousTeamTotals(TeamIndex team) const {
  const long start = RecordStart(team, kTotalsRecordLength);
  PreviousTotals totals;
  for (int i = 0; i < 6; ++i) totals.values[i] = Int16At(bytes_, start + 2 * i);
  return totals;
}

std::array<std::int32_t, 21> PreviousSeasonFile::ReadWeekDates() const {
  std::array<std::int32_t, 21> dates{};
  for (int week = 1; week <= 21; ++week) {
    const float date =
        MbfAt(bytes_, RecordStart(kPreviousDateRecordBase + week, kWeekDateRecordLength));
    dates[week - 1] = WholeWithin(date, INT32_MIN, INT32_MAX).value_or(0);
  }
  return dates;
}

std::array<PreviousGame, 235> PreviousSeasonFile::ReadGames() const {
  std::array<PreviousGame, 235> games{};
  for (int k = 1; k <= 235; ++k) {
    const long start = RecordStart(kPreviousGameRecordBase + k, kPreviousGameRecordLength);
    PreviousGame& game = games[k - 1];
    game.visitor = Int16At(bytes_, start);
    game.home = Int16At(bytes_, start + 2);
    game.visitor_score = Int16At(bytes_, start + 4);
    game.home_score = Int16At(bytes_, start + 6);
    game.home_spread_tenths = Int16At(bytes_, start + 8);
  }
  return games;
}

}  // namespace sss
