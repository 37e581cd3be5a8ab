#pragma once
// The real 1992 games replayed through the program, and a model of what the
// program must make of them, written from the rules alone: the forecast's
// pick, the stored week and the settlement against the spread. The model
// shares no code with the program.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/headless_run.h"

namespace sss::testing {

// One real game: the schedule's teams and weeks played, the final score, the
// closing spread quoted for the home team (as text, typed as it stands) and
// both sides' net yards.
struct RealGame {
  int week = 0;
  int visitor = 0;
  int home = 0;
  int visitor_games_before = 0;
  int home_games_before = 0;
  int visitor_score = 0;
  int home_score = 0;
  std::string home_spread;
  int visitor_rushing = 0;
  int visitor_passing = 0;
  int home_rushing = 0;
  int home_passing = 0;
};

// A team's six figures in the data file's order.
enum Figure {
  kRushingFor,
  kPassingFor,
  kRushingAgainst,
  kPassingAgainst,
  kPointsFor,
  kPointsAgainst
};
using Figures = std::array<float, 6>;

struct Replay {
  std::vector<RealGame> games;            // schedule order
  std::array<Figures, 29> totals_1991{};  // by team number

  std::vector<RealGame> Week(int week) const {
    std::vector<RealGame> week_games;
    for (const RealGame& game : games)
      if (game.week == week) week_games.push_back(game);
    return week_games;
  }
};

inline const Replay& RealSeason() {
  static const Replay replay = [] {
    Replay loaded;
    // From the source folder by name: a packager's build maps __FILE__ to a
    // relative path (-ffile-prefix-map), which the tests' folder does not hold.
    std::ifstream in(std::filesystem::path(SSS_SOURCE_DIR) / "tests/integration/replay_1992.txt");
    if (!in) throw std::runtime_error("replay_1992.txt is missing");
    for (std::string line; std::getline(in, line);) {
      std::istringstream fields(line);
      std::string kind;
      fields >> kind;
      if (kind == "game") {
        RealGame game;
        fields >> game.week >> game.visitor >> game.home >> game.visitor_games_before >>
            game.home_games_before >> game.visitor_score >> game.home_score >> game.home_spread >>
            game.visitor_rushing >> game.visitor_passing >> game.home_rushing >> game.home_passing;
        loaded.games.push_back(game);
      } else if (kind == "totals1991") {
        int team = 0;
        fields >> team;
        for (float& value : loaded.totals_1991.at(team)) fields >> value;
      }
    }
    return loaded;
  }();
  return replay;
}

// The forecast's pick: 1 no play, 4 the home team, 7 the visitor. Singles
// are rounded at each stored step; the arithmetic inside a step is double.
inline int ModelPick(const Figures& v, const Figures& h, int games, float home_margin,
                     int home_field) {
  auto single = [](double x) { return static_cast<float>(x); };
  auto basic_int = [](double x) { return static_cast<int>(std::floor(x)); };  // INT: floor
  const double n = games;
  float visitor_tyf = single(double(v[kRushingFor]) + v[kPassingFor]);
  float visitor_tya = single(double(v[kRushingAgainst]) + v[kPassingAgainst]);
  float home_tyf = single(double(h[kRushingFor]) + h[kPassingFor]);
  float home_tya = single(double(h[kRushingAgainst]) + h[kPassingAgainst]);

  float visitor_yards = single((double(visitor_tyf) + home_tya) / n);
  int visitor_points = visitor_tyf != 0
                           ? basic_int(double(visitor_yards) * v[kPointsFor] / visitor_tyf + 0.5)
                           : basic_int(double(visitor_yards) * v[kPointsFor]);
  float home_yards = single((double(home_tyf) + visitor_tya) / n);
  int home_points = (home_tyf != 0 ? basic_int(double(home_yards) * h[kPointsFor] / home_tyf + 0.5)
                                   : basic_int(double(home_yards) * h[kPointsFor])) +
                    home_field;

  auto ratio = [&](const Figures& offense, const Figures& defense) {
    float r = defense[kRushingAgainst] != 0
                  ? single(double(offense[kRushingFor]) / defense[kRushingAgainst])
                  : offense[kRushingFor];
    r = defense[kPassingAgainst] != 0
            ? single(r + double(offense[kPassingFor]) / defense[kPassingAgainst])
            : single(double(r) + offense[kPassingFor]);
    return defense[kPointsAgainst] != 0
               ? single((double(offense[kPointsFor]) / defense[kPointsAgainst] + r) / 3)
               : single((double(r) + offense[kPointsFor]) / 3);
  };
  float visitor_sum = single((double(v[kPointsFor]) + h[kPointsAgainst]) / n * ratio(v, h));
  float home_sum =
      single((double(h[kPointsFor]) + v[kPointsAgainst]) / n * ratio(h, v) + home_field);

  int margin1 = home_points - visitor_points;
  int margin2 = basic_int(home_sum) - basic_int(visitor_sum);
  if (margin1 < home_margin && margin2 < home_margin) return 7;
  if (margin1 > home_margin && margin2 > home_margin) return 4;
  return 1;
}

inline float SpreadValue(const std::string& text) { return std::stof(text); }

// How one game of a week is set up at the analysis screen.
struct GamePlan {
  std::string home_field;  // as typed: empty takes the default 3
  char bet_side = 0;       // 0 none, '1' home, '2' visitor
  std::string bet_amount;  // as typed: empty is a bet of nothing
  bool bet_then_cancel = false;
};

inline int HomeFieldValue(const GamePlan& plan) {
  return plan.home_field.empty() ? 3 : std::stoi(plan.home_field);
}

// A stored game as the model expects it.
struct ExpectedGame {
  int home = 0;
  int visitor = 0;
  float spread = 0;
  int home_field = 0;
  float bet = 0;
  int play_code = 1;
};

inline ExpectedGame ModelStoredGame(const RealGame& game, const GamePlan& plan, int pick) {
  ExpectedGame stored;
  stored.home = game.home;
  stored.visitor = game.visitor;
  float entered = SpreadValue(game.home_spread);
  stored.spread = pick == 7 ? -entered : entered;
  stored.home_field = HomeFieldValue(plan);
  int bet_part = plan.bet_side == '1' ? 1 : plan.bet_side == '2' ? 2 : 0;
  stored.play_code = pick + bet_part;
  stored.bet = bet_part == 0 || plan.bet_amount.empty() ? 0 : std::stof(plan.bet_amount);
  return stored;
}

// The figures the forecast works on: this season's so far, plus 1991's
// when the previous season is included.
inline Figures WithPreviousSeason(const Figures& season, int team, bool include) {
  Figures figures = season;
  if (include)
    for (int i = 0; i < 6; ++i) figures[i] += RealSeason().totals_1991.at(team)[i];
  return figures;
}

inline std::vector<ExpectedGame> ModelWeek(const std::vector<RealGame>& games,
                                           const std::vector<GamePlan>& plan,
                                           const std::array<Figures, 29>& season,
                                           int previous_year_games) {
  std::vector<ExpectedGame> week;
  for (std::size_t g = 0; g < games.size(); ++g) {
    const RealGame& game = games[g];
    int pick =
        ModelPick(WithPreviousSeason(season[game.visitor], game.visitor, previous_year_games > 0),
                  WithPreviousSeason(season[game.home], game.home, previous_year_games > 0),
                  game.visitor_games_before + game.home_games_before + previous_year_games,
                  -SpreadValue(game.home_spread), HomeFieldValue(plan[g]));
    week.push_back(ModelStoredGame(game, plan[g], pick));
  }
  return week;
}

// The keys of one game at the selection: its letter, the spread, the
// home-field advantage, the bets, and on to the next game.
inline std::string GameKeys(int number, const RealGame& game, const GamePlan& plan) {
  std::string keys(1, static_cast<char>('A' + number - 1));
  keys += "<Enter>" + game.home_spread + "<Enter><Enter>" + plan.home_field + "<Enter><Enter>";
  if (plan.bet_then_cancel) keys += "B2100<Enter>BC";
  if (plan.bet_side != 0) keys += std::string("B") + plan.bet_side + plan.bet_amount + "<Enter>";
  return keys + "N";
}

// The settlement of one stored game against the real score.
struct Settlement {
  char mark = 'Y';
  float money = 0;
  int bets_won = 0, bets_decided = 0, bet_pushes = 0;
  int picks_won = 0, picks_decided = 0, pick_pushes = 0;
};

inline Settlement ModelSettlement(const ExpectedGame& stored, int home_score, int visitor_score,
                                  float vigorish) {
  Settlement result;
  int pick = (stored.play_code - 1) / 3;  // 0 none, 1 home, 2 visitor
  int bet = (stored.play_code - 1) % 3;
  float home_handicap = stored.play_code <= 6 ? stored.spread : -stored.spread;
  float home_line = static_cast<float>(home_score) + home_handicap;
  bool push = home_line == static_cast<float>(visitor_score);
  bool home_covers = home_line > static_cast<float>(visitor_score);
  if (bet != 0) {
    if (push) {
      result.mark = 'T';
      result.bet_pushes = 1;
    } else {
      bool won = (bet == 1) == home_covers;
      result.mark = won ? 'W' : 'L';
      result.bets_decided = 1;
      result.bets_won = won ? 1 : 0;
      result.money = won ? stored.bet : -((vigorish + 1.0f) * stored.bet);
    }
  }
  if (pick != 0) {
    if (push) {
      result.pick_pushes = 1;
    } else {
      result.picks_decided = 1;
      result.picks_won = (pick == 1) == home_covers ? 1 : 0;
    }
  }
  return result;
}

// A team's 1992 record against the spread as the review keeps it.
struct AtsCount {
  int wins = 0, losses = 0, ties = 0;
  bool counted = false;  // a team never reviewed keeps the blank text
};

// The text field: blank until a game is counted, then "W-L-T" blank-filled to 8.
inline std::string AtsText(const AtsCount& count) {
  std::string text = count.counted
                         ? std::to_string(count.wins) + "-" + std::to_string(count.losses) + "-" +
                               std::to_string(count.ties)
                         : "";
  return text + std::string(8 - text.size(), ' ');
}

// Both teams' records after the stored game ended with these scores.
inline void CountAgainstTheSpread(std::array<AtsCount, 29>& records, const ExpectedGame& stored,
                                  int home_score, int visitor_score) {
  float home_handicap = stored.play_code <= 6 ? stored.spread : -stored.spread;
  float home_line = static_cast<float>(home_score) + home_handicap;
  AtsCount& home = records.at(stored.home);
  AtsCount& visitor = records.at(stored.visitor);
  home.counted = visitor.counted = true;
  if (home_line == static_cast<float>(visitor_score)) {
    ++home.ties;
    ++visitor.ties;
  } else if (home_line > static_cast<float>(visitor_score)) {
    ++home.wins;
    ++visitor.losses;
  } else {
    ++home.losses;
    ++visitor.wins;
  }
}

// Week 1's plan: a spread for every game, a few home-field advantages
// other than the default, bets on both sides, a bet of nothing and a
// cancelled bet.
inline std::vector<GamePlan> WeekOnePlan() {
  std::vector<GamePlan> plan(14);
  plan[0] = {"", '1', "100", false};
  plan[1].home_field = "2";
  plan[2] = {"", 0, "", true};
  plan[3].home_field = "4";
  plan[4] = {"", '2', "50", false};
  plan[5].home_field = "0";
  plan[8] = {"", '2', "200", false};
  plan[10].home_field = "1";
  plan[11] = {"", '1', "", false};
  plan[13] = {"10", '1', "75", false};
  return plan;
}

inline std::vector<GamePlan> WeekTwoPlan() {
  std::vector<GamePlan> plan(14);
  plan[1] = {"", '2', "120", false};
  plan[6] = {"2", '1', "80", false};
  plan[12].home_field = "4";
  return plan;
}

// From the title to the main menu on the Sunday of week 1: the proposed
// date and its week, 10% vigorish, the previous season included.
inline std::string WeekOneStartKeys() { return "<Enter><Enter><Enter><Tab><Enter><Enter>"; }

// The Tuesday after week 1 proposes week 3: the Sunday's date and week 2 are
// typed; the stored 10% and the previous season are kept.
inline std::string WeekTwoStartKeys() { return "091392<Enter>2<Enter><Enter><Enter><Enter>"; }
inline const char* kWeekTwoTuesday = "1992-09-15";

inline std::string SelectionKeys(const std::vector<RealGame>& games,
                                 const std::vector<GamePlan>& plan) {
  std::string keys = "<Enter>";  // the section's introduction
  for (std::size_t g = 0; g < games.size(); ++g)
    keys += GameKeys(static_cast<int>(g + 1), games[g], plan[g]);
  return keys;
}

// Both scores confirmed, then on to the next game; after the week's last
// game the end-of-week screen waits.
inline std::string ReviewKeys(const std::vector<RealGame>& games) {
  std::string keys = "<F4><Enter>";
  for (std::size_t g = 0; g < games.size(); ++g) {
    keys += std::to_string(games[g].home_score) + "<Enter>" +
            std::to_string(games[g].visitor_score) + "<Enter>Y";
    if (g + 1 < games.size()) keys += "N";
  }
  return keys;
}

// The whole Sunday of week 1: start-up, every game, the end-of-week screen
// left with C.
inline std::string WeekOneRunKeys() {
  return WeekOneStartKeys() + "<F2>" + SelectionKeys(RealSeason().Week(1), WeekOnePlan()) + "C";
}

// The stored week run again from the main menu, each game's spread typed
// again and its stored home-field advantage and bet kept.
inline std::string RerunKeys(const std::vector<RealGame>& games) {
  std::string keys = "<F3><Enter>";
  for (const RealGame& game : games) keys += game.home_spread + "<Enter><Enter><Enter><Enter>N";
  return keys;
}

inline std::string Click(int row, int column) {
  return "<Click " + std::to_string(row) + " " + std::to_string(column) + ">";
}

// The on-screen keypad's keys, clicked one by one, then its Enter key.
inline std::string KeypadClicks(const std::string& text) {
  std::string clicks;
  for (char key : text) {
    if (key == '-')
      clicks += Click(18, 69);
    else if (key == '.')
      clicks += Click(18, 77);
    else if (key == '0')
      clicks += Click(18, 73);
    else
      clicks += Click(12 + 2 * ((key - '1') / 3), 69 + 4 * ((key - '1') % 3));
  }
  return clicks + Click(20, 74);
}

inline const std::string kClickYes = Click(19, 38);

inline std::string TeamLetter(int team) {
  return std::string(1, team <= 26 ? static_cast<char>('A' + team - 1) : team == 27 ? '1' : '2');
}

// A team's real yards of its game: the week's figures as typed; points
// are left empty because the review has already added them.
inline std::array<int, 4> WeekYards(const RealGame& game, int team) {
  if (team == game.visitor)
    return {game.visitor_rushing, game.visitor_passing, game.home_rushing, game.home_passing};
  return {game.home_rushing, game.home_passing, game.visitor_rushing, game.visitor_passing};
}

inline std::string TeamEntryKeys(const std::vector<RealGame>& week, int team) {
  for (const RealGame& game : week) {
    if (game.visitor != team && game.home != team) continue;
    std::string keys = TeamLetter(team);
    for (int yards : WeekYards(game, team)) keys += std::to_string(yards) + "<Enter>";
    return keys + "<Enter><Enter><Enter>";  // both points rows empty, then YES
  }
  throw std::logic_error("team without a game");
}

// The data section, weekly data, then every team in number order.
inline std::string StatisticsEntryKeys(const std::vector<RealGame>& week) {
  std::string keys = "<F1><F1><Enter>";
  for (int team = 1; team <= 28; ++team) keys += TeamEntryKeys(week, team);
  return keys;
}

inline HeadlessResult RunSss(const SeasonFolder& folder, const std::string& date,
                             const std::string& keys) {
  HeadlessSetup setup;
  setup.keys = keys;
  setup.date = date;
  return RunHeadless(folder, setup);
}

inline std::string Screen(const HeadlessResult& result) {
  std::string dump;
  for (const std::string& line : result.screen) dump += "|" + line + "|\n";
  return dump;
}

// A number as the program prints it on its own: sign place, digits, blank.
inline std::string NumberForm(int value) {
  return (value < 0 ? "-" : " ") + std::to_string(std::abs(value)) + " ";
}

// Money as the review's "+$$##,###.##" picture shows it.
inline std::string MoneyPicture(float value) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.2f", std::fabs(static_cast<double>(value)));
  std::string whole(digits, std::string(digits).find('.'));
  std::string grouped;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
    grouped += whole[i];
  }
  std::string text =
      std::string(value < 0 ? "-" : "+") + "$" + grouped + std::string(digits).substr(whole.size());
  return std::string(12 - text.size(), ' ') + text;
}

