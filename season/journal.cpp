/*
 * Keeps the journal of picks and bets as a CSV file, one line for each game, and brings it back in
 * step with the season file. JournalLineText and EntryOf are the two directions of the same
 * 17-field layout, so a change to one needs the other and the header changed too. JournalAppend
 * builds the new text first, writes it on Write and can take it back with Undo. Reconciling drops
 * lines at the journal's end whose games the season file still holds as unsettled.
 */
#include "season/journal.h"

#include <unistd.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "season/calendar.h"
#include "season/csv.h"
#include "season/records.h"

namespace sss {
namespace {

constexpr int kFieldCount = 17;
constexpr int kLastWeek = 21;
constexpr int kHighestScore = 999;

// In the order of Pick: no play, home, visitor; a bet's side is named as the
// pick of that side.
const std::array<std::string_view, 3> kSideNames = {"", "home", "visitor"};
// Indexed by the numeric value of JournalResult when writing, and the index found is cast back to
// it when reading, so the order must stay that of the enum.
const std::array<std::string_view, 4> kResultNames = {"none", "won", "lost", "pushed"};

// Whole cents without trailing zeros: 100, -110, 27.5, 0.
std::string NumberText(double value) {
  // Two decimals are always printed, so stripping zeros stops at the point at the latest: "100.00"
  // becomes "100." and then "100", with the zeros of the whole part kept. A tiny negative value
  // prints as "-0.00" and ends as "0".
  char text[48];
  std::snprintf(text, sizeof text, "%.2f", std::round(value * 100.0) / 100.0);
  std::string shown = text;
  while (shown.back() == '0') shown.pop_back();
  if (shown.back() == '.') shown.pop_back();
  return shown == "-0" ? "0" : shown;
}

// A field as RFC 4180 has it: quoted when it holds a comma, a quote or a
// line break.
std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string OptionalNumber(const std::optional<int>& value) {
  return value ? std::to_string(*value) : std::string();
}

// Reads one record's fields by index and names the journal line in each fault. It keeps a
// reference, so the record must outlive it, and Field checks no bounds: EntryOf tests the field
// count before it reads any.
class LineReader {
 public:
  explicit LineReader(const CsvRecord& record) : record_(record) {}

  [[noreturn]] void Fail(const std::string& what) const {
    throw DataFileError(kJournalFileName, "line " + std::to_string(record_.line) + ": " + what);
  }
  const std::string& Field(int index) const {
    return record_.fields[static_cast<std::size_t>(index)];
  }

  double Number(int index, const char* name) const {
    const std::string& text = Field(index);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also accepts "inf" and "nan", which is why the value must be finite as well as
    // use up the whole text.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value))
      Fail(std::string("the ") + name + " is not a number: " + ShownField(text));
    return value;
  }
  int Whole(int index, const char* name, int low, int high) const {
    const double value = Number(index, name);
    // The field is parsed as a real number first, so "3.0" passes as 3 while "3.5" is refused.
    // Testing the range before the cast keeps the conversion to int defined.
    if (value != std::floor(value) || value < low || value > high)
      Fail(std::string("the ") + name + " is out of range: " + ShownField(Field(index)));
    return static_cast<int>(value);
  }
  std::optional<int> Score(int index, const char* name) const {
    // An empty score means none is recorded, which is not the same as a score of 0.
    if (Field(index).empty()) return std::nullopt;
    return Whole(index, name, 0, kHighestScore);
  }
  template <std::size_t N>
  int Choice(int index, const char* name, const std::array<std::string_view, N>& names) const {
    // An empty field matches the first of kSideNames and so reads as no play; for a result it
    // matches nothing, since "none" is written out.
    for (std::size_t i = 0; i < N; ++i)
      if (Field(index) == names[i]) return static_cast<int>(i);
    Fail(std::string("the ") + name + " is not known: " + ShownField(Field(index)));
  }

