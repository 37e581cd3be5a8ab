/*
 * Loads the season folder's binary files whole into memory and reads or changes fixed-length
 * records in them, at places given by file_map. A SeasonFile works on image_: each write method
 * copies a record out, changes it and stores it back, and nothing reaches the disk until Commit.
 * Commit adds the journal lines, then replaces the file through a flushed temporary and a rename,
 * and takes the journal lines back if that fails; Discard returns to the last committed image.
 * ScheduleFile and PreviousSeasonFile load their bytes once and only read them. The clean-up
 * functions remove temporaries that an interrupted save left behind.
 */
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
#include <functional>

#include "season/file_map.h"
#include "season/mbf.h"
#include "season/number_form.h"

namespace sss {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Record = std::array<std::uint8_t, file_map::season_file::kRecordLength>;
using file_map::Field;
using file_map::RecordRun;

// A missing or damaged part of a file reads as zero bytes.
std::uint8_t ByteAt(const Bytes& bytes, long offset) {
  if (offset < 0 || offset >= static_cast<long>(bytes.size())) return 0;
  return bytes[static_cast<std::size_t>(offset)];
}

// Low byte first, then the sign restored by the last cast: the bytes DD FF make 0xFFDD, 65501
// unsigned, which is -35.
std::int16_t Int16At(const Bytes& bytes, long offset) {
  const auto value =
      static_cast<std::uint16_t>(ByteAt(bytes, offset) | (ByteAt(bytes, offset + 1) << 8));
  return static_cast<std::int16_t>(value);
}

// Gathers the bytes one by one through ByteAt, so a number cut off by the end of the file is
// filled up with zero bytes instead of being read out of bounds.
float MbfAt(const Bytes& bytes, long offset) {
  MbfBytes mbf;
  for (int i = 0; i < 4; ++i) mbf[i] = ByteAt(bytes, offset + i);
  return MbfToSingle(mbf);
}

// A field of record n of a run of records.
std::int16_t Int16Field(const Bytes& bytes, const RecordRun& run, int n, const Field& field) {
  // The field's offset counts from the start of its record, so the record's own offset in the file
  // is added. The callers below number records from 1.
  return Int16At(bytes, run.Offset(n) + field.offset);
}
float MbfField(const Bytes& bytes, const RecordRun& run, int n, const Field& field) {
  return MbfAt(bytes, run.Offset(n) + field.offset);
}

// A field of a record and the member of T that holds its value.
template <typename T, typename Value>
struct Binding {
  // A pointer to member rather than a value, so that one constant table serves for reading into an
  // object and for writing from one.
  Field field;
  Value T::*member;
};

// A record of two-byte integers, each field into its member.
template <typename T, std::size_t N>
T ReadInt16Fields(const Bytes& bytes, const RecordRun& run, int n,
                  const std::array<Binding<T, std::int16_t>, N>& bindings) {
  // Value-initialised first, so a member that has no binding keeps its default.
  T value{};
  for (const auto& [field, member] : bindings) value.*member = Int16Field(bytes, run, n, field);
  return value;
}

// The error number is a parameter because a clean-up call such as unlink may change errno before
// the error is thrown; a caller can save it first.
[[noreturn]] void ThrowSystemError(const std::filesystem::path& path, int error) {
  throw DataFileError(path, std::strerror(error));
}

float FieldMbf(const Record& record, const Field& field) {
  return MbfToSingle(record.data() + field.offset);
}

// The whole width of the field, padding blanks included; nothing is trimmed.
std::string FieldText(const Record& record, const Field& field) {
  return std::string(record.begin() + field.offset, record.begin() + field.offset + field.width);
}

// Fills the field to its width: in four bytes "AB" is stored as "AB" and two blanks, "ABCDE" as
// "ABCD". An empty text therefore blanks the field.
void PutText(Record& record, const Field& field, const std::string& text) {
  for (int i = 0; i < field.width; ++i) {
    record[field.offset + i] =
        i < static_cast<int>(text.size()) ? static_cast<std::uint8_t>(text[i]) : ' ';
  }
}

// --- Writing a whole file atomically -------------------------------------

class Descriptor {
 public:
  // Takes ownership of the descriptor. A failed open's -1 may be passed in: it is not closed, and
  // the caller finds it through get().
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  // A copy would close the same number twice, and by then the number might belong to another open
  // file.
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closing can report a delayed write error, so it is checked.
  int Close() {
    const int result = ::close(fd_);
    // Cleared even when close reports an error, so that the destructor does not close the number a
    // second time.
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

// A file marked read-only is never replaced, even by a user whom the system
// would let write it (the rename would otherwise go through silently).
void RequireWritable(const std::filesystem::path& path, mode_t& mode) {
  // Looks at the file a save would replace. A missing file passes and leaves `mode` as the caller
  // set it, so a first save can create it; an existing file hands back its own permissions.
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    if (errno == ENOENT) return;
    ThrowSystemError(path, errno);
  }
  // Drops the file type and keeps the permission bits with set-user-ID, set-group-ID and sticky,
  // for fchmod to give to the new file.
  mode = status.st_mode & 07777;
  if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    throw DataFileError(path, "the file is read-only");
  }
  // The bits alone do not tell whether this user may write or whether the file system is mounted
  // read-only; an open for writing does. Without O_TRUNC the contents stay as they are.
  Descriptor probe(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
  if (probe.get() < 0) ThrowSystemError(path, errno);
}

void WriteAll(int fd, const Bytes& bytes, const std::filesystem::path& path) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // write may take fewer bytes than it was given. If 4096 of 5000 go out, `done` becomes 4096
    // and the next call asks for the remaining 904.
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      ThrowSystemError(path, errno);
    }
    done += static_cast<std::size_t>(written);
  }
}

