/*
 * Turns the rating model's results into strings: a text table or JSON for one week, CSV or JSON
 * for the whole history. The weekly outputs take standings and games from the model the view
 * names, Elo or least squares, while both history outputs rate the games with Elo whatever the
 * view's kind. The table and the JSON of a week share Standings and WeekGames, so their order and
 * figures agree; the text rounds to one decimal where JSON keeps the doubles. Nothing is kept
 * between calls: each one rates the view's games afresh.
 */
#include "forecast/ratings_report.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "forecast/least_squares.h"
#include "forecast/text_columns.h"
#include "season/dates.h"

namespace sss {
namespace {

// The week past the last one, which asks for the closing ratings and has no games to list.
constexpr int kAfterRegularSeason = kRegularSeasonWeeks + 1;

// Dividing by 10.0 makes this a floating division, so -35 tenths give -3.5 and not -3.
double HomeSpread(const EloGame& game) { return game.home_spread_tenths / 10.0; }

// A home pick is in capitals like the home column of GameRow, so the letters alone tell which side
// was picked.
std::string PickName(const RatedGame& rated) {
  if (rated.pick == Pick::Home) return UpperTeamName(rated.game.home);
  if (rated.pick == Pick::Visitor) return std::string(TeamName(rated.game.visitor));
  return "No play";
}

// Without a pick this is JSON null, so the "pick" key is present in each of the week's games.
nlohmann::ordered_json PickJson(const RatedGame& rated) {
  if (rated.pick == Pick::Home) return "home";
  if (rated.pick == Pick::Visitor) return "visitor";
  return nullptr;
}

std::string StartText(const RatingsView& view) {
  return view.start_file.empty() ? "1505 for every team" : "from " + view.start_file;
}

struct TeamRating {
  TeamIndex team = 0;
  double rating = 0, change = 0;
};

// Highest first; the change since the ratings with which the week before
// began (week 1: since the end of 1991, so the reversion shows).
bool LeastSquaresView(const RatingsView& view) { return view.kind == RatingsKind::kLeastSquares; }

// Each model reads its own setting of the view, the home field or the start ratings, and the other
// one has no effect.
Ratings BeforeWeek(const RatingsView& view, int week) {
  return LeastSquaresView(view) ? LeastSquaresBeforeWeek(view.games, view.home_field, week)
                                : RatingsBeforeWeek(view.games, view.start, week);
}

Ratings AtEndOf1991(const RatingsView& view) {
  return LeastSquaresView(view) ? LeastSquares1991(view.games, view.home_field)
                                : RatingsAtEndOf1991(view.games, view.start);
}

// The change is the difference of two complete sets of ratings: for week 5, those before week 5
// less those before week 4, which is what week 4's games did.
std::vector<TeamRating> Standings(const RatingsView& view, int week) {
  const Ratings now = BeforeWeek(view, week);
  const Ratings before = week == 1 ? AtEndOf1991(view) : BeforeWeek(view, week - 1);
  std::vector<TeamRating> standings;
  // Team indices begin at 1, so entry 0 of the ratings is left out.
  for (TeamIndex team = 1; team <= kTeamCount; ++team)
    standings.push_back({team, now[team], now[team] - before[team]});
  // Teams with equal ratings stay in index order, which keeps the output the same from run to run.
  // The comparison has to be strict, since a sort may misbehave with >=.
  std::stable_sort(standings.begin(), standings.end(),
                   [](const TeamRating& a, const TeamRating& b) { return a.rating > b.rating; });
  return standings;
}

// Week 1..17's games in schedule order, each on the ratings it was played on.
std::vector<RatedGame> WeekGames(const RatingsView& view, int week) {
  std::vector<RatedGame> games;
  // The whole list is rated first and filtered afterwards, because a game's ratings rest on the
  // games before it. The season is tested as well as the week, as week numbers recur in each
  // season.
  for (const RatedGame& rated : LeastSquaresView(view)
                                    ? LeastSquaresGames(view.games, view.home_field)
                                    : RateGames(view.games, view.start))
    if (rated.game.season == kRealSeasonYear && rated.game.week == week) games.push_back(rated);
  // The view's games come in the order played; this puts the week back into schedule order.
  std::stable_sort(games.begin(), games.end(), [](const RatedGame& a, const RatedGame& b) {
    return a.game.schedule_game < b.game.schedule_game;
  });
  return games;
}

// Names the interval that Standings subtracts over, so the two must change together: week 5 gives
// "Change over week 4", and 18 gives week 17.
std::string ChangeHeading(int week) {
  return week == 1 ? "Change since the end of 1991"
                   : "Change over week " + std::to_string(week - 1);
}

// The widths repeat those of the heading in RatingsWeekTable: 9, 14, 6, 2, 14, 6, 7, 7 and 2 make
// 67 columns, which leaves 13 of the 80 for the pick. Left and Right don't cut, so a longer name
// would push the rest of its row to the right.
std::string GameRow(const RatedGame& rated) {
  const EloGame& g = rated.game;
  return Left(CalendarDate::FromYymmdd(g.date).Text(), 9) +
         Left(std::string(TeamName(g.visitor)), 14) + Right(Fixed1(rated.visitor_rating), 6) +
         "  " + Left(UpperTeamName(g.home), 14) + Right(Fixed1(rated.home_rating), 6) +
         Right(Fixed1(rated.home_margin, true), 7) + Right(Fixed1(HomeSpread(g), true), 7) + "  " +
         PickName(rated) + "\n";
}

// The keys come out in the order they are set here. The pick is not among them: RatingsWeekJson
// adds it, and the history goes without.
nlohmann::ordered_json GameJson(const RatedGame& rated) {
  const EloGame& g = rated.game;
  nlohmann::ordered_json json;
  json["season"] = g.season;
  json["week"] = g.week;
  json["date"] = CalendarDate::FromYymmdd(g.date).IsoText();
  json["visitor"] = std::string(TeamName(g.visitor));
  json["home"] = std::string(TeamName(g.home));
  json["visitor_rating"] = rated.visitor_rating;
  json["home_rating"] = rated.home_rating;
  json["home_margin"] = rated.home_margin;
  json["home_spread"] = HomeSpread(g);
  json["visitor_score"] = g.visitor_score;
  json["home_score"] = g.home_score;
  return json;
}

// An indent of -1 puts the whole document on one line. The library's default handler would throw
// at an invalid byte, where this one writes the replacement character.
std::string Dumped(const nlohmann::ordered_json& json) {
  // A start file's name may hold bytes that are not UTF-8.
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

// What the ratings are and how a game's margin comes from them.
std::string ModelLine(const RatingsView& view) {
  if (LeastSquaresView(view)) {
    return "Least squares, in points: each team's rating best fits the 1992 margins so far\n"
           "with the home field " +
           std::to_string(view.home_field) + ", pulled toward 2/3 of its 1991 rating (weight 2).\n";
  }
  // The cast prints a whole number, where std::to_string on a floating value would add six
  // decimals.
  return "Elo; start-of-1991 ratings: " + StartText(view) + "; home field " +
         std::to_string(static_cast<int>(kRatingHomeField)) + " rating points.\n";
}

// The wording tells readers how to check a margin: in least squares with a home field of 3, home
// 5.0 and visitor 2.0 give 6.0; in Elo, 100 rating points are worth 4 points.
std::string GamesHeading(const RatingsView& view, int week) {
  const std::string margin = LeastSquaresView(view)
                                 ? "home less visitor plus " + std::to_string(view.home_field)
                                 : std::string("25 rating points a point");
  return "\nWeek " + std::to_string(week) +
         ", each game on the ratings it was played on: the model's expected home\n"
         "margin (" +
         margin + ") against the real closing line (home spread)\n";
}

}  // namespace

// The week is not checked here, so callers must keep to 1..18.
std::string RatingsWeekTable(const RatingsView& view, int week) {
  std::string text = (week == kAfterRegularSeason
                          ? std::string("Ratings after the 1992 regular season")
                          : "Ratings with which week " + std::to_string(week) + " of 1992 begins") +
                     "\n" + ModelLine(view) + "\n" + "  #  Team           Rating  " +
                     ChangeHeading(week) + "\n";
  // The rank is simply the row number, so teams with equal ratings still get different ranks.
  int rank = 0;
  for (const TeamRating& r : Standings(view, week)) {
    text += Right(std::to_string(++rank), 3) + "  " + Left(std::string(TeamName(r.team)), 14) +
            Right(Fixed1(r.rating), 7) + Right(Fixed1(r.change, true), 8) + "\n";
  }
  if (week == kAfterRegularSeason) return text;
  text += GamesHeading(view, week) +
          "Date     Visitor       Rating  Home          Rating Margin Spread  Pick\n";
  for (const RatedGame& rated : WeekGames(view, week)) text += GameRow(rated);
  return text;
}

std::string RatingsWeekJson(const RatingsView& view, int week) {
  nlohmann::ordered_json json;
  json["week"] = week;
  // Just one of the two keys is written, and it tells a reader which model made the ratings.
  if (LeastSquaresView(view))
    json["home_field"] = view.home_field;
  else
    json["start_ratings"] = view.start_file.empty() ? nlohmann::ordered_json(nullptr)
                                                    : nlohmann::ordered_json(view.start_file);
  json["ratings"] = nlohmann::ordered_json::array();
  for (const TeamRating& r : Standings(view, week)) {
    json["ratings"].push_back({{"team", r.team},
                               {"name", std::string(TeamName(r.team))},
                               {"rating", r.rating},
                               {"change", r.change}});
  }
  // Set as an array beforehand, so that week 18 gives [] and not a missing key or null.
  json["games"] = nlohmann::ordered_json::array();
  if (week != kAfterRegularSeason) {
    for (const RatedGame& rated : WeekGames(view, week)) {
      nlohmann::ordered_json game = GameJson(rated);
      game["pick"] = PickJson(rated);
      json["games"].push_back(game);
    }
  }
  return Dumped(json);
}

std::string RatingsHistoryCsv(const RatingsView& view) {
  // These names must stay in the order of the fields appended below. Fields are joined without
  // quotes, which relies on team names holding no commas.
  std::string text =
      "season,week,date,visitor,home,visitor_rating,home_rating,home_margin,home_spread,"
      "visitor_score,home_score\r\n";
  for (const RatedGame& rated : RateGames(view.games, view.start)) {
    const EloGame& g = rated.game;
    text += std::to_string(g.season) + "," + std::to_string(g.week) + "," +
            CalendarDate::FromYymmdd(g.date).IsoText() + "," + std::string(TeamName(g.visitor)) +
            "," + std::string(TeamName(g.home)) + "," + Fixed1(rated.visitor_rating) + "," +
            Fixed1(rated.home_rating) + "," + Fixed1(rated.home_margin) + "," +
            Fixed1(HomeSpread(g)) + "," + std::to_string(g.visitor_score) + "," +
            std::to_string(g.home_score) + "\r\n";
  }
  return text;
}

std::string RatingsHistoryJson(const RatingsView& view) {
  nlohmann::ordered_json json;
  json["games"] = nlohmann::ordered_json::array();
  for (const RatedGame& rated : RateGames(view.games, view.start))
    json["games"].push_back(GameJson(rated));
  return Dumped(json);
}

}  // namespace sss