inline std::string PercentPicture(double value) {
  char text[16];
  std::snprintf(text, sizeof text, "%5.1f", value);
  return text;
}

// A count right-aligned so that its trailing blank falls in `column`.
inline void ExpectRightAligned(const HeadlessResult& screen, int row, int column, int value) {
  std::string form = NumberForm(value);
  int start = column - static_cast<int>(form.size()) + 1;
  EXPECT_EQ(screen.Text(row, start, static_cast<int>(form.size())), form)
      << "row " << row << ", column " << column << "\n"
      << Screen(screen);
}

// --- sss --replay

inline HeadlessResult RunReplay(const SeasonFolder& folder, int week, const std::string& keys) {
  HeadlessSetup setup;
  setup.keys = keys;
  setup.date = week <= 21 ? SundayOfWeek(week) : "1993-02-07";  // 22: the week after the final
  setup.extra_options = {"--replay"};
  return RunHeadless(folder, setup);
}

// The date's week confirmed; 10% in week 1, kept after; the previous season
// as proposed in the regular season.
inline std::string ReplayStartKeys(int week) {
  std::string keys = "<Enter><Enter><Enter>";
  keys += week == 1 ? "<Tab><Enter>" : "<Enter>";
  if (week <= 17) keys += "<Enter>";
  return keys;
}

// Each game offered taken with its closing line (Enter), the home-field
// advantage proposed at the first game confirmed; `bets` holds the side bet
// on each game ('1' home, '2' visitor, 0 none).
inline std::string ReplaySelectionKeys(int games, const std::vector<char>& bets) {
  std::string keys = "<F2><Enter>";
  for (int g = 0; g < games; ++g) {
    keys += g == 0 ? "<Enter><Enter><Enter>" : "<Enter>";
    if (bets[static_cast<std::size_t>(g)] != 0)
      keys += std::string("B") + bets[static_cast<std::size_t>(g)] + "100<Enter>";
    keys += "N";
  }
  return keys + "C";
}

// Every stored game's proposed scores confirmed, one key a game.
inline std::string ReplayReviewKeys(int games) { return "<F4><Enter>" + std::string(games, 'Y'); }

}  // namespace sss::testing