// Once renamed, the new image is the file: a folder that cannot be flushed
// only leaves the rename less sure to outlive a crash (the file is then the
// old image or the new one), so the save has not failed and nothing is said.
void SyncFolder(const std::filesystem::path& folder) {
  Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.get() >= 0) ::fsync(directory.get());
}

// A bare file name has an empty parent path, which the system calls would not accept as a folder,
// so the current folder is named instead.
std::filesystem::path FolderOf(const std::filesystem::path& path) {
  return path.parent_path().empty() ? "." : path.parent_path();
}

// A path as a message shows it: whole, without "." parts. A relative one is
// completed only while the current folder is there; it is never an error.
std::string ShownPath(const std::filesystem::path& path) {
  // lexically_normal works on the text alone, so the path need not exist and links are not
  // followed.
  if (path.is_absolute()) return path.lexically_normal().string();
  std::error_code error;
  const std::filesystem::path whole = std::filesystem::absolute(path, error);
  return (error ? path : whole).lexically_normal().string();
}

// mkstemp wants its template to end in these six characters and replaces them with its own.
constexpr std::string_view kTemporarySuffix = "XXXXXX";

// Cut from OwnTemporaryPattern, so that making a temporary and recognising one follow the same
// naming. For FOOTBALL.DAT it gives ".FOOTBALL.DAT.sss-temp-".
std::string TemporaryPrefix(const std::string& name) {
  const std::string pattern = OwnTemporaryPattern(name);
  return pattern.substr(0, pattern.size() - kTemporarySuffix.size());
}

bool IsTemporaryName(const std::string& name, const std::string& prefix) {
  constexpr std::size_t kTemporarySuffixLength = kTemporarySuffix.size();
  // The exact length is tested first, so the range below covers just the six characters after the
  // prefix; rfind with position 0 matches at the start only.
  if (name.size() != prefix.size() + kTemporarySuffixLength || name.rfind(prefix, 0) != 0)
    return false;
  return std::all_of(name.begin() + static_cast<long>(prefix.size()), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  });
}

// A temporary of any file: a dot, the file's name, the mark and six letters.
bool IsAnyOwnTemporaryName(const std::string& entry) {
  // The length of everything after the file's name. The prefix of an empty name is "..sss-temp-",
  // 11 characters; less the leading dot and plus the six of the suffix that makes 16.
  const std::size_t tail = TemporaryPrefix("").size() - 1 + kTemporarySuffix.size();
  // Room for the leading dot and a name of at least one character; it also keeps the unsigned
  // subtraction below from wrapping. ".A.sss-temp-abc123" has 18 characters, just enough, and
  // yields the name "A".
  if (entry.size() < tail + 2) return false;
  return IsTemporaryName(entry, TemporaryPrefix(entry.substr(1, entry.size() - tail - 1)));
}

