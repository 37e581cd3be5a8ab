// sss-data show: the season folder's files decoded for a person or, with
// --json, for programs.
#include <cmath>
#include <functional>

#include "season/calendar.h"
#include "season/file_map.h"
#include "season/records.h"
#include "season/season_build.h"
#include "season/teams.h"
#include "tools/sss_data.h"

namespace sss::data_tool {
namespace {

namespace map = file_map::season_file;

// How long FOOTBALL.DAT must be for each part shown.
constexpr std::uintmax_t kTeamRecordsSize = map::SizeThrough(map::TeamRecord(kTeamCount));
constexpr std::uintmax_t kSettingsSize = map::SizeThrough(map::kWeekTallyRecord);
constexpr std::uintmax_t kStoredWeekSize = map::SizeThrough(map::StoredGameRecord(kMaxWeekGames));
constexpr std::uintmax_t kSeasonTotalsSize = map::SizeThrough(map::kSeasonTotalsRecord);

// The team a stored real names, or 0 when it names none.
TeamIndex TeamOf(float value) {
  for (int team = 1; team <= kTeamCount; ++team) {
    if (value == static_cast<float>(team)) return static_cast<TeamIndex>(team);
  }
  return 0;
}

std::string NameOf(TeamIndex team) { return team ? std::string(TeamName(team)) : "(none)"; }

std::string Padded(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

std::string RightAligned(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Printable form of a stored text field.
std::string Visible(const std::string& text) {
  std::string shown;
  for (char c : text) shown += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? '?' : c;
  return shown;
}

// --- teams ------------------------------------------------------------------

const char* const kStatKeys[] = {
    "rushing_yards_for",     "passing_yards_for", "rushing_yards_against",
    "passing_yards_against", "points_for",        "points_against"};

std::array<float, 6> StatValues(const TeamStats& s) {
  return {s.RushingYardsFor,     s.PassingYardsFor, s.RushingYardsAgainst,
          s.PassingYardsAgainst, s.PointsFor,       s.PointsAgainst};
}

void ShowTeams(const std::filesystem::path& folder, bool json, std::ostream& out) {
  RequireDataFile(folder, kSeasonFileName, kTeamRecordsSize, "the 28 team records");
  const SeasonFile file(folder);
  if (json) {
    out << "[";
    for (int team = 1; team <= kTeamCount; ++team) {
      const TeamStats stats = file.ReadTeamRecord(static_cast<TeamIndex>(team));
      out << (team > 1 ? ",\n " : "\n ") << "{\"team\": " << team
          << ", \"name\": " << JsonString(std::string(TeamName(team)));
      const auto values = StatValues(stats);
      for (int i = 0; i < 6; ++i) out << ", \"" << kStatKeys[i] << "\": " << JsonReal(values[i]);
      out << ", \"ats_record\": " << JsonString(stats.AtsRecord) << "}";
    }
    out << "\n]";
    return;
  }
  out << "FOOTBALL.DAT team statistics (year to date) and 1992 records against the spread\n"
      << "  #  Team              RYF      PYF      RYA      PYA      PTF      PTA  Record\n";
  for (int team = 1; team <= kTeamCount; ++team) {
    const TeamStats stats = file.ReadTeamRecord(static_cast<TeamIndex>(team));
    out << RightAligned(std::to_string(team), 3) << "  " << Padded(NameOf(team), 13);
    for (float value : StatValues(stats)) out << RightAligned(PlainNumber(value), 9);
    out << "  " << Visible(stats.AtsRecord) << "\n";
  }
}

// --- settings ---------------------------------------------------------------

const char* const kCounterKeys[] = {"picks_won", "bets_won", "bets_counted", "picks_counted"};
const char* const kCounterNames[] = {"program picks that won", "bets that won", "bets counted",
                                     "program picks counted"};

// A two-digit counter of the stored week, or -1 when the field holds no number.
int Counter(const std::string& counters, int index) {
  const std::string digits = counters.substr(2 * index, 2);
  int value = 0;
  for (char c : digits) {
    if (c == ' ') continue;
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

void ShowSettings(const std::filesystem::path& folder, bool json, std::ostream& out) {
  RequireDataFile(folder, kSeasonFileName, kSettingsSize, "the settings (record 30)");
  const SeasonFile file(folder);
  const WeekTally tally = file.ReadWeekTally();
  const SettingsCode code = DecodeSettingsCode(tally.settings);
  if (json) {
    out << "{\"settings_code\": " << JsonString(tally.settings)
        << ", \"vigorish\": " << JsonReal(code.vigorish)
        << ", \"last_run_week\": " << code.last_run_week << ", \"view\": " << code.view
        << ", \"counters\": " << JsonString(tally.counters);
    for (int i = 0; i < 4; ++i) {
      const int value = Counter(tally.counters, i);
      out << ", \"" << kCounterKeys[i] << "\": " << (value < 0 ? "null" : std::to_string(value));
    }
    out << ", \"week_money\": " << JsonReal(tally.money)
        << ", \"season_money\": " << JsonReal(tally.season_money)
        << ", \"week_tied_bets\": " << JsonReal(tally.tied_bets)
        << ", \"week_tied_picks\": " << JsonReal(tally.tied_picks)
        << ", \"season_bets_won\": " << JsonReal(tally.season_bets_won) << "}";
    return;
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
}

// --- week -------------------------------------------------------------------

std::string PlayMeaning(float code) {
  static const char* const kMeanings[] = {"no pick, no bet",
                                          "no pick, bet on the home team",
                                          "no pick, bet on the visiting team",
                                          "pick: home team, no bet",
                                          "pick: home team, bet on the home team",
                                          "pick: home team, bet on the visiting team",
                                          "pick: visiting team, no bet",
                                          "pick: visiting team, bet on the home team",
                                          "pick: visiting team, bet on the visiting team"};
  for (int value = 1; value <= 9; ++value) {
    if (code == static_cast<float>(value)) return kMeanings[value - 1];
  }
  return code == 0 ? "no game" : "not a play code";
}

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
  return game.play_code >= 7 ? -game.spread : game.spread;
}

void ShowWeek(const std::filesystem::path& folder, bool json, std::ostream& out) {
  RequireDataFile(folder, kSeasonFileName, kStoredWeekSize, "the stored week (records 31 to 44)");
  const SeasonFile file(folder);
  const int week = file.ReadSettingsCode().last_run_week;
  const int games = static_cast<int>(GamesInStoredWeek(week));
  if (json)
    out << "{\"last_run_week\": " << week << ", \"games\": [";
  else
    out << "FOOTBALL.DAT stored week " << week << " (records 31 to " << map::StoredGameRecord(games)
        << ")\n"
        << "  #  Visitor        Home           Spread  Home   HFA      Bet  Play  Mark\n";
  for (int g = 1; g <= games; ++g) {
    const StoredGame game = file.ReadStoredGame(g);
    const TeamIndex home = TeamOf(game.home);
    const TeamIndex visitor = TeamOf(game.visitor);
    const char mark = game.mark[0];
    if (json) {
      out << (g > 1 ? ",\n " : "\n ") << "{\"game\": " << g << ", \"visitor\": " << visitor
          << ", \"visitor_name\": " << JsonString(NameOf(visitor)) << ", \"home\": " << home
          << ", \"home_name\": " << JsonString(NameOf(home))
          << ", \"stored_home\": " << JsonReal(game.home)
          << ", \"stored_visitor\": " << JsonReal(game.visitor)
          << ", \"spread\": " << JsonReal(game.spread)
          << ", \"home_spread\": " << JsonReal(HomeSpread(game))
          << ", \"home_field\": " << JsonReal(game.home_field)
          << ", \"bet\": " << JsonReal(game.bet) << ", \"play_code\": " << JsonReal(game.play_code)
          << ", \"play\": " << JsonString(PlayMeaning(game.play_code))
          << ", \"mark\": " << JsonString(game.mark)
          << ", \"result\": " << JsonString(MarkMeaning(mark)) << "}";
      continue;
    }
    out << RightAligned(std::to_string(g), 3) << "  " << Padded(NameOf(visitor), 13) << "  "
        << Padded(home ? UpperTeamName(home) : NameOf(home), 13)
        << RightAligned(PlainNumber(game.spread), 7)
        << RightAligned(PlainNumber(HomeSpread(game)), 6)
        << RightAligned(PlainNumber(game.home_field), 6) << RightAligned(PlainNumber(game.bet), 9)
        << RightAligned(PlainNumber(game.play_code), 6) << "  \"" << Visible(game.mark) << "\"  "
        << PlayMeaning(game.play_code) << "; " << MarkMeaning(mark) << "\n";
  }
  if (json) out << "\n]}";
}

// --- season -----------------------------------------------------------------

void ShowSeason(const std::filesystem::path& folder, bool json, std::ostream& out) {
  RequireDataFile(folder, kSeasonFileName, kSeasonTotalsSize, "the season totals (record 45)");
  const SeasonTally tally = SeasonFile(folder).ReadSeasonTally();
  if (json) {
    out << "{\"games_bet\": " << JsonReal(tally.games_bet)
        << ", \"tied_bets\": " << JsonReal(tally.tied_bets)
        << ", \"tied_picks\": " << JsonReal(tally.tied_picks)
        << ", \"picks_won\": " << JsonReal(tally.picks_won)
        << ", \"picks\": " << JsonReal(tally.picks)
        << ", \"carried_a\": " << JsonString(tally.carried_a)
        << ", \"carried_f6\": " << JsonString(tally.carried_f6) << "}";
    return;
  }
  out << "FOOTBALL.DAT season totals of the completed weeks (record 45)\n"
      << "  Games bet                " << PlainNumber(tally.games_bet) << "\n"
      << "  Pushed bets              " << PlainNumber(tally.tied_bets) << "\n"
      << "  Pushed program picks     " << PlainNumber(tally.tied_picks) << "\n"
      << "  Program picks that won   " << PlainNumber(tally.picks_won) << "\n"
      << "  Program picks            " << PlainNumber(tally.picks) << "\n";
}

// --- schedule ---------------------------------------------------------------

void ShowSchedule(const std::filesystem::path& folder, bool json, std::ostream& out) {
  RequireDataFile(folder, kScheduleFileName, kScheduleFileSize, "the 21 week dates and 224 games");
  const ScheduleFile file(folder);
  const auto dates = file.ReadWeekDates();
  if (json)
    out << "[";
  else
    out << "SCHEDULE.92: the 1992 season week by week (games before: visitor, home)\n";
  for (int week = 1; week <= kSeasonWeeks; ++week) {
    const int games = week <= 17 ? GamesInWeek(week, TeamsRemainingForWeek(week)) : 0;
    const int offset = ScheduleOffsetForWeek(week);
    if (json) {
      out << (week > 1 ? ",\n " : "\n ") << "{\"week\": " << week
          << ", \"date\": " << JsonReal(dates[week - 1])
          << ", \"date_text\": " << JsonString(DateText(dates[week - 1])) << ", \"games\": [";
    } else {
      out << "\nWeek " << week << "  " << DateText(dates[week - 1])
          << (week > 17 ? "  (play-offs)" : "") << "\n";
    }
    for (int g = 1; g <= games; ++g) {
      const ScheduleGame game = file.ReadScheduleGame(offset + g);
      if (json) {
        out << (g > 1 ? ", " : "") << "{\"game\": " << offset + g
            << ", \"visitor\": " << game.visitor
            << ", \"visitor_name\": " << JsonString(std::string(TeamName(game.visitor)))
            << ", \"home\": " << game.home
            << ", \"home_name\": " << JsonString(std::string(TeamName(game.home)))
            << ", \"visitor_games_before\": " << game.visitor_games_before
            << ", \"home_games_before\": " << game.home_games_before << "}";
      } else {
        out << RightAligned(std::to_string(offset + g), 5) << "  "
            << Padded(std::string(TeamName(game.visitor)), 13) << " at "
            << Padded(UpperTeamName(game.home), 13) << " (" << game.visitor_games_before << ", "
            << game.home_games_before << ")\n";
      }
    }
    if (json) out << "]}";
  }
  if (json) out << "\n]";
}

// --- previous ---------------------------------------------------------------

// First game of each previous-season week; the games are stored in week order.
constexpr std::array<int, 22> kPreviousWeekStarts = {1,   15,  29,  43,  57,  69,  81,  92,
                                                     104, 116, 128, 142, 156, 170, 183, 197,
                                                     211, 225, 229, 233, 235, 236};

int PreviousWeekOfGame(int k) {
  int week = 1;
  while (week < kSeasonWeeks && k >= kPreviousWeekStarts[week]) ++week;
  return week;
}

void ShowPrevious(const std::filesystem::path& folder, bool json, std::ostream& out) {
  RequireDataFile(folder, kPreviousSeasonFileName, kPreviousSeasonFileSize,
                  "the team totals, 21 week dates and 235 games");
  const PreviousSeasonFile file(folder);
  const auto dates = file.ReadWeekDates();
  const auto games = file.ReadGames();
  if (json)
    out << "{\"team_totals\": [";
  else
    out << "1991STAT.DAT team totals of the previous season\n"
        << "  #  Team              RYF      PYF      RYA      PYA      PTF      PTA\n";
  for (int team = 1; team <= kTeamCount; ++team) {
    const auto totals = file.ReadPreviousTeamTotals(static_cast<TeamIndex>(team)).values;
    if (json) {
      out << (team > 1 ? ",\n " : "\n ") << "{\"team\": " << team
          << ", \"name\": " << JsonString(std::string(TeamName(team)));
      for (int i = 0; i < 6; ++i) out << ", \"" << kStatKeys[i] << "\": " << totals[i];
      out << "}";
    } else {
      out << RightAligned(std::to_string(team), 3) << "  " << Padded(NameOf(team), 13);
      for (auto value : totals) out << RightAligned(std::to_string(value), 9);
      out << "\n";
    }
  }
  if (json) {
    out << "],\n\"week_dates\": [";
    for (int week = 1; week <= kSeasonWeeks; ++week)
      out << (week > 1 ? ", " : "") << dates[week - 1];
    out << "],\n\"games\": [";
  } else {
    out << "\n1991STAT.DAT games of the previous season (home spread in points)\n";
  }
  for (int k = 1; k <= kPreviousSeasonGames; ++k) {
    const PreviousGame& game = games[k - 1];
    const int week = PreviousWeekOfGame(k);
    if (json) {
      out << (k > 1 ? ",\n " : "\n ") << "{\"game\": " << k << ", \"week\": " << week
          << ", \"visitor\": " << game.visitor << ", \"home\": " << game.home
          << ", \"visitor_score\": " << game.visitor_score
          << ", \"home_score\": " << game.home_score
          << ", \"home_spread_tenths\": " << game.home_spread_tenths << "}";
    } else {
      out << RightAligned(std::to_string(k), 5) << "  week "
          << RightAligned(std::to_string(week), 2) << "  " << DateText(dates[week - 1]) << "  "
          << Padded(NameOf(game.visitor), 13) << RightAligned(std::to_string(game.visitor_score), 3)
          << "  at  " << Padded(game.home ? UpperTeamName(game.home) : NameOf(game.home), 13)
          << RightAligned(std::to_string(game.home_score), 3) << "  "
          << RightAligned(PlainNumber(game.home_spread_tenths / 10.0), 5) << "\n";
    }
  }
  if (json) out << "\n]}";
}

using Shower = std::function<void(const std::filesystem::path&, bool, std::ostream&)>;

const std::vector<std::pair<std::string, Shower>>& Sections() {
  static const std::vector<std::pair<std::string, Shower>> sections = {
      {"teams", ShowTeams},   {"settings", ShowSettings}, {"week", ShowWeek},
      {"season", ShowSeason}, {"schedule", ShowSchedule}, {"previous", ShowPrevious}};
  return sections;
}

}  // namespace

void RunShow(const Options& options, std::ostream& out) {
  if (options.words.size() > 2) throw UsageError("show takes at most one part to show");
  if (options.words.size() == 2) {
    for (const auto& [name, show] : Sections()) {
      if (name == options.words[1]) {
        show(options.folder, options.json, out);
        if (options.json) out << "\n";
        return;
      }
    }
    throw UsageError("show: unknown part \"" + options.words[1] +
                     "\" (teams, settings, week, season, schedule or previous)");
  }
  if (options.json) out << "{";
  bool first = true;
  for (const auto& [name, show] : Sections()) {
    if (options.json)
      out << (first ? "" : ",\n") << JsonString(name) << ": ";
    else if (!first)
      out << "\n";
    show(options.folder, options.json, out);
    first = false;
  }
  if (options.json) out << "}\n";
}

}  // namespace sss::data_tool
