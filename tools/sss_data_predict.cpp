// sss-data predict: the forecast of one game from the season folder's
// statistics, as the analysis screen shows it.
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "forecast/predict.h"
#include "season/number_form.h"
#include "season/records.h"
#include "season/teams.h"
#include "tools/sss_data.h"

namespace sss::data_tool {
namespace {

// 21.5 is exact as a float, so a spread of just 21.5 compares as equal and passes.
constexpr float kLargestSpread = 21.5f;
constexpr int kDefaultHomeField = 3;
// Small enough for the std::int16_t fields that GatherInput casts the weeks to.
constexpr int kLargestWeeksPlayed = 999;
// Handed to the forecast only with --previous-year. PrintText also reads the field as a flag:
// anything but 0 prints the line on last season's statistics.
constexpr std::int16_t kPreviousYearGames = 30;

TeamIndex RequireTeam(const std::string& text) {
  const std::optional<TeamIndex> team = FindTeam(text);
  if (!team) throw UsageError("unknown team \"" + text + "\" (a number 1-28 or a team name)");
  return *team;
}

// A decimal number as typed: optional sign, digits, at most one point.
bool ParseDecimal(const std::string& text, double& value) {
  // Works on a copy because from_chars accepts a leading minus but no plus, so the plus is cut off
  // first. A plus alone leaves an empty text and is refused.
  std::string digits = text;
  if (!digits.empty() && digits[0] == '+') digits.erase(0, 1);
  if (digits.empty() || digits[0] == '+') return false;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value,
                                            std::chars_format::fixed);
  // The parse must reach the end of the text: "3.5x" stops early, and so does "1e1" in fixed form.
  // "inf" and "nan" parse but are not finite.
  return error == std::errc() && end == digits.data() + digits.size() && std::isfinite(value);
}

// The spread is the home team's as typed, so it is negative when the home team is the favourite.
struct Game {
  TeamIndex visitor = 0;
  TeamIndex home = 0;
  float spread = 0;
};

Game RequireGame(const Options& options) {
  RequireArguments(options, 2, "predict needs two teams",
                   "sss-data predict VISITOR HOME --spread S --weeks VN HN");
  Game game{RequireTeam(options.words[1]), RequireTeam(options.words[2]), 0};
  // Compares team indexes, not texts, so a team given once by number and once by name is caught
  // too.
  if (game.visitor == game.home) {
    throw UsageError("the same team " + std::string(TeamName(game.home)) +
                     " cannot be both visitor and home");
  }
  if (options.spread.empty()) throw UsageError("predict needs the home team's spread: --spread S");
  game.spread = RequireSpread(options.spread);
  return game;
}

PredictionInput GatherInput(const Options& options, const Game& game) {
  PredictionInput input;
  // A spread and a margin have opposite signs: a home team at -3.5 is expected to win by 3.5.
  input.home_margin = -game.spread + 0.0f;  // + 0 keeps a pick 'em margin from showing as -0
  // The --weeks handler stores both values or neither, so any other size means the option was not
  // given.
  if (options.weeks.size() != 2) throw UsageError("predict needs the weeks played: --weeks VN HN");
  input.visitor_weeks =
      static_cast<std::int16_t>(RequireWeeksPlayed(options.weeks[0], "visitor's weeks played"));
  input.home_weeks =
      static_cast<std::int16_t>(RequireWeeksPlayed(options.weeks[1], "home team's weeks played"));
  input.home_field = static_cast<std::int16_t>(
      options.home_field.empty()
          ? kDefaultHomeField
          : RequireWhole(options.home_field, 0, kLargestHomeField, "home-field advantage"));
  // Asks only for the team records, 28 * 32 = 896 bytes, and not for the whole file as the journal
  // command does.
  RequireDataFile(options.folder, kSeasonFileName, 28 * 32, "the 28 team records");
  const SeasonFile file(options.folder);
  input.visitor = file.ReadTeamRecord(game.visitor);
  input.home = file.ReadTeamRecord(game.home);
  // Last season's file is looked at only when the option asks for it, so a folder without it can
  // still give a forecast. It needs 28 * 12 = 336 bytes.
  if (options.previous_year) {
    RequireDataFile(options.folder, kPreviousSeasonFileName, 28 * 12,
                    "the previous season's 28 team totals");
    const PreviousSeasonFile previous(options.folder);
    input.visitor_previous = previous.ReadPreviousTeamTotals(game.visitor);
    input.home_previous = previous.ReadPreviousTeamTotals(game.home);
    input.previous_year_games = kPreviousYearGames;
  }
  return input;
}

// ordered_json prints the keys in the order they are added here. The yards and ratios go through
// JsonNumber, which gives the short digits of a single and null for a value that is not finite.
void PrintJson(const Prediction& p, std::ostream& out) {
  nlohmann::ordered_json json;
  json["games"] = p.Games;
  json["visitor_tyf"] = JsonNumber(p.VisitorTYF);
  json["visitor_tya"] = JsonNumber(p.VisitorTYA);
  json["home_tyf"] = JsonNumber(p.HomeTYF);
  json["home_tya"] = JsonNumber(p.HomeTYA);
  json["visitor_yards"] = JsonNumber(p.VisitorYards);
  json["home_yards"] = JsonNumber(p.HomeYards);
  json["visitor_points"] = p.VisitorPoints;
  json["home_points"] = p.HomePoints;
  json["total_points"] = p.TotalPoints;
  json["under_over"] = p.UnderOver;
  json["visitor_ratio"] = JsonNumber(p.VisitorRatio);
  json["home_ratio"] = JsonNumber(p.HomeRatio);
  json["visitor_sum_points"] = p.VisitorSumPoints;
  json["home_sum_points"] = p.HomeSumPoints;
  json["margin1"] = p.Margin1;
  json["margin2"] = p.Margin2;
  json["pick"] = PickCode(p.Pick);
  out << json.dump() << "\n";
}

// The screen shows each figure rounded to the nearest integer, ties to even.
std::string Rounded(float value) {
  // nearbyint follows the current rounding mode, by default to the nearest with ties to even: 2.5
  // gives 2 and 3.5 gives 4.
  const double rounded = std::nearbyint(value);
  // The limit keeps the cast within long long. Infinity and not-a-number fail the comparison as
  // well and go to PlainNumber.
  return std::fabs(rounded) < 1e15 ? std::to_string(static_cast<long long>(rounded))
                                   : PlainNumber(rounded);
}

// A text that fills the width or exceeds it is not cut but gets one space in front, so
// neighbouring figures stay apart: in 7 places "350" gets four spaces and "1234567" one.
std::string Cell(const std::string& text, std::size_t width = 7) {
  return text.size() >= width ? " " + text : std::string(width - text.size(), ' ') + text;
}

// The table's columns, in 80: the longest name ("San Francisco") and a space,
// then the figures right-aligned under their headings.
constexpr std::size_t kNameWidth = 14;
// The widths add up to the 80 columns: 14 for the name, 5 for the first figure, 7 * 7 = 49 for the
// others, 7 for the weeks and 5 for the home field.
constexpr std::size_t kFirstCellWidth = 5;
constexpr std::size_t kHomeFieldWidth = 5;

// The figures stand in the order of PrintText's heading, so the two have to be changed together.
// The row is left without a line end because the home team's row still takes the home field.
void PrintTeamRow(const std::string& name, const TeamStats& s, float tyf, float tya, int weeks,
                  std::ostream& out) {
  out << name << std::string(name.size() < kNameWidth ? kNameWidth - name.size() : 1, ' ');
  std::size_t width = kFirstCellWidth;
  for (float value : {s.RushingYardsFor, s.RushingYardsAgainst, s.PassingYardsFor,
                      s.PassingYardsAgainst, s.PointsFor, s.PointsAgainst, tyf, tya}) {
    out << Cell(Rounded(value), width);
    width = 7;
  }
  out << Cell(std::to_string(weeks));
}

std::string PickText(const Prediction& p, const std::string& visitor, const std::string& home) {
  if (p.Pick == Pick::Home) return "play the home team, " + home;
  if (p.Pick == Pick::Visitor) return "play the visiting team, " + visitor;
  return "no play";
}

void PrintText(const Game& game, const PredictionInput& input, const Prediction& p,
               std::ostream& out) {
  const std::string visitor(TeamName(game.visitor));
  const std::string home = UpperTeamName(game.home);
  out << visitor << "    AT    " << home << "  home spread " << PlainNumber(game.spread)
      << "  (home margin " << PlainNumber(input.home_margin) << ")\n\n"
      << "TEAM            RYF    RYA    PYF    PYA    PTF    PTA    TYF    TYA    #WP  HFA\n";
  // The yards and points shown are those the prediction holds in V and H, not the records read
  // into `input`.
  PrintTeamRow(visitor, p.V, p.VisitorTYF, p.VisitorTYA, input.visitor_weeks, out);
  out << "\n";
  PrintTeamRow(home, p.H, p.HomeTYF, p.HomeTYA, input.home_weeks, out);
  // Only the home team's row has a figure under HFA.
  out << Cell(std::to_string(input.home_field), kHomeFieldWidth) << "\n\n";
  if (input.previous_year_games) out << "[ Previous Season Statistics Included ]\n";
  out << "Games (divisor)  " << p.Games << "\n"
      << "Expected yards   " << visitor << " " << PlainNumber(p.VisitorYards) << ", " << home << " "
      << PlainNumber(p.HomeYards) << "\n"
      << "Strength ratios  " << visitor << " " << PlainNumber(p.VisitorRatio) << ", " << home << " "
      << PlainNumber(p.HomeRatio) << "\n"
      << "Points/Yard:     " << visitor << " " << p.VisitorPoints << ", " << home << " "
      << p.HomePoints << "   Diff. " << p.Margin1 << "\n"
      << "Sum/Averages:    " << visitor << " " << p.VisitorSumPoints << ", " << home << " "
      << p.HomeSumPoints << "   Diff. " << p.Margin2 << "\n"
      << "Total points     " << p.TotalPoints << "\n"
      << "Under / Over:    " << p.UnderOver << "\n"
      << "Pick:            " << PickText(p, visitor, home) << " (" << PickCode(p.Pick) << ")\n";
}

}  // namespace