// Unlinks the regular files of the folder whose names `chosen` picks.
void RemoveTemporariesNamed(const std::filesystem::path& folder,
                            const std::function<bool(const std::string&)>& chosen) {
  // A folder that cannot be opened is passed over without an error, since this is only clean-up; a
  // failed unlink is ignored in the same way.
  DIR* directory = ::opendir(folder.c_str());
  if (directory == nullptr) return;
  while (const dirent* entry = ::readdir(directory)) {
    if (!chosen(entry->d_name)) continue;
    const std::filesystem::path candidate = folder / entry->d_name;
    struct stat status {};
    // lstat does not follow links, so a symbolic link with a matching name is not a regular file
    // here and stays.
    if (::lstat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode))
      ::unlink(candidate.c_str());
  }
  ::closedir(directory);
}

// Creates the temporary file, fills it and flushes it; removed again on failure.
std::string WriteTemporaryCopy(const std::filesystem::path& path, const Bytes& bytes, mode_t mode) {
  // Made in the folder of the file it will replace, because rename cannot move a file to another
  // file system. mkstemp writes the final characters into `name`, which is why the string must be
  // modifiable.
  std::string name = (FolderOf(path) / OwnTemporaryPattern(path.filename().string())).string();
  Descriptor file(::mkstemp(name.data()));
  if (file.get() < 0) {
    // Saved at once: building the message calls ShownPath, which may ask the system for the
    // current folder and change errno.
    const int error = errno;
    throw DataFileError(path, std::strerror(error),
                        "no new file can be made in its folder " + ShownPath(FolderOf(path)));
  }
  try {
    WriteAll(file.get(), bytes, path);
    // The data must be on disk before the caller renames the file, or a crash could leave the real
    // name on an incomplete image. The chain stops at the first call that fails, so errno belongs
    // to that call.
    if (::fchmod(file.get(), mode) != 0 || ::fsync(file.get()) != 0 || file.Close() != 0) {
      ThrowSystemError(path, errno);
    }
  } catch (...) {
    ::unlink(name.c_str());
    // Passes on the original exception, which names the data file and not the temporary.
    throw;
  }
  // From here the caller owns the temporary and has to rename it or unlink it.
  return name;
}

// A missing path is not a link, so CommitTarget returns it unchanged and a first save can create
// the file.
bool IsSymbolicLink(const std::filesystem::path& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

// The file a commit replaces: the data file itself, or the regular file its
// link points to (so that the link stays a link). A dangling link is a
// missing file.
std::filesystem::path CommitTarget(const std::filesystem::path& path) {
  if (!IsSymbolicLink(path)) return path;
  // With a null buffer realpath allocates the result itself; it is copied into a path and then
  // freed.
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) ThrowSystemError(path, errno);
  const std::filesystem::path target(resolved);
  std::free(resolved);
  struct stat status {};
  // Errors from here on name the link the caller knows, not the file it leads to.
  if (::stat(target.c_str(), &status) != 0) ThrowSystemError(path, errno);
  if (!S_ISREG(status.st_mode))
    throw DataFileError(path, "the link does not point to a regular file");
  return target;
}

// Permission bits of a file that did not exist before: 0666 less the umask,
// as open(2) would give it. mkstemp makes its file 0600 whatever the umask,
// so the bits are set by hand. The umask can only be read by setting it:
// read once, before any file of the run is written.
mode_t NewFileMode() {
  static const mode_t mode = [] {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // With a umask of 022 this gives 0644.
    return static_cast<mode_t>(0666 & ~mask);
  }();
  return mode;
}

}  // namespace

// what() carries the file name alone, as in "FOOTBALL.DAT: the file is read-only"; the detailed
// text has the whole path and, if there is one, the cause in brackets.
DataFileError::DataFileError(const std::filesystem::path& path, const std::string& reason,
                             const std::string& cause)
    : std::runtime_error(path.filename().string() + ": " + reason),
      detailed_(ShownPath(path) + ": " + reason + (cause.empty() ? "" : " (" + cause + ")")) {}

// --- Whole files ------------------------------------------------------------

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path) {
  // Reads until read returns 0 instead of asking for the size beforehand. An empty file gives an
  // empty vector, a missing one a DataFileError.
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) ThrowSystemError(path, errno);
  Bytes bytes;
  std::uint8_t buffer[4096];
  for (;;) {
    const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
    if (count == 0) return bytes;
    if (count < 0) {
      // A signal came before any byte was read, so the same read is tried again.
      if (errno == EINTR) continue;
      ThrowSystemError(path, errno);
    }
    bytes.insert(bytes.end(), buffer, buffer + count);
  }
}

