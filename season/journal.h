#pragma once
// JOURNAL.CSV: one line for every game the review settles and every game
// folded as no action when the next week is stored, so that the season can be
// read game by game after FOOTBALL.DAT has moved on to the next week.
//
// The journal is written with the commit of FOOTBALL.DAT it belongs to, the
// journal first (SeasonFile::Commit): a line whose commit did not land is the
// last entry of the journal, and start-up cuts it back (ReconcileJournal).
// Each write replaces the whole file atomically, so a kill leaves it wholly
// as before or as after.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "season/play_code.h"
#include "season/teams.h"

namespace sss {

inline constexpr const char* kJournalFileName = "JOURNAL.CSV";
inline constexpr const char* kJournalHeader =
    "week,date,visitor,home,visitor_name,home_name,home_spread,home_field,pick,bet_side,bet,"
    "vigorish,visitor_score,home_score,pick_result,bet_result,money";

enum class JournalResult { None, Won, Lost, Pushed };

struct JournalEntry {
  int week = 0;
  std::string date;  // the week's Sunday, YYYY-MM-DD
  TeamIndex visitor = 0;
  TeamIndex home = 0;
  std::string visitor_name;
  std::string home_name;
  double home_spread = 0;  // the points added to the home score against the spread
  double home_field = 0;
  Pick pick = Pick::NoPlay;
  std::optional<Side> bet_side;  // none: no bet
  double bet = 0;                // dollars
  int vigorish_percent = 0;
  std::optional<int> visitor_score;  // none for a folded game
  std::optional<int> home_score;
  JournalResult pick_result = JournalResult::None;
  JournalResult bet_result = JournalResult::None;
  double money = 0;  // what the bet won (+) or lost (-)

  bool Folded() const { return !home_score.has_value(); }
};

// One line, without its line break.
std::string JournalLineText(const JournalEntry& entry);

// The entries of a journal's text; DataFileError naming the file, the line
// and the reason for anything that is not this program's journal.
std::vector<JournalEntry> ParseJournal(std::string_view text);

std::filesystem::path JournalPath(const std::filesystem::path& folder);

// The folder's journal; none yet is an empty journal.
std::vector<JournalEntry> ReadJournal(const std::filesystem::path& folder);

// "1992-09-06" from the stored YYMMDD.
std::string JournalDate(float yymmdd);

// Lines added to the journal for one commit of FOOTBALL.DAT; Undo() puts the
// journal back as it was when the commit fails after them.
class JournalAppend {
 public:
  JournalAppend(const std::filesystem::path& folder, const std::vector<JournalEntry>& entries);
  void Write();  // DataFileError naming JOURNAL.CSV when it cannot be written
  void Undo() noexcept;

 private:
  std::filesystem::path path_;
  std::optional<std::string> before_;  // none: there was no journal
  std::string after_;
  bool written_ = false;
};

// The stored week's game slots as FOOTBALL.DAT holds them now.
struct StoredSlot {
  TeamIndex home = 0;
  TeamIndex visitor = 0;
  bool settled = false;
};

// Cuts the journal's last lines that belong to the stored week but to a game
// FOOTBALL.DAT still holds unsettled: their commit never landed. A damaged
// journal stops with DataFileError and is left untouched.
void ReconcileJournal(const std::filesystem::path& folder, int stored_week,
                      const std::vector<StoredSlot>& slots);
// The same against the folder's FOOTBALL.DAT; only under the season's lock.
void ReconcileJournalWithSeason(const std::filesystem::path& folder);

// Whether the journal could be written now (none yet: it will be made).
bool JournalReplaceable(const std::filesystem::path& folder);

}  // namespace sss