float RequireSpread(const std::string& text) {
  double value = 0;
  if (!ParseDecimal(text, value)) throw UsageError("spread \"" + text + "\" is not a number");
  // Narrowed before the checks, so the range and the half-point rule are judged on the value the
  // forecast will use.
  const float spread = static_cast<float>(value);
  if (std::fabs(spread) > kLargestSpread) {
    throw UsageError("spread " + text + " is refused: more than 21.5 points");
  }
  // As the program asks it: the number as shown may only end in a whole or ".5".
  const std::string shown = TextForm(spread);
  // The point is part of the ending looked for: a form such as "3.25" ends in 5 but not in ".5"
  // and is refused.
  if (shown.find('.') != std::string::npos && !shown.ends_with(".5")) {
    throw UsageError("spread " + text + " is refused: not a whole or half point");
  }
  return spread;
}

// Shared by the --weeks handler and GatherInput, so both use the same range.
int RequireWeeksPlayed(const std::string& text, const std::string& what) {
  return RequireWhole(text, 0, kLargestWeeksPlayed, what);
}

void RunPredict(const Options& options, std::ostream& out) {
  // The teams and the spread are checked before GatherInput opens a file, so a mistyped command is
  // told ahead of any fault in the data.
  const Game game = RequireGame(options);
  const PredictionInput input = GatherInput(options, game);
  const Prediction prediction = PredictGame(input);
  if (options.json) {
    PrintJson(prediction, out);
  } else {
    PrintText(game, input, prediction, out);
  }
}

}  // namespace sss::data_tool