void WriteFileAtomically(const std::filesystem::path& path,
                         const std::vector<std::uint8_t>& bytes) {
  // The link is resolved first, so that the write check, the temporary and the rename all concern
  // the real file and its folder.
  const std::filesystem::path target = CommitTarget(path);
  // The mode for a new file; RequireWritable overwrites it when the file exists, so a replaced
  // file keeps its permissions.
  mode_t mode = NewFileMode();
  RequireWritable(target, mode);
  const std::string temporary = WriteTemporaryCopy(target, bytes, mode);
  // rename swaps the file in one step: another program opening the name finds the whole old image
  // or the whole new one.
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    // Saved before unlink can change it.
    const int error = errno;
    ::unlink(temporary.c_str());
    ThrowSystemError(target, error);
  }
  SyncFolder(FolderOf(target));
}

// Goes through the checks of WriteFileAtomically without writing. It answers for the present
// moment only, so the save itself can still fail.
bool DataFileReplaceable(const std::filesystem::path& path) {
  try {
    const std::filesystem::path target = CommitTarget(path);
    mode_t mode = NewFileMode();
    RequireWritable(target, mode);
    // The folder matters as well as the file, because a save creates a new entry in it and renames
    // that.
    return ::access(FolderOf(target).c_str(), W_OK | X_OK) == 0;
  } catch (const DataFileError&) {
    return false;
  }
}

// For FOOTBALL.DAT this is ".FOOTBALL.DAT.sss-temp-XXXXXX". The leading dot keeps it out of
// ordinary listings.
std::string OwnTemporaryPattern(const std::string& name) {
  return "." + name + ".sss-temp-" + std::string(kTemporarySuffix);
}

// The lock is not used in the body; the parameter makes the caller have one, because the temporary
// of a save under way has the same kind of name and would be removed too.
void RemoveOwnTemporaries(const std::filesystem::path& folder, const std::string& name,
                          const SeasonLock& /*held*/) {
  const std::string prefix = TemporaryPrefix(name);
  RemoveTemporariesNamed(folder,
                         [&](const std::string& entry) { return IsTemporaryName(entry, prefix); });
}

void RemoveLeftTemporaries(const std::filesystem::path& season_folder, const SeasonLock& held) {
  // This sweep covers temporaries of any file but stays in the season folder; the next call also
  // reaches the folder that a linked season file points into.
  RemoveTemporariesNamed(season_folder, IsAnyOwnTemporaryName);
  RemoveStaleCommitFiles(FindDataFile(season_folder, kSeasonFileName).path, held);
}

void RemoveStaleCommitFiles(const std::filesystem::path& data_file, const SeasonLock& held) {
  RemoveOwnTemporaries(FolderOf(data_file), data_file.filename().string(), held);
  // A save through a link puts its temporary beside the link's target, so that folder has to be
  // searched too. A link that cannot be resolved is left alone.
  if (!IsSymbolicLink(data_file)) return;
  char* resolved = ::realpath(data_file.c_str(), nullptr);
  if (resolved == nullptr) return;
  const std::filesystem::path target(resolved);
  std::free(resolved);
  RemoveOwnTemporaries(FolderOf(target), target.filename().string(), held);
}

DataFileLookup FindDataFile(const std::filesystem::path& folder, const std::string& name) {
  DataFileLookup lookup{folder / name, {}};
  struct stat status {};
  // An entry with the exact name wins, even a dangling link, as lstat looks at the entry itself.
  // Other spellings are searched for only without it.
  if (::lstat(lookup.path.c_str(), &status) == 0) return lookup;
  DIR* directory = ::opendir(folder.c_str());
  if (directory == nullptr) return lookup;
  while (const dirent* entry = ::readdir(directory)) {
    if (SameIgnoringCase(entry->d_name, name)) lookup.other_cases.emplace_back(entry->d_name);
  }
  ::closedir(directory);
  // readdir promises no order, so the names are sorted to make the list the same each time.
  std::sort(lookup.other_cases.begin(), lookup.other_cases.end());
  // A single other spelling, such as football.dat, is taken as the file. With several, the path
  // stays as asked for and other_cases lists them, leaving the choice to the caller.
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
  // Blanks are skipped between digits as well, so "1 2" reads as 12. A decimal point ends the
  // number, "3.5" giving 3, as does a sign after the start, "1-2" giving 1. A text without digits
  // gives 0.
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

// The last characters of a number's text form that fit the field.
std::string FitTo(const Field& field, const std::string& text) {
  // Aligned to the right, and a longer text loses its front, where PutText would cut the end: in
  // two characters "7" becomes " 7" and "110" becomes "10".
  const auto count = static_cast<std::size_t>(field.width);
  return text.size() <= count ? std::string(count - text.size(), ' ') + text
                              : text.substr(text.size() - count);
}

double NumberIn(const std::string& code, const Field& field) {
  return TextNumber(
      code.substr(static_cast<std::size_t>(field.offset), static_cast<std::size_t>(field.width)));
}

constexpr file_map::season_file::SettingsCodeFields kCode = file_map::season_file::kSettingsCode;

}  // namespace