 private:
  const CsvRecord& record_;
};

JournalEntry EntryOf(const CsvRecord& record) {
  const LineReader line(record);
  if (record.fields.size() != kFieldCount)
    line.Fail(std::to_string(record.fields.size()) + " fields, not " + std::to_string(kFieldCount));
  JournalEntry entry;
  entry.week = line.Whole(0, "week", 1, kLastWeek);
  entry.date = line.Field(1);
  // Team 0 is let through along with 1..28.
  entry.visitor = static_cast<TeamIndex>(line.Whole(2, "visitor", 0, kTeamCount));
  entry.home = static_cast<TeamIndex>(line.Whole(3, "home team", 0, kTeamCount));
  entry.visitor_name = line.Field(4);
  entry.home_name = line.Field(5);
  entry.home_spread = line.Number(6, "home spread");
  entry.home_field = line.Number(7, "home-field advantage");
  entry.pick = static_cast<Pick>(line.Choice(8, "pick", kSideNames));
  entry.bet_side = PickedSide(static_cast<Pick>(line.Choice(9, "bet side", kSideNames)));
  entry.bet = line.Number(10, "bet");
  entry.vigorish_percent = line.Whole(11, "vigorish", 0, 100);
  entry.visitor_score = line.Score(12, "visitor score");
  entry.home_score = line.Score(13, "home score");
  entry.pick_result = static_cast<JournalResult>(line.Choice(14, "pick result", kResultNames));
  entry.bet_result = static_cast<JournalResult>(line.Choice(15, "bet result", kResultNames));
  entry.money = line.Number(16, "money");
  // Each score may be missing by itself as far as Score can tell, so the pair is checked here:
  // both or neither.
  if (entry.visitor_score.has_value() != entry.home_score.has_value())
    line.Fail("one score without the other");
  if (entry.bet < 0) line.Fail("the bet is below 0");
  return entry;
}

// Nothing when there is no file, which callers treat as a journal not yet begun. An existing but
// empty file gives an empty text, and ParseJournal refuses that for want of a header.
std::optional<std::string> ReadJournalText(const std::filesystem::path& path) {
  if (::access(path.c_str(), F_OK) != 0) return std::nullopt;
  const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

void WriteJournalText(const std::filesystem::path& path, const std::string& text) {
  WriteFileAtomically(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// The text up to the start of the record at `line` (1 up): where a cut falls.
std::size_t OffsetOfLine(const std::string& text, int line) {
  std::size_t offset = 0;
  for (int at = 1; at < line && offset != std::string::npos; ++at) {
    offset = text.find('\n', offset);
    if (offset != std::string::npos) ++offset;
  }
  return offset == std::string::npos ? text.size() : offset;
}

// The first slot with the same two teams decides. An entry that matches no slot counts as not
// unsettled, so reconciling keeps it.
bool UnsettledSlotOf(const JournalEntry& entry, const std::vector<StoredSlot>& slots) {
  for (const StoredSlot& slot : slots)
    if (slot.home == entry.home && slot.visitor == entry.visitor) return !slot.settled;
  return false;
}

}  // namespace

std::string JournalLineText(const JournalEntry& e) {
  // The order here is the one EntryOf reads by index.
  const std::array<std::string, kFieldCount> fields = {
      std::to_string(e.week),
      CsvField(e.date),
      std::to_string(e.visitor),
      std::to_string(e.home),
      CsvField(e.visitor_name),
      CsvField(e.home_name),
      NumberText(e.home_spread),
      NumberText(e.home_field),
      std::string(kSideNames[static_cast<std::size_t>(e.pick)]),
      std::string(
          kSideNames[static_cast<std::size_t>(e.bet_side ? PickOf(*e.bet_side) : Pick::NoPlay)]),
      NumberText(e.bet),
      std::to_string(e.vigorish_percent),
      OptionalNumber(e.visitor_score),
      OptionalNumber(e.home_score),
      std::string(kResultNames[static_cast<std::size_t>(e.pick_result)]),
      std::string(kResultNames[static_cast<std::size_t>(e.bet_result)]),
      NumberText(e.money)};
  std::string line;
  // An empty line so far stands for the first field, which works because the week is a number and
  // never an empty text.
  for (const std::string& field : fields) line += (line.empty() ? "" : ",") + field;
  return line;
}

std::vector<JournalEntry> ParseJournal(std::string_view text) {
  std::vector<CsvFault> faults;
  const std::vector<CsvRecord> records = ReadCsvRows(text, kJournalHeader, faults);
  if (!faults.empty()) {
    // ReadCsvRows adds a header fault after those of the records, so without sorting the front one
    // need not be the earliest.
    SortFaults(faults);
    const CsvFault& first = faults.front();
    // The header's own fault quotes the whole header: too long for the screen.
    const std::string reason =
        first.line == 1 ? "not a journal of this program (another first line)" : first.reason;
    throw DataFileError(kJournalFileName, "line " + std::to_string(first.line) + ": " + reason);
  }
  std::vector<JournalEntry> entries;
  entries.reserve(records.size());
  // One entry for each record, in the same order; ReconcileJournal uses an entry's index to look
  // up its record. One bad record throws, and no entries are returned.
  for (const CsvRecord& record : records) entries.push_back(EntryOf(record));
  return entries;
}

std::filesystem::path JournalPath(const std::filesystem::path& folder) {
  return FindDataFile(folder, kJournalFileName).path;
}

std::vector<JournalEntry> ReadJournal(const std::filesystem::path& folder) {
  const std::optional<std::string> text = ReadJournalText(JournalPath(folder));
  if (!text) return {};
  return ParseJournal(*text);
}

std::string JournalDate(float yymmdd) {
  const long date = std::lround(yymmdd);
  const long yy = date / 10000;
  char text[40];
  // Years 00..49 are taken as 2000..2049 and 50..99 as 1950..1999, so 920906 gives "1992-09-06".
  // CalendarDate reads all two-digit years as 19yy.
  std::snprintf(text, sizeof text, "%04ld-%02ld-%02ld", yy < 50 ? 2000 + yy : 1900 + yy,
                date / 100 % 100, date % 100);
  return text;
}

// Builds the whole new text without touching the file. With no entries `after_` stays empty and
// Write does nothing. Since Write replaces the file with this text, a change made to the journal
// in between would be lost.
JournalAppend::JournalAppend(const std::filesystem::path& folder,
                             const std::vector<JournalEntry>& entries)
    : path_(JournalPath(folder)) {
  if (entries.empty()) return;
  before_ = ReadJournalText(path_);
  after_ = before_ ? *before_ : std::string(kJournalHeader) + "\n";
  for (const JournalEntry& entry : entries) after_ += JournalLineText(entry) + "\n";
}

void JournalAppend::Write() {
  if (after_.empty()) return;
  WriteJournalText(path_, after_);
  written_ = true;
}

// Does nothing unless Write has succeeded. Cutting to the old size restores the old text because
// `after_` begins with it unchanged; a journal that did not exist before is removed. If the cut
// fails, `written_` stays true and a later call can try again.
void JournalAppend::Undo() noexcept {
  if (!written_) return;
  // A cut needs no room on the disk that has just failed: the lines added
  // are the file's end.
  if (before_) {
    if (::truncate(path_.c_str(), static_cast<off_t>(before_->size())) != 0) return;
  } else {
    ::unlink(path_.c_str());
  }
  written_ = false;
}

void ReconcileJournal(const std::filesystem::path& folder, int stored_week,
                      const std::vector<StoredSlot>& slots) {
  const std::filesystem::path path = JournalPath(folder);
  const std::optional<std::string> text = ReadJournalText(path);
  if (!text) return;
  std::vector<CsvFault> faults;
  const std::vector<CsvRecord> records = ReadCsvRows(*text, kJournalHeader, faults);
  // Parsed a second time for the typed entries, while `records` supplies the line numbers. Faults
  // noted above are not looked at, since ParseJournal meets the same ones in the same text and
  // throws.
  const std::vector<JournalEntry> entries = ParseJournal(*text);
  std::size_t kept = entries.size();
  // Walks back from the end and stops at the first entry of another week or one not unsettled, so
  // only an unbroken run at the end is dropped. With 30 entries, the last two unsettled, `kept`
  // ends at 28 and the text is cut where records[28] starts.
  while (kept > 0 && entries[kept - 1].week == stored_week &&
         UnsettledSlotOf(entries[kept - 1], slots))
    --kept;
  // Nothing to drop: the file is left unwritten.
  if (kept == entries.size()) return;
  WriteJournalText(path, text->substr(0, OffsetOfLine(*text, records[kept].line)));
}

void ReconcileJournalWithSeason(const std::filesystem::path& folder) {
  const SeasonFile file(folder);
  const int week = file.ReadSettingsCode().last_run_week;
  const int games = static_cast<int>(std::nearbyint(GamesInStoredWeek(week)));
  std::vector<StoredSlot> slots;
  // Bounded by kMaxWeekGames as well, whatever number the stored week leads to.
  for (int game = 1; game <= games && game <= kMaxWeekGames; ++game) {
    const StoredGame stored = file.ReadStoredGame(game);
    const auto team = [](float value) {
      const long number = std::lround(value);
      // A number outside 0..28 becomes 0 instead of being cast to a team that does not exist.
      return static_cast<TeamIndex>(number >= 0 && number <= kTeamCount ? number : 0);
    };
    // The mark starts with N while the game is only stored; another first letter counts as
    // settled.
    slots.push_back({team(stored.home), team(stored.visitor), stored.mark[0] != 'N'});
  }
  ReconcileJournal(folder, week, slots);
}

bool JournalReplaceable(const std::filesystem::path& folder) {
  const std::filesystem::path path = JournalPath(folder);
  // A missing journal counts as replaceable, and DataFileReplaceable is asked only about one that
  // exists.
  return ::access(path.c_str(), F_OK) != 0 || DataFileReplaceable(path);
}

}  // namespace sss
