/*
 * Builds the season's report from journal entries and shows it as text, JSON or an SVG chart.
 * BuildJournalReport walks the entries once, feeding each settled bet and pick to its record, week
 * row, splits and runs. The entries must come grouped by week, because a new week row starts
 * whenever the week changes. JournalSums counts the same entries and SeasonFileSums brings the
 * season file's totals to the same form, so that the two can be compared. When they differ, the
 * report also lists the weeks before the journal's first line, and the text prints the file's
 * totals.
 */
#include "forecast/journal_report.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "forecast/backtest_report.h"
#include "forecast/tallies.h"

namespace sss {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kClearedCounters = "00000000";

// Both SettledSums round their money here before they are compared for exact equality; without it,
// tiny differences from adding doubles in another order could make equal totals look different.
double Cents(double money) { return std::round(money * 100) / 100; }

std::optional<Side> PickSide(const JournalEntry& entry) { return PickedSide(entry.pick); }

// The side's own handicap: negative for the favourite.
double HandicapOf(const JournalEntry& entry, Side side) {
  return side == Side::Home ? entry.home_spread : -entry.home_spread;
}

// What a $100 pick won or lost at the vigorish its game was settled at.
double PickMoney(const JournalEntry& entry) {
  // A win brings the bare stake and a loss costs the vigorish as well: at 10% that is 100 * 110 /
  // 100 = $110. A push or no result brings 0.
  if (entry.pick_result == JournalResult::Won) return kJournalPickStake;
  if (entry.pick_result == JournalResult::Lost)
    return -kJournalPickStake * (100 + entry.vigorish_percent) / 100;
  return 0;
}

// Finds the week's row, or adds an empty one, looking only at the last row: weeks 1, 2, 1 would
// make three rows. The reference points into the vector, so it is good only until the next row is
// added.
BacktestWeek& WeekOf(BacktestRecord& record, int week) {
  if (record.weeks.empty() || record.weeks.back().week != week) {
    BacktestWeek added;
    added.week = week;
    record.weeks.push_back(added);
  }
  return record.weeks.back();
}

// Serves both a whole record and one of its week rows, which share these field names. A result of
// None raises no count, though its money is still added.
template <typename Counts>
void Count(Counts& counts, JournalResult result, double money) {
  if (result == JournalResult::Won) ++counts.won;
  if (result == JournalResult::Lost) ++counts.lost;
  if (result == JournalResult::Pushed) ++counts.pushed;
  counts.money += money;
}

// Keeps the record's totals and its week rows in step, so the rows add up to the totals.
void Add(BacktestRecord& record, int week, JournalResult result, double money) {
  Count(record, result, money);
  Count(WeekOf(record, week), result, money);
}

// For the splits, which are shown without weeks; their list of week rows stays empty.
void AddPlain(BacktestRecord& record, JournalResult result, double money) {
  Count(record, result, money);
}

// The caller holds the current runs between calls, and a result of one kind resets the other's
// run. Won, won, lost, won gives a longest won run of 2 and a longest lost run of 1.
void Lengthen(LongestRuns& longest, int& won_run, int& lost_run, JournalResult result) {
  if (result == JournalResult::Won) {
    lost_run = 0;
    longest.won = std::max(longest.won, ++won_run);
  } else if (result == JournalResult::Lost) {
    won_run = 0;
    longest.lost = std::max(longest.lost, ++lost_run);
  }
}

// Favourite or underdog (a spread of 0 is neither), then home or visitor.
void AddToSides(std::vector<JournalSplit>& sides, Side side, double handicap, bool bets,
                JournalResult result, double money) {
  // The indexes follow the order in which BuildJournalReport fills the sides. A home team at -3
  // goes to rows 0 and 2, a visitor at +3 to rows 1 and 3, and a home team at 0 to row 2 alone.
  auto add = [&](std::size_t index) {
    AddPlain(bets ? sides[index].bets : sides[index].picks, result, money);
  };
  if (handicap < 0) add(0);
  if (handicap > 0) add(1);
  add(side == Side::Home ? 2 : 3);
}

// The map runs from the lowest vigorish up and only a strictly higher count takes the lead, so a
// tie goes to the lower one: three games each at 5 and 10 give 5. Folded games count here too, and
// no entries at all give 10.
int MostUsedVigorish(const std::vector<JournalEntry>& entries) {
  std::map<int, int> uses;
  for (const JournalEntry& entry : entries) ++uses[entry.vigorish_percent];
  int most = 10, count = 0;
  for (const auto& [vigorish, times] : uses)
    if (times > count) most = vigorish, count = times;
  return most;
}

// The weeks before the journal's first line (all weeks run when it has none).
std::vector<int> WeeksBeforeJournal(const std::vector<JournalEntry>& entries, int last_run_week) {
  // The week to stop before: a first line in week 4 gives weeks 1 to 3, while an empty journal
  // after a run of week 4 gives 1 to 4.
  const int first = entries.empty() ? last_run_week + 1 : entries.front().week;
  std::vector<int> weeks;
  for (int week = 1; week < first; ++week) weeks.push_back(week);
  return weeks;
}

// --- The text ---------------------------------------------------------------

std::string Right(const std::string& text, std::size_t width) {
  // Text wider than its column is returned whole, so a long figure shifts the rest of the row
  // instead of losing digits.
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string Left(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

constexpr std::size_t kLabelWidth = 14;

// The block's title on its own line when it is longer than the labels.
std::string ColumnsLine(const std::string& title, const std::string& label = "") {
  // The headings have the widths that RecordRow gives its columns (4, 5, 5, 7, 11, 11, 13 and 8),
  // so a width changed in one place must change in the other. With the label that makes 78
  // columns.
  const std::string columns = " Won Lost Push  Win %      Money    Running 95% interval  Chance\n";
  if (title.size() <= kLabelWidth) return Left(title, kLabelWidth) + columns;
  return title + "\n" + Left(label, kLabelWidth) + columns;
}

// `money` none: not known (the program's picks before the journal).
std::string RecordRow(const std::string& label, int won, int lost, int pushed,
                      std::optional<double> money, const std::string& running, int vigorish) {
  // The win %, the interval and the chance are worked out from won and lost alone; pushes appear
  // only in their own column.
  return Left(label, kLabelWidth) + Right(std::to_string(won), 4) + Right(std::to_string(lost), 5) +
         Right(std::to_string(pushed), 5) + Right(PercentText(won, lost), 7) +
         Right(money ? MoneyText(*money) : "-", 11) + Right(running, 11) +
         Right(IntervalText(WilsonInterval95(won, lost)), 13) +
         Right(ChanceText(ChanceWithoutSkill(won, lost, vigorish)), 8) + "\n";
}

std::string RecordRow(const std::string& label, const BacktestRecord& r, int vigorish) {
  // A total or a split has no running sum, so that column stays blank.
  return RecordRow(label, r.won, r.lost, r.pushed, r.money, "", vigorish);
}

std::string WeeksBlock(const BacktestRecord& record, int vigorish) {
  std::string text = ColumnsLine(record.name + " by week", "Week");
  // Sums the weeks' money down the rows: weeks of 100 and -110 show a running 100, then -10.
  double running = 0;
  for (const BacktestWeek& w : record.weeks) {
    running += w.money;
    text += RecordRow(Right(std::to_string(w.week), 4), w.won, w.lost, w.pushed, w.money,
                      MoneyText(running), vigorish);
  }
  return text;
}

std::string SplitsBlock(const JournalReport& report, bool bets) {
  const std::string title = bets ? "Your bets" : "Program picks";
  std::string text = ColumnsLine(title + " by side and by team");
  for (const auto* group : {&report.sides, &report.teams}) {
    for (const JournalSplit& split : *group) {
      const BacktestRecord& r = bets ? split.bets : split.picks;
      // A team is listed once it has a bet or a pick, so it may have nothing of the kind shown
      // here; such rows are left out.
      if (r.won + r.lost + r.pushed > 0) text += RecordRow(split.name, r, report.vigorish_percent);
    }
  }
  return text;
}

std::string WeeksText(const std::vector<int>& weeks) {
  // The list must not be empty, as its first and last elements are read. It has no gaps, so the
  // two ends describe it: 1, 2, 3 becomes "Weeks 1-3 are". The verb is included to agree with the
  // number of weeks.
  if (weeks.size() == 1) return "Week " + std::to_string(weeks.front()) + " is";
  return "Weeks " + std::to_string(weeks.front()) + "-" + std::to_string(weeks.back()) + " are";
}

std::string Difference(int file, int journal, const char* what) {
  return std::to_string(file - journal) + " " + what;
}

std::string TotalsOnlyText(const JournalReport& report) {
  // With equal sums there is nothing to explain, and the caller appends an empty string.
  if (report.Complete()) return "";
  const SettledSums& f = report.season_file;
  const SettledSums& j = report.journal;
  std::string text = "\n";
  // More bets or picks in the journal than in the file means that the file cannot contain the
  // whole journal, so the differences below would make no sense and a notice replaces them.
  const bool journal_beyond = j.games_bet > f.games_bet || j.picks > f.picks;
  if (journal_beyond) {
    text +=
        "The journal holds more than FOOTBALL.DAT's totals: the season file was made\n"
        "anew or replaced after some of its games.\n";
  } else {
    // The sums can differ even when the journal starts in week 1; the list is then empty and
    // WeeksText must not be called.
    if (!report.totals_only_weeks.empty())
      text += WeeksText(report.totals_only_weeks) + " covered by FOOTBALL.DAT's totals only.\n";
    text += "FOOTBALL.DAT's totals hold " + Difference(f.games_bet, j.games_bet, "games bet") +
            " (" + Difference(f.bets_won, j.bets_won, "won") + ", " +
            Difference(f.bets_pushed, j.bets_pushed, "pushed") + ", " +
            MoneyText(f.money - j.money) + ")\nand " + Difference(f.picks, j.picks, "picks") +
            " (" + Difference(f.picks_won, j.picks_won, "won") + ", " +
            Difference(f.picks_pushed, j.picks_pushed, "pushed") + ") that the journal does not.\n";
  }
  // The sums carry no losses, so they are what remains after wins and pushes: 20 bet, 11 won and 1
  // pushed leave 8 lost.
  const int bets_lost = f.games_bet - f.bets_won - f.bets_pushed;
  const int picks_lost = f.picks - f.picks_won - f.picks_pushed;
  text += ColumnsLine("FOOTBALL.DAT's season totals", "");
  text += RecordRow("Your bets", f.bets_won, bets_lost, f.bets_pushed, f.money, "",
                    report.vigorish_percent);
  text += RecordRow("Program picks", f.picks_won, picks_lost, f.picks_pushed, std::nullopt, "",
                    report.vigorish_percent);
  return text;
}

// --- JSON -------------------------------------------------------------------

Json CountsJson(int won, int lost, int pushed, double money, int vigorish) {
  Json json;
  json["won"] = won;
  json["lost"] = lost;
  json["pushed"] = pushed;
  json["money"] = Cents(money);
  const auto interval = WilsonInterval95(won, lost);
  // The key is written even when there is no interval, with null as its value, so readers find the
  // same keys in every record.
  json["interval_95"] = interval ? Json::array({interval->low, interval->high}) : Json(nullptr);
  json["p_break_even"] = ChanceWithoutSkill(won, lost, vigorish);
  return json;
}

Json RecordJson(const BacktestRecord& r, int vigorish) {
  return CountsJson(r.won, r.lost, r.pushed, r.money, vigorish);
}

Json WeeksJson(const JournalReport& report) {
  Json weeks = Json::array();
  double bets_running = 0, picks_running = 0;
  const BacktestWeek none;
  // Bets and picks are paired by position, not by week number. That works because
  // BuildJournalReport opens the week's row in both records for every settled game, even one with
  // no bet or no pick.
  for (std::size_t i = 0; i < report.bets.weeks.size(); ++i) {
    const BacktestWeek& b = report.bets.weeks[i];
    const BacktestWeek& p = i < report.picks.weeks.size() ? report.picks.weeks[i] : none;
    bets_running += b.money;
    picks_running += p.money;
    Json bets = CountsJson(b.won, b.lost, b.pushed, b.money, report.vigorish_percent);
    // The running sum itself stays unrounded and only the written value is rounded, so rounding
    // errors do not build up over the weeks.
    bets["running"] = Cents(bets_running);
    Json picks = CountsJson(p.won, p.lost, p.pushed, p.money, report.vigorish_percent);
    picks["running"] = Cents(picks_running);
    weeks.push_back({{"week", b.week}, {"bets", bets}, {"picks", picks}});
  }
  return weeks;
}

Json SplitsJson(const JournalReport& report, bool bets) {
  Json json;
  // Matched to report.sides by index, so both must keep the same four entries in the same order.
  const char* keys[] = {"favourite", "underdog", "home", "visitor"};
  for (std::size_t i = 0; i < report.sides.size(); ++i) {
    const JournalSplit& split = report.sides[i];
    json[keys[i]] = RecordJson(bets ? split.bets : split.picks, report.vigorish_percent);
  }
  json["teams"] = Json::array();
  for (const JournalSplit& split : report.teams) {
    const BacktestRecord& r = bets ? split.bets : split.picks;
    // Teams with no result of this kind are left out, whereas the four sides above are written
    // even when they are all zeros.
    if (r.won + r.lost + r.pushed == 0) continue;
    Json team = RecordJson(r, report.vigorish_percent);
    team["team"] = split.name;
    json["teams"].push_back(team);
  }
  return json;
}

Json SumsJson(const SettledSums& s) {
  return {{"games_bet", s.games_bet}, {"bets_won", s.bets_won},   {"bets_pushed", s.bets_pushed},
          {"picks", s.picks},         {"picks_won", s.picks_won}, {"picks_pushed", s.picks_pushed},
          {"money", Cents(s.money)}};
}

}  // namespace

SettledSums JournalSums(const std::vector<JournalEntry>& entries) {
  SettledSums sums;
  for (const JournalEntry& entry : entries) {
    sums.money += entry.money;
    if (entry.Folded()) continue;
    // A bet counts by having a side, whatever its result. Losses get no count of their own, since
    // they follow from the others.
    if (entry.bet_side) ++sums.games_bet;
    if (entry.bet_result == JournalResult::Won) ++sums.bets_won;
    if (entry.bet_result == JournalResult::Pushed) ++sums.bets_pushed;
    if (entry.pick != Pick::NoPlay) ++sums.picks;
    if (entry.pick_result == JournalResult::Won) ++sums.picks_won;
    if (entry.pick_result == JournalResult::Pushed) ++sums.picks_pushed;
  }
  sums.money = Cents(sums.money);
  return sums;
}

SettledSums SeasonFileSums(const SeasonFile& file) {
  const SeasonTally season = file.ReadSeasonTally();
  const WeekTally week = file.ReadWeekTally();
  SettledSums sums;
  sums.games_bet = static_cast<int>(std::lround(season.games_bet));
  sums.bets_pushed = static_cast<int>(std::lround(season.tied_bets));
  sums.picks_pushed = static_cast<int>(std::lround(season.tied_picks));
  sums.picks_won = static_cast<int>(std::lround(season.picks_won));
  sums.picks = static_cast<int>(std::lround(season.picks));
  // The season's won bets and its money are read from the week's tally, unlike the season figures
  // above.
  sums.bets_won = static_cast<int>(std::lround(week.season_bets_won));
  double money = week.season_money;
  // A week under review: its games settled so far are in record 30 alone.
  if (week.counters != kClearedCounters) {
    const auto counter = [&](int index) {
      return static_cast<int>(std::lround(CounterValue(week.counters, index)));
    };
    const int bet_pushes = static_cast<int>(std::lround(week.tied_bets));
    const int pick_pushes = static_cast<int>(std::lround(week.tied_picks));
    sums.picks_won += counter(0);
    sums.bets_won += counter(1);
    // Counters 2 and 3 leave pushes out, so these are added back: a counter of 5 with 1 push makes
    // 6 games bet. The same holds for the picks below.
    sums.games_bet += counter(2) + bet_pushes;
    sums.bets_pushed += bet_pushes;
    sums.picks += counter(3) + pick_pushes;
    sums.picks_pushed += pick_pushes;
    money += week.money;
  }
  sums.money = Cents(money);
  return sums;
}

JournalReport BuildJournalReport(const std::vector<JournalEntry>& entries,
                                 const SettledSums& season_file, int last_run_week) {
  JournalReport report;
  report.entries = entries;
  report.bets.name = "Your bets";
  report.picks.name = "Program picks";
  report.vigorish_percent = MostUsedVigorish(entries);
  // These four rows must exist before the loop below, because AddToSides writes to them by index
  // without checking.
  for (const char* name : {"Favourite", "Underdog", "Home", "Visitor"})
    report.sides.push_back({name, {}, {}});
  // Keyed by team number, so that copying the map out after the loop gives the teams in that
  // order. Looking up a new team creates its empty split.
  std::map<TeamIndex, JournalSplit> teams;
  // The current runs live outside the loop because a run carries on from one week into the next.
  int bet_won_run = 0, bet_lost_run = 0, pick_won_run = 0, pick_lost_run = 0;
  for (const JournalEntry& entry : entries) {
    // A folded game opens no week row, so a week with nothing but folded games is missing from the
    // tables and the chart.
    if (entry.Folded()) continue;
    // Every week with a settled game has its row in both records.
    WeekOf(report.bets, entry.week);
    WeekOf(report.picks, entry.week);
    if (entry.bet_side) {
      const Side side = *entry.bet_side;
      Add(report.bets, entry.week, entry.bet_result, entry.money);
      AddToSides(report.sides, side, HandicapOf(entry, side), true, entry.bet_result, entry.money);
      // The result belongs to the team that was backed, not to both teams in the game.
      JournalSplit& team = teams[side == Side::Home ? entry.home : entry.visitor];
      team.name = side == Side::Home ? entry.home_name : entry.visitor_name;
      AddPlain(team.bets, entry.bet_result, entry.money);
      Lengthen(report.bet_runs, bet_won_run, bet_lost_run, entry.bet_result);
    }
    if (const std::optional<Side> side = PickSide(entry)) {
      // The entry's money is that of the user's bet, so the pick's has to be worked out from the
      // flat stake.
      const double money = PickMoney(entry);
      Add(report.picks, entry.week, entry.pick_result, money);
      AddToSides(report.sides, *side, HandicapOf(entry, *side), false, entry.pick_result, money);
      JournalSplit& team = teams[*side == Side::Home ? entry.home : entry.visitor];
      team.name = *side == Side::Home ? entry.home_name : entry.visitor_name;
      AddPlain(team.picks, entry.pick_result, money);
      Lengthen(report.pick_runs, pick_won_run, pick_lost_run, entry.pick_result);
    }
  }
  for (auto& [team, split] : teams) report.teams.push_back(split);
  report.season_file = season_file;
  report.journal = JournalSums(entries);
  // Complete() compares the two sums set just above, so this test must come after them.
  if (!report.Complete()) report.totals_only_weeks = WeeksBeforeJournal(entries, last_run_week);
  return report;
}

std::string JournalReportText(const JournalReport& report) {
  const int vig = report.vigorish_percent;
  const std::size_t games = report.entries.size();
  std::string text = "The season's journal (JOURNAL.CSV): " + std::to_string(games) +
                     (games == 1 ? " game" : " games") + " settled or folded.\n";
  text +=
      "The program's picks count as $100 each at the vigorish of their week. Chance:\n"
      "the chance of doing as well by luck at break-even (vigorish " +
      std::to_string(vig) + "%).\n\n";
  text += ColumnsLine("Season") + RecordRow("Your bets", report.bets, vig) +
          RecordRow("Program picks", report.picks, vig);
  text += "\nLongest runs: your bets won " + std::to_string(report.bet_runs.won) + ", lost " +
          std::to_string(report.bet_runs.lost) + "; the program's picks won " +
          std::to_string(report.pick_runs.won) + ", lost " + std::to_string(report.pick_runs.lost) +
          ".\n";
  text += TotalsOnlyText(report);
  text += "\n" + WeeksBlock(report.bets, vig) + "\n" + WeeksBlock(report.picks, vig);
  text += "\n" + SplitsBlock(report, true) + "\n" + SplitsBlock(report, false);
  return text;
}

std::string JournalReportJson(const JournalReport& report) {
  const int vig = report.vigorish_percent;
  Json json;
  json["games"] = report.entries.size();
  json["vigorish"] = vig;
  json["bets"] = RecordJson(report.bets, vig);
  json["picks"] = RecordJson(report.picks, vig);
  // Added once the picks object is in place; assigning json["picks"] after this would drop the
  // stake.
  json["picks"]["stake"] = kJournalPickStake;
  json["weeks"] = WeeksJson(report);
  json["splits"] = {{"bets", SplitsJson(report, true)}, {"picks", SplitsJson(report, false)}};
  json["runs"] = {{"bets", {{"won", report.bet_runs.won}, {"lost", report.bet_runs.lost}}},
                  {"picks", {{"won", report.pick_runs.won}, {"lost", report.pick_runs.lost}}}};
  json["season_file"] = SumsJson(report.season_file);
  json["totals_only_weeks"] = report.totals_only_weeks;
  // Bytes that are not valid UTF-8, in a team's name for example, are replaced; the library's
  // default is to throw. The indent of -1 keeps the output on one line.
  return json.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::string JournalReportChart(const JournalReport& report) {
  // The lines point at the report's own records, so the report must stay alive until MoneyChart
  // returns.
  const std::vector<ChartLine> lines = {{&report.bets, "#1f77b4", true},
                                        {&report.picks, "#d62728", false}};
  ChartText text;
  text.title = "Sunday Spread Sage: your season against the spread";
  text.subtitle = "Money won or lost week by week, as the journal keeps it";
  text.x_label = "Week of the 1992 season";
  // The axis covers at least the regular season and grows if the journal goes beyond it. The last
  // bets row serves for both lines, as the two records have the same weeks.
  text.weeks =
      std::max(kRegularSeasonWeeks, report.bets.weeks.empty() ? 0 : report.bets.weeks.back().week);
  text.vigorish_percent = report.vigorish_percent;
  text.zero_label = "break-even";
  text.caption = {
      "Your bets: the stakes as placed. Program picks: $100 on every pick, at the "
      "vigorish of its week",
      "95%: the Wilson score interval of the win %; no skill: the chance of doing "
      "as well by luck at break-even"};
  if (!report.Complete())
    text.caption.push_back(
        "FOOTBALL.DAT's totals hold games the journal does not: see "
        "sss-data journal");
  return MoneyChart(lines, text);
}

}  // namespace sss