std::string EncodeSettingsCode(float vigorish, int week, int view) {
  // The order of the joined parts has to agree with the offsets in kCode, by which
  // DecodeSettingsCode cuts the code apart.
  return FitTo(kCode.vigorish_tenths, TextForm(vigorish)) +
         FitTo(kCode.last_run_week, TextForm(week)) + FitTo(kCode.view, TextForm(view));
}

SettingsCode DecodeSettingsCode(const std::string& code) {
  // Brought to full width first, because substr throws for an offset beyond the end. Blanks read
  // as 0, so an empty code decodes to zeros.
  std::string padded = code;
  padded.resize(static_cast<std::size_t>(file_map::season_file::kWeekTally.settings_code.width),
                ' ');
  SettingsCode decoded;
  decoded.vigorish = static_cast<float>(NumberIn(padded, kCode.vigorish_tenths) / 10);
  decoded.last_run_week =
      static_cast<std::int16_t>(std::nearbyint(NumberIn(padded, kCode.last_run_week)));
  decoded.view = static_cast<std::int16_t>(NumberIn(padded, kCode.view));
  return decoded;
}

// --- FOOTBALL.DAT ----------------------------------------------------------------

namespace fm = file_map::season_file;

namespace {

// Returns a copy: changes to it reach the image only through StoreRecord. A record beyond the end
// of the image reads as zero bytes.
Record ReadRecord(const Bytes& image, int number) {
  Record record{};
  const long start = fm::kRecords.Offset(number);
  for (std::size_t i = 0; i < record.size(); ++i)
    record[i] = ByteAt(image, start + static_cast<long>(i));
  return record;
}

void StoreRecord(Bytes& image, int number, const Record& record) {
  // Refused before the offset is turned into an unsigned size, where a negative one would become
  // huge.
  if (number < 1) throw std::out_of_range("record number " + std::to_string(number));
  const auto start = static_cast<std::size_t>(fm::kRecords.Offset(number));
  // A short image grows to hold the record, and any gap before it is filled with the zero bytes
  // that ReadRecord already reported there.
  if (image.size() < start + record.size()) image.resize(start + record.size(), 0);
  std::copy(record.begin(), record.end(), image.begin() + static_cast<long>(start));
}

// Keeps a wrong game number from being turned into the number of some other record. It throws
// std::out_of_range, which handlers of DataFileError do not catch.
void CheckGameNumber(int game) {
  if (game < 1 || game > kMaxWeekGames)
    throw std::out_of_range("stored game " + std::to_string(game));
}

// Which member of T each field of a FOOTBALL.DAT record holds: its text
// fields and its numbers, these in the order of the record. Reading and
// writing a record both go by the one table, so the two cannot part.
template <typename T, std::size_t Texts, std::size_t Numbers>
struct RecordLayout {
  std::array<Binding<T, std::string>, Texts> texts;
  std::array<Binding<T, float>, Numbers> numbers;
};

// The record against the spread stands apart as text, so WriteTeamStats can write the numbers and
// leave it alone.
constexpr RecordLayout<TeamStats, 1, 6> kTeamLayout{
    {{{fm::kTeam.ats_record, &TeamStats::AtsRecord}}},
    {{{fm::kTeam.rushing_yards_for, &TeamStats::RushingYardsFor},
      {fm::kTeam.passing_yards_for, &TeamStats::PassingYardsFor},
      {fm::kTeam.rushing_yards_against, &TeamStats::RushingYardsAgainst},
      {fm::kTeam.passing_yards_against, &TeamStats::PassingYardsAgainst},
      {fm::kTeam.points_for, &TeamStats::PointsFor},
      {fm::kTeam.points_against, &TeamStats::PointsAgainst}}}};

constexpr RecordLayout<WeekTally, 2, 5> kWeekTallyLayout{
    {{{fm::kWeekTally.counters, &WeekTally::counters},
      {fm::kWeekTally.settings_code, &WeekTally::settings}}},
    {{{fm::kWeekTally.money, &WeekTally::money},
      {fm::kWeekTally.season_money, &WeekTally::season_money},
      {fm::kWeekTally.tied_bets, &WeekTally::tied_bets},
      {fm::kWeekTally.tied_picks, &WeekTally::tied_picks},
      {fm::kWeekTally.season_bets_won, &WeekTally::season_bets_won}}}};

constexpr RecordLayout<SeasonTally, 2, 5> kSeasonTallyLayout{
    {{{fm::kSeasonTotals.carried_a, &SeasonTally::carried_a},
      {fm::kSeasonTotals.carried_f6, &SeasonTally::carried_f6}}},
    {{{fm::kSeasonTotals.games_bet, &SeasonTally::games_bet},
      {fm::kSeasonTotals.tied_bets, &SeasonTally::tied_bets},
      {fm::kSeasonTotals.tied_picks, &SeasonTally::tied_picks},
      {fm::kSeasonTotals.picks_won, &SeasonTally::picks_won},
      {fm::kSeasonTotals.picks, &SeasonTally::picks}}}};

// home_blanks has no member to hold it and so is not in this table; WriteStoredGame fills it
// separately.
constexpr RecordLayout<StoredGame, 1, 6> kStoredGameLayout{
    {{{fm::kStoredGame.mark, &StoredGame::mark}}},
    {{{fm::kStoredGame.home, &StoredGame::home},
      {fm::kStoredGame.visitor, &StoredGame::visitor},
      {fm::kStoredGame.spread, &StoredGame::spread},
      {fm::kStoredGame.home_field, &StoredGame::home_field},
      {fm::kStoredGame.bet, &StoredGame::bet},
      {fm::kStoredGame.play_code, &StoredGame::play_code}}}};

// Texts keep their padding, so PutFields writes an unchanged one back byte for byte.
template <typename T, std::size_t Texts, std::size_t Numbers>
T ReadFields(const Record& record, const RecordLayout<T, Texts, Numbers>& layout) {
  T value;
  for (const auto& [field, member] : layout.texts) value.*member = FieldText(record, field);
  for (const auto& [field, member] : layout.numbers) value.*member = FieldMbf(record, field);
  return value;
}

}  // namespace

