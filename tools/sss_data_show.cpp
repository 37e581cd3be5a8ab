// sss-data show: the season folder's files decoded for a person or, with
// --json, for programs.
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>

#include "season/calendar.h"
#include "season/file_map.h"
#include "season/play_code.h"
#include "season/records.h"
#include "season/season_build.h"
#include "season/teams.h"
#include "tools/sss_data.h"

namespace sss::data_tool {
namespace {

namespace map = file_map::season_file;
using Json = nlohmann::ordered_json;

// How long FOOTBALL.DAT must be for each part shown.
constexpr std::uintmax_t kTeamRecordsSize = map::SizeThrough(map::TeamRecord(kTeamCount));
// Each size reaches through the last record its part reads, so the length check made before
// decoding covers every later read of that part.
constexpr std::uintmax_t kSettingsSize = map::SizeThrough(map::kWeekTallyRecord);
// This counts the largest week, not the week actually stored: the number of games is known only
// after the settings are read from the same file.
constexpr std::uintmax_t kStoredWeekSize = map::SizeThrough(map::StoredGameRecord(kMaxWeekGames));
constexpr std::uintmax_t kSeasonTotalsSize = map::SizeThrough(map::kSeasonTotalsRecord);

// The team a stored real names, or 0 when it names none.
TeamIndex TeamOf(float value) {
  // Whole numbers this small are exact in a float, so equality is reliable: 7.0 gives team 7,
  // while 7.5, 29 or a NaN matches nothing and gives 0. Comparing also avoids converting an
  // out-of-range float to an integer, which C++ leaves undefined.
  for (int team = 1; team <= kTeamCount; ++team) {
    if (value == static_cast<float>(team)) return static_cast<TeamIndex>(team);
  }
  return 0;
}

// Team 0 is answered here and never passed to TeamName, so a record that names no team can still
// be shown.
std::string NameOf(TeamIndex team) { return team ? std::string(TeamName(team)) : "(none)"; }

// Text already at the width is returned whole, never cut, so a long value pushes the rest of its
// row to the right. The size test must come first: the subtraction is unsigned and would wrap to a
// huge count for longer text. Width is counted in bytes.
std::string Padded(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// Same rule as Padded with the blanks in front: "7" at width 3 becomes two blanks and 7. A value
// that fills its width touches the column before it unless the caller writes a gap.
std::string RightAligned(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Printable form of a stored text field.
std::string Visible(const std::string& text) {
  std::string shown;
  // The cast matters where char is signed: without it, bytes from 0x80 up would be negative,
  // compare below 0x20 and turn into question marks. One byte in gives one byte out, so the
  // field's length is unchanged.
  for (char c : text) shown += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? '?' : c;
  return shown;
}

// --- teams ------------------------------------------------------------------

const char* const kStatKeys[] = {
    "rushing_yards_for",     "passing_yards_for", "rushing_yards_against",
    "passing_yards_against", "points_for",        "points_against"};

// The order must match kStatKeys and the column headings, because values are paired with their
// keys and columns by position alone.
std::array<float, 6> StatValues(const TeamStats& s) {
  return {s.RushingYardsFor,     s.PassingYardsFor, s.RushingYardsAgainst,
          s.PassingYardsAgainst, s.PointsFor,       s.PointsAgainst};
}

// A team's number and name, the first keys of its object.
Json TeamJson(TeamIndex team, const char* number_key = "team", const char* name_key = "name") {
  // ordered_json keeps insertion order, so whatever a caller adds later follows these two keys.
  // The key names are parameters so that a game can hold two teams without one overwriting the
  // other.
  Json json;
  json[number_key] = team;
  json[name_key] = Utf8Text(NameOf(team));
  return json;
}

// Like the other Show functions, this checks the file's length before decoding, then does one of
// two things: with json it returns the data and leaves `out` untouched, otherwise it writes text
// and returns a null Json.
Json ShowTeams(const std::filesystem::path& folder, bool json, std::ostream& out) {
  RequireDataFile(folder, kSeasonFileName, kTeamRecordsSize, "the 28 team records");
  const SeasonFile file(folder);
  if (json) {
    Json teams = Json::array();
    for (int team = 1; team <= kTeamCount; ++team) {
      const TeamStats stats = file.ReadTeamRecord(static_cast<TeamIndex>(team));
      Json entry = TeamJson(static_cast<TeamIndex>(team));
      const auto values = StatValues(stats);
      for (int i = 0; i < 6; ++i) entry[kStatKeys[i]] = JsonNumber(values[i]);
      entry["ats_record"] = Utf8Text(stats.AtsRecord);
      teams.push_back(entry);
    }
    return teams;
  }
  out << "FOOTBALL.DAT team statistics (year to date) and 1992 records against the spread\n"
      << "  #  Team             RYF     PYF     RYA     PYA     PTF     PTA  Record\n";
  for (int team = 1; team <= kTeamCount; ++team) {
    const TeamStats stats = file.ReadTeamRecord(static_cast<TeamIndex>(team));
    out << RightAligned(std::to_string(team), 3) << "  " << Padded(NameOf(team), 13);
    for (float value : StatValues(stats)) out << RightAligned(PlainNumber(value), 8);
    out << "  " << Visible(stats.AtsRecord) << "\n";
  }
  return nullptr;
}

// --- settings ---------------------------------------------------------------

const char* const kCounterKeys[] = {"picks_won", "bets_won", "bets_counted", "picks_counted"};
// Parallel to kCounterKeys: one index selects the JSON key, the label here and the two digits that
// Counter reads, so the three must change together.
const char* const kCounterNames[] = {"program picks that won", "bets that won", "bets counted",
                                     "program picks counted"};

// A two-digit counter of the stored week, or -1 when the field holds no number.
int Counter(const std::string& counters, int index) {
  // Counter number index occupies characters 2*index and 2*index+1. With "07 512 0", indexes 0 to
  // 3 give 7, 5, 12 and 0. The text must be at least 2*index characters long, or substr throws.
  const std::string digits = counters.substr(2 * index, 2);
  int value = 0;
  for (char c : digits) {
    // Blanks are skipped rather than refused, so " 5" is 5 and a wholly blank pair is 0, not -1.
    if (c == ' ') continue;
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

// The settings text and the counters come from one record. Both are shown raw beside their decoded
// values, so a field that decodes oddly can still be compared with what is stored.
Json ShowSettings(const std::filesystem::path& folder, bool json, std::ostream& out) {
  RequireDataFile(folder, kSeasonFileName, kSettingsSize, "the settings (record 30)");
  const SeasonFile file(folder);
  const WeekTally tally = file.ReadWeekTally();
  const SettingsCode code = DecodeSettingsCode(tally.settings);
  if (json) {
    Json settings;
    settings["settings_code"] = Utf8Text(tally.settings);
    // JSON carries the vigorish as the fraction it decodes to; the text form multiplies it by 100,
    // so 0.1 is shown as 10%.
    settings["vigorish"] = JsonNumber(code.vigorish);
    settings["last_run_week"] = code.last_run_week;
    settings["view"] = code.view;
    settings["counters"] = Utf8Text(tally.counters);
    for (int i = 0; i < 4; ++i) {
      const int value = Counter(tally.counters, i);
      // An unreadable counter becomes null, which a program can tell from a real count of 0; the
      // -1 from Counter never leaves this function. The text form says "(not a number)" instead.
      settings[kCounterKeys[i]] = value < 0 ? Json(nullptr) : Json(value);
    }
    settings["week_money"] = JsonNumber(tally.money);
    settings["season_money"] = JsonNumber(tally.season_money);
    settings["week_tied_bets"] = JsonNumber(tally.tied_bets);
    settings["week_tied_picks"] = JsonNumber(tally.tied_picks);
    settings["season_bets_won"] = JsonNumber(tally.season_bets_won);
    return settings;
  }
  out << "FOOTBALL.DAT settings (record 30)\n"
      << "  Settings code            \"" << Visible(tally.settings) << "\"\n"
      << "  Vigorish                 " << PlainNumber(code.vigorish * 100.0) << "%\n"
      << "  Last run week            " << code.last_run_week << "\n"
      << "  Statistics view          " << code.view
      << (code.view == 1 ? " (percentages)" : " (money)") << "\n"
      << "  Counters                 \"" << Visible(tally.counters) << "\"\n";
  for (int i = 0; i < 4; ++i) {
    const int value = Counter(tally.counters, i);
    out << "    " << Padded(kCounterNames[i], 22) << " "
        << (value < 0 ? std::string("(not a number)") : std::to_string(value)) << "\n";
  }
  out << "  Money this week          " << PlainNumber(tally.money) << "\n"
      << "  Money completed weeks    " << PlainNumber(tally.season_money) << "\n"
      << "  Pushed bets this week    " << PlainNumber(tally.tied_bets) << "\n"
      << "  Pushed picks this week   " << PlainNumber(tally.tied_picks) << "\n"
      << "  Bets won completed weeks " << PlainNumber(tally.season_bets_won) << "\n";
  return nullptr;
}

// --- week -------------------------------------------------------------------

std::string SideName(Side side) { return side == Side::Home ? "home team" : "visiting team"; }

// Pick and bet are decoded separately, so each half of the answer stands alone: a game can read
// "pick: home team, no bet", or have its bet on the side that was not picked.
std::string PlayMeaning(float stored) {
  const std::optional<PlayCode> play = DecodeStoredPlayCode(stored);
  // Zero is looked at only once decoding has failed; it marks an empty game slot, while any other
  // value that fails is reported as not being a play code.
  if (!play) return stored == 0 ? "no game" : "not a play code";
  const std::optional<Side> picked = PickedSide(play->pick);
  return (picked ? "pick: " + SideName(*picked) : std::string("no pick")) + ", " +
         (play->bet ? "bet on the " + SideName(*play->bet) : std::string("no bet"));
}

// A blank or unknown character falls to the default, so damaged records still get a description
// instead of stopping the listing.
std::string MarkMeaning(char mark) {
  switch (mark) {
    case 'N':
      return "not reviewed";
    case 'W':
      return "bet won";
    case 'L':
      return "bet lost";
    case 'T':
      return "bet pushed";
    case 'Y':
      return "reviewed";
    default:
      return "no mark";
  }
}

// The spread of the home team: games picked for the visitor keep the visitor's.
float HomeSpread(const StoredGame& game) {
  // Negating moves the number to the other side: a visitor's spread of 3 is -3 for the home team.
  // The play code decides which side was stored, so the spread cannot be read correctly without
  // it.
  return HoldsVisitorSpread(game.play_code) ? -game.spread : game.spread;
}

Json ShowWeek(const std::filesystem::path& folder, bool json, std::ostream& out) {
  RequireDataFile(folder, kSeasonFileName, kStoredWeekSize, "the stored week (records 31 to 44)");
  const SeasonFile file(folder);
  // The last run week in the settings decides how many game records are meaningful; slots beyond
  // that count are not read or shown.
  const int week = file.ReadSettingsCode().last_run_week;
  const int games = static_cast<int>(GamesInStoredWeek(week));
  Json stored;
  stored["last_run_week"] = week;
  stored["games"] = Json::array();
  if (!json)
    out << "FOOTBALL.DAT stored week " << week << " (records 31 to " << map::StoredGameRecord(games)
        << ")\n"
        << "  #  Visitor        Home           Spread  Home   HFA      Bet  Play  Mark\n";
  for (int g = 1; g <= games; ++g) {
    const StoredGame game = file.ReadStoredGame(g);
    // The teams are stored as reals, so they go through TeamOf before being used as team numbers.
    // A value naming no team becomes 0 and is shown as "(none)", while the JSON also keeps the raw
    // real under stored_home or stored_visitor.
    const TeamIndex home = TeamOf(game.home);
    const TeamIndex visitor = TeamOf(game.visitor);
    // Only the first character chooses the meaning; the whole field is still shown as stored.
    const char mark = game.mark[0];
    if (json) {
      Json entry;
      entry["game"] = g;
      // update merges the two keys into the entry. Visitor and home use different key names, so
      // the second merge adds to the first.
      entry.update(TeamJson(visitor, "visitor", "visitor_name"));
      entry.update(TeamJson(home, "home", "home_name"));
      entry["stored_home"] = JsonNumber(game.home);
      entry["stored_visitor"] = JsonNumber(game.visitor);
      entry["spread"] = JsonNumber(game.spread);
      entry["home_spread"] = JsonNumber(HomeSpread(game));
      entry["home_field"] = JsonNumber(game.home_field);
      entry["bet"] = JsonNumber(game.bet);
      entry["play_code"] = JsonNumber(game.play_code);
      entry["play"] = PlayMeaning(game.play_code);
      entry["mark"] = Utf8Text(game.mark);
      entry["result"] = MarkMeaning(mark);
      stored["games"].push_back(entry);
      continue;
    }
    // Visitors are written in ordinary case and home teams in capitals. Team 0 is kept away from
    // UpperTeamName and goes through NameOf. The spread appears twice: as stored, then turned to
    // the home team's side.
    out << RightAligned(std::to_string(g), 3) << "  " << Padded(NameOf(visitor), 13) << "  "
        << Padded(home ? UpperTeamName(home) : NameOf(home), 13)
        << RightAligned(PlainNumber(game.spread), 7)
        << RightAligned(PlainNumber(HomeSpread(game)), 6)
        << RightAligned(PlainNumber(game.home_field), 6) << RightAligned(PlainNumber(game.bet), 9)
        << RightAligned(PlainNumber(game.play_code), 6) << "  \"" << Visible(game.mark) << "\"\n"
        << "     " << PlayMeaning(game.play_code) << "; " << MarkMeaning(mark) << "\n";
  }
  // In text mode the object begun above is dropped and a null Json is returned.
  return json ? stored : nullptr;
}

// --- season -----------------------------------------------------------------

Json ShowSeason(const std::filesystem::path& folder, bool json, std::ostream& out) {
  RequireDataFile(folder, kSeasonFileName, kSeasonTotalsSize, "the season totals (record 45)");
  // The file object is a temporary that lives only for this statement; the tally is a complete
  // value by the time it is formatted.
  const SeasonTally tally = SeasonFile(folder).ReadSeasonTally();
  if (json) {
    Json season;
    season["games_bet"] = JsonNumber(tally.games_bet);
    season["tied_bets"] = JsonNumber(tally.tied_bets);
    season["tied_picks"] = JsonNumber(tally.tied_picks);
    season["picks_won"] = JsonNumber(tally.picks_won);
    season["picks"] = JsonNumber(tally.picks);
    // The two carried texts appear only in the JSON; the text form leaves them out.
    season["carried_a"] = Utf8Text(tally.carried_a);
    season["carried_f6"] = Utf8Text(tally.carried_f6);
    return season;
  }
  out << "FOOTBALL.DAT season totals of the completed weeks (record 45)\n"
      << "  Games bet                " << PlainNumber(tally.games_bet) << "\n"
      << "  Pushed bets              " << PlainNumber(tally.tied_bets) << "\n"
      << "  Pushed program picks     " << PlainNumber(tally.tied_picks) << "\n"
      << "  Program picks that won   " << PlainNumber(tally.picks_won) << "\n"
      << "  Program picks            " << PlainNumber(tally.picks) << "\n";
  return nullptr;
}

// --- schedule ---------------------------------------------------------------

Json ShowSchedule(const std::filesystem::path& folder, bool json, std::ostream& out) {
  RequireDataFile(folder, kScheduleFileName, kScheduleFileSize, "the 21 week dates and 224 games");
  const ScheduleFile file(folder);
  const auto dates = file.ReadWeekDates();
  Json weeks = Json::array();
  if (!json) out << "SCHEDULE.92: the 1992 season week by week (games before: visitor, home)\n";
  for (int week = 1; week <= kSeasonWeeks; ++week) {
    // Play-off weeks get a count of 0, so they show a date but no games, and the two team-count
    // functions are asked only about regular weeks.
    const int games = !IsPlayoffWeek(week) ? GamesInWeek(week, TeamsRemainingForWeek(week)) : 0;
    // Games are numbered through the whole season, not within a week: with an offset of 14, g = 1
    // reads and shows game 15.
    const int offset = ScheduleOffsetForWeek(week);
    if (json) {
      Json entry;
      entry["week"] = week;
      entry["date"] = JsonNumber(dates[week - 1]);
      entry["date_text"] = DateText(dates[week - 1]);
      entry["games"] = Json::array();
      // push_back stores a copy, so the week's games must be added through weeks.back(); adding
      // them to `entry` after this would lose them.
      weeks.push_back(entry);
    } else {
      out << "\nWeek " << week << "  " << DateText(dates[week - 1])
          << (IsPlayoffWeek(week) ? "  (play-offs)" : "") << "\n";
    }
    for (int g = 1; g <= games; ++g) {
      const ScheduleGame game = file.ReadScheduleGame(offset + g);
      if (json) {
        Json entry;
        entry["game"] = offset + g;
        entry.update(TeamJson(game.visitor, "visitor", "visitor_name"));
        entry.update(TeamJson(game.home, "home", "home_name"));
        entry["visitor_games_before"] = game.visitor_games_before;
        entry["home_games_before"] = game.home_games_before;
        weeks.back()["games"].push_back(entry);
      } else {
        out << RightAligned(std::to_string(offset + g), 5) << "  "
            << Padded(std::string(TeamName(game.visitor)), 13) << " at "
            << Padded(UpperTeamName(game.home), 13) << " (" << game.visitor_games_before << ", "
            << game.home_games_before << ")\n";
      }
    }
  }
  return json ? weeks : nullptr;
}

// --- previous ---------------------------------------------------------------

Json ShowPrevious(const std::filesystem::path& folder, bool json, std::ostream& out) {
  RequireDataFile(folder, kPreviousSeasonFileName, kPreviousSeasonFileSize,
                  "the team totals, 21 week dates and 235 games");
  const PreviousSeasonFile file(folder);
  // Dates and games are read in full before any heading is written. Both are indexed from 0, while
  // weeks and games are numbered from 1, hence the "- 1" at each use.
  const auto dates = file.ReadWeekDates();
  const auto games = file.ReadGames();
  Json previous;
  previous["team_totals"] = Json::array();
  if (!json)
    out << "1991STAT.DAT team totals of the previous season\n"
        << "  #  Team              RYF      PYF      RYA      PYA      PTF      PTA\n";
  for (int team = 1; team <= kTeamCount; ++team) {
    // `const auto` copies the values out of the temporary that the read returns; a reference
    // obtained through a function call on it could outlive its object.
    const auto totals = file.ReadPreviousTeamTotals(static_cast<TeamIndex>(team)).values;
    if (json) {
      Json entry = TeamJson(static_cast<TeamIndex>(team));
      // These totals are whole numbers, so they go into the JSON directly, without the JsonNumber
      // used for stored reals. They share kStatKeys, and so its order, with the current season's
      // statistics.
      for (int i = 0; i < 6; ++i) entry[kStatKeys[i]] = totals[i];
      previous["team_totals"].push_back(entry);
    } else {
      out << RightAligned(std::to_string(team), 3) << "  " << Padded(NameOf(team), 13);
      for (auto value : totals) out << RightAligned(std::to_string(value), 9);
      out << "\n";
    }
  }
  if (json) {
    previous["week_dates"] = dates;
    previous["games"] = Json::array();
  } else {
    out << "\n1991STAT.DAT games of the previous season (home spread in points)\n";
  }
  for (int k = 1; k <= kPreviousSeasonGames; ++k) {
    const PreviousGame& game = games[k - 1];
    // The week is worked out from the game's position in the file, so the order of the games
    // carries meaning and they must not be sorted before this.
    const int week = PreviousSeasonWeekOfGame(k);
    if (json) {
      Json entry;
      entry["game"] = k;
      entry["week"] = week;
      entry["visitor"] = game.visitor;
      entry["home"] = game.home;
      entry["visitor_score"] = game.visitor_score;
      entry["home_score"] = game.home_score;
      // JSON keeps whole tenths of a point, which are exact; the text form divides by 10.0, so -35
      // is shown as -3.5. Dividing by an integer 10 would drop the half point.
      entry["home_spread_tenths"] = game.home_spread_tenths;
      previous["games"].push_back(entry);
    } else {
      out << RightAligned(std::to_string(k), 5) << "  week "
          << RightAligned(std::to_string(week), 2) << "  " << DateText(dates[week - 1]) << "  "
          << Padded(NameOf(game.visitor), 13) << RightAligned(std::to_string(game.visitor_score), 3)
          << "  at  " << Padded(game.home ? UpperTeamName(game.home) : NameOf(game.home), 13)
          << RightAligned(std::to_string(game.home_score), 3) << "  "
          << RightAligned(PlainNumber(game.home_spread_tenths / 10.0), 5) << "\n";
    }
  }
  return json ? previous : nullptr;
}

// Writes the part as text to `out`, or returns it as JSON when asked.
using Shower = std::function<Json(const std::filesystem::path&, bool json, std::ostream& out)>;

// The order here is the order of the parts when all are shown, in text and as JSON keys. The list
// is built on the first call and then shared. A new part also has to be added to the names in the
// "unknown part" message of ShowParts.
const std::vector<std::pair<std::string, Shower>>& Sections() {
  static const std::vector<std::pair<std::string, Shower>> sections = {
      {"teams", ShowTeams},   {"settings", ShowSettings}, {"week", ShowWeek},
      {"season", ShowSeason}, {"schedule", ShowSchedule}, {"previous", ShowPrevious}};
  return sections;
}

// A stored text field may end in blanks; a line shown does not.
std::string WithoutTrailingBlanks(const std::string& text) {
  std::string trimmed;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // For "ab  " the last non-blank is at 1, so erasing starts at 2. For an empty or all-blank
    // line the search returns npos, and adding 1 wraps to 0, which empties the line as wanted.
    line.erase(line.find_last_not_of(' ') + 1);
    // getline removes the newline, so it is put back here; a last line that had none gains one.
    trimmed += line + "\n";
  }
  return trimmed;
}

// words[0] is the command, so a part's name can only be words[1]. One named part gives its own
// JSON value bare; with no name, the parts are gathered into one object keyed by part name.
void ShowParts(const Options& options, std::ostream& out) {
  if (options.words.size() > 2) throw UsageError("show takes at most one part to show");
  if (options.words.size() == 2) {
    for (const auto& [name, show] : Sections()) {
      if (name == options.words[1]) {
        const Json json = show(options.folder, options.json, out);
        if (options.json) out << json.dump() << "\n";
        return;
      }
    }
    // Reached only when no section matched, since a match returns from inside the loop.
    throw UsageError("show: unknown part \"" + options.words[1] +
                     "\" (teams, settings, week, season, schedule or previous)");
  }
  Json all;
  bool first = true;
  for (const auto& [name, show] : Sections()) {
    // The blank line goes between text parts only, not before the first, and never into JSON
    // output.
    if (!options.json && !first) out << "\n";
    // In text mode each call writes straight to `out`, and the nulls collected in `all` are never
    // printed.
    all[name] = show(options.folder, options.json, out);
    first = false;
  }
  if (options.json) out << all.dump() << "\n";
}

}  // namespace

// Everything is gathered in memory first, so if a part throws, because a file is too short for
// instance, nothing of a half-finished listing has reached `out`. Only text is trimmed; JSON is
// passed on unchanged.
void RunShow(const Options& options, std::ostream& out) {
  std::ostringstream shown;
  ShowParts(options, shown);
  out << (options.json ? shown.str() : WithoutTrailingBlanks(shown.str()));
}

}  // namespace sss::data_tool