// Members are initialised in the order of their declaration, so path_ has to be declared before
// image_, and image_ before committed_. The file may have been found under another spelling, and
// saves then go to that name.
SeasonFile::SeasonFile(std::filesystem::path folder)
    : folder_(folder),
      path_(FindDataFile(folder, kSeasonFileName).path),
      image_(ReadFileBytes(path_)),
      committed_(image_) {}

namespace {

// Encodes one value into a record field; a value too large for the file is an
// error of the file it was meant for.
void PutMbf(Record& record, const Field& field, float value, const std::filesystem::path& path) {
  try {
    const MbfBytes bytes = SingleToMbf(value);
    std::copy(bytes.begin(), bytes.end(), record.begin() + field.offset);
  } catch (const MbfOverflow& overflow) {
    // The record being filled is the caller's copy, so after this error the image is still as it
    // was before the write method was called.
    throw DataFileError(path, overflow.what());
  }
}

template <typename T, std::size_t Texts, std::size_t Numbers>
void PutNumbers(Record& record, const T& value, const RecordLayout<T, Texts, Numbers>& layout,
                const std::filesystem::path& path) {
  for (const auto& [field, member] : layout.numbers) PutMbf(record, field, value.*member, path);
}

template <typename T, std::size_t Texts, std::size_t Numbers>
void PutFields(Record& record, const T& value, const RecordLayout<T, Texts, Numbers>& layout,
               const std::filesystem::path& path) {
  for (const auto& [field, member] : layout.texts) PutText(record, field, value.*member);
  PutNumbers(record, value, layout, path);
}

}  // namespace

TeamStats SeasonFile::ReadTeamRecord(TeamIndex team) const {
  return ReadFields(ReadRecord(image_, fm::TeamRecord(team)), kTeamLayout);
}

// Replaces the six totals with the given ones, while WriteTeamReview adds to the points already
// stored.
void SeasonFile::WriteTeamStats(TeamIndex team, const TeamStats& stats) {
  Record record = ReadRecord(image_, fm::TeamRecord(team));
  PutNumbers(record, stats, kTeamLayout, path_);  // the record against the spread kept
  StoreRecord(image_, fm::TeamRecord(team), record);
}

// Not repeatable: with 120 points stored, a score of 24 makes 144, and a second call 168. The
// record against the spread is replaced, and the yards stay.
void SeasonFile::WriteTeamReview(TeamIndex team, float points_for, float points_against,
                                 const std::string& ats_record) {
  Record record = ReadRecord(image_, fm::TeamRecord(team));
  const auto& f = fm::kTeam;
  PutText(record, f.ats_record, ats_record);
  PutMbf(record, f.points_for, FieldMbf(record, f.points_for) + points_for, path_);
  PutMbf(record, f.points_against, FieldMbf(record, f.points_against) + points_against, path_);
  StoreRecord(image_, fm::TeamRecord(team), record);
}

SettingsCode SeasonFile::ReadSettingsCode() const {
  return DecodeSettingsCode(
      FieldText(ReadRecord(image_, fm::kWeekTallyRecord), fm::kWeekTally.settings_code));
}

// Resets the week's figures and stores the new settings code. The season's money and bets won
// share this record and are left as they are.
void SeasonFile::WriteWeekStart(float vigorish, int week, int view) {
  Record record = ReadRecord(image_, fm::kWeekTallyRecord);
  const auto& f = fm::kWeekTally;
  // The digit characters '0', not zero bytes, as the field is text.
  PutText(record, f.counters, "00000000");
  PutMbf(record, f.money, 0, path_);
  PutMbf(record, f.tied_bets, 0, path_);
  PutText(record, f.settings_code, EncodeSettingsCode(vigorish, week, view));
  PutMbf(record, f.tied_picks, 0, path_);
  StoreRecord(image_, fm::kWeekTallyRecord, record);
}

WeekTally SeasonFile::ReadWeekTally() const {
  return ReadFields(ReadRecord(image_, fm::kWeekTallyRecord), kWeekTallyLayout);
}

// Writes the settings code from the tally as well, so start from ReadWeekTally to keep the stored
// one.
void SeasonFile::WriteWeekTally(const WeekTally& tally) {
  Record record = ReadRecord(image_, fm::kWeekTallyRecord);
  PutFields(record, tally, kWeekTallyLayout, path_);
  StoreRecord(image_, fm::kWeekTallyRecord, record);
}

SeasonTally SeasonFile::ReadSeasonTally() const {
  return ReadFields(ReadRecord(image_, fm::kSeasonTotalsRecord), kSeasonTallyLayout);
}

// The two carried texts are written from the tally too; one not obtained from ReadSeasonTally
// would replace them.
void SeasonFile::WriteSeasonTally(const SeasonTally& tally) {
  Record record = ReadRecord(image_, fm::kSeasonTotalsRecord);
  PutFields(record, tally, kSeasonTallyLayout, path_);
  StoreRecord(image_, fm::kSeasonTotalsRecord, record);
}

StoredGame SeasonFile::ReadStoredGame(int game) const {
  CheckGameNumber(game);
  return ReadFields(ReadRecord(image_, fm::StoredGameRecord(game)), kStoredGameLayout);
}

void SeasonFile::WriteStoredGame(int game, const StoredGame& stored) {
  CheckGameNumber(game);
  Record record = ReadRecord(image_, fm::StoredGameRecord(game));
  PutText(record, fm::kStoredGame.home_blanks, "");
  PutFields(record, stored, kStoredGameLayout, path_);
  StoreRecord(image_, fm::StoredGameRecord(game), record);
}

// Changes the mark alone; the game's teams, spread and bet are stored back as they were read.
void SeasonFile::WriteResultMark(int game, char mark) {
  CheckGameNumber(game);
  Record record = ReadRecord(image_, fm::StoredGameRecord(game));
  PutText(record, fm::kStoredGame.mark, std::string(1, mark));
  StoreRecord(image_, fm::StoredGameRecord(game), record);
}

void SeasonFile::Commit() {
  // With nothing changed the file is not touched. Journal lines waiting alone are enough to go on.
  if (image_ == committed_ && journal_.empty()) return;
  JournalAppend journal(folder_, journal_);
  // Comes before the file is replaced. If it throws, the season file has not been touched and
  // image_ and journal_ still hold everything for another try.
  journal.Write();
  try {
    WriteFileAtomically(path_, image_);
  } catch (const DataFileError&) {
    // A line is never kept for a save that did not land; a retry adds it again.
    journal.Undo();
    throw;
  }
  // Reached only when both the journal and the file are written. Doing this earlier would make a
  // retry after a failure believe there was nothing to save.
  committed_ = image_;
  journal_.clear();
}

// Returns to the image last saved, or to the one loaded if there was no save, and drops the
// journal lines that belonged to the changes.
void SeasonFile::Discard() {
  image_ = committed_;
  journal_.clear();
}

// --- SCHEDULE.92 --------------------------------------------------------------------

ScheduleFile::ScheduleFile(std::filesystem::path folder)
    : bytes_(ReadFileBytes(FindDataFile(folder, kScheduleFileName).path)) {}

std::array<float, kSeasonWeeks> ScheduleFile::ReadWeekDates() const {
  namespace map = file_map::schedule_file;
  std::array<float, kSeasonWeeks> dates{};
  for (int week = 1; week <= kSeasonWeeks; ++week) {
    // Weeks count from 1 in the file and from 0 in the array. A week missing from a short file
    // gives 0.
    dates[week - 1] = MbfField(bytes_, map::kWeekDates, week, map::kWeekDate);
  }
  return dates;
}

// A number beyond the end of the file gives a game of zeros, not an error, because missing bytes
// read as zero.
ScheduleGame ScheduleFile::ReadScheduleGame(int schedule_game) const {
  namespace map = file_map::schedule_file;
  static constexpr std::array<Binding<ScheduleGame, std::int16_t>, 4> kLayout{
      {{map::kGame.visitor, &ScheduleGame::visitor},
       {map::kGame.home, &ScheduleGame::home},
       {map::kGame.visitor_games_before, &ScheduleGame::visitor_games_before},
       {map::kGame.home_games_before, &ScheduleGame::home_games_before}}};
  return ReadInt16Fields(bytes_, map::kGames, schedule_game, kLayout);
}

// --- 1991STAT.DAT -------------------------------------------------------------------

namespace previous = file_map::previous_season_file;

PreviousSeasonFile::PreviousSeasonFile(std::filesystem::path folder)
    : bytes_(ReadFileBytes(FindDataFile(folder, kPreviousSeasonFileName).path)) {}

// The team index serves directly as the record number in the run.
PreviousTotals PreviousSeasonFile::ReadPreviousTeamTotals(TeamIndex team) const {
  PreviousTotals totals;
  for (int i = 0; i < previous::kTotalsPerTeam; ++i)
    totals.values[i] = Int16Field(bytes_, previous::kTeamTotals, team, previous::Total(i));
  return totals;
}

std::array<std::int32_t, kSeasonWeeks> PreviousSeasonFile::ReadWeekDates() const {
  std::array<std::int32_t, kSeasonWeeks> dates{};
  for (int week = 1; week <= kSeasonWeeks; ++week) {
    const float date = MbfField(bytes_, previous::kWeekDates, week, previous::kWeekDate);
    // The file keeps the date as a floating-point number. It is checked before it becomes an
    // integer, since converting a float outside the range is undefined in C++; a date that is
    // refused becomes 0.
    dates[week - 1] = WholeWithin(date, INT32_MIN, INT32_MAX).value_or(0);
  }
  return dates;
}

std::array<PreviousGame, kPreviousSeasonGames> PreviousSeasonFile::ReadGames() const {
  static constexpr std::array<Binding<PreviousGame, std::int16_t>, 5> kLayout{
      {{previous::kGame.visitor, &PreviousGame::visitor},
       {previous::kGame.home, &PreviousGame::home},
       {previous::kGame.visitor_score, &PreviousGame::visitor_score},
       {previous::kGame.home_score, &PreviousGame::home_score},
       {previous::kGame.home_spread_tenths, &PreviousGame::home_spread_tenths}}};
  // The array has a fixed size, so games missing from a short file stay in it as entries of zeros.
  std::array<PreviousGame, kPreviousSeasonGames> games{};
  for (int k = 1; k <= kPreviousSeasonGames; ++k)
    games[k - 1] = ReadInt16Fields(bytes_, previous::kGames, k, kLayout);
  return games;
}

}  // namespace sss
