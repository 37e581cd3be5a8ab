// The rating model's arithmetic on games worked out by hand, and the order in
// which it takes the shipped games.
#include "forecast/ratings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "forecast/rating_start.h"

namespace sss {
namespace {

const std::filesystem::path kShipped = SSS_SEASON_DIR;
constexpr TeamIndex kVisitor = 1, kHome = 2;

EloGame Game(int season, int home_score, int visitor_score, bool neutral_site = false) {
  EloGame game;
  game.season = season;
  game.visitor = kVisitor;
  game.home = kHome;
  game.home_score = home_score;
  game.visitor_score = visitor_score;
  game.neutral_site = neutral_site;
  return game;
}

Ratings WithRatings(double visitor, double home) {
  Ratings ratings = EvenRatings();
  ratings[kVisitor] = visitor;
  ratings[kHome] = home;
  return ratings;
}

// Worked by hand: d = home - visitor + 65 (0 at a neutral site);
// p = 1 / (10^(-d/400) + 1); M = ln(max(|m|, 1) + 1) * 2.2 / (0.001 d_w + 2.2),
// without the divisor for a tie; the home team gains 20 M (s - p).
struct HandGame {
  const char* what;
  double visitor_rating, home_rating;
  int home_score, visitor_score;
  bool neutral_site;
  double home_probability, home_margin, home_gain;
};

constexpr HandGame kHandGames[] = {
    // d = 65, p = 1 / (10^-0.1625 + 1); M = ln 8 * 2.2 / 2.265.
    {"a home win by 7, even teams", 1505, 1505, 24, 17, false, 0.592466230584, 2.6,
     16.462462070399},
    // d = 165, d_w = -165: M = ln 11 * 2.2 / 2.035; s = 0.
    {"an upset of a 100-point favourite by 10", 1500, 1600, 10, 20, false, 0.721078243198, 6.6,
     -37.385299690404},
    // M = ln 2 * 2.2; s = 0.5 below p: the home team loses a little.
    {"a tie", 1505, 1505, 17, 17, false, 0.592466230584, 2.6, -2.820079109168},
    // d = 50 with no home field: M = ln 4 * 2.2 / 2.25.
    {"the Super Bowl at a neutral site", 1550, 1600, 24, 21, true, 0.571463117408, 2.0,
     11.617530493432},
    // d = -35: the home underdog wins by 3, M = ln 4 * 2.2 / 2.165.
    {"a home underdog's win", 1600, 1500, 13, 10, false, 0.449800646746, -1.4, 15.501378050770},
};

TEST(RatingFormula, GamesWorkedOutByHand) {
  for (const HandGame& hand : kHandGames) {
    SCOPED_TRACE(hand.what);
    const double edge = RatingEdge(hand.home_rating, hand.visitor_rating, hand.neutral_site);
    EXPECT_NEAR(HomeWinProbability(edge), hand.home_probability, 1e-11);
    EXPECT_NEAR(ExpectedHomeMargin(edge), hand.home_margin, 1e-12);
    EXPECT_NEAR(HomeRatingGain(edge, hand.home_score, hand.visitor_score), hand.home_gain, 1e-9);

    RatingModel model(WithRatings(hand.visitor_rating, hand.home_rating));
    const RatedGame rated = model.Play(
        Game(kPreviousSeasonYear, hand.home_score, hand.visitor_score, hand.neutral_site));
    EXPECT_EQ(rated.home_rating, hand.home_rating);
    EXPECT_EQ(rated.visitor_rating, hand.visitor_rating);
    EXPECT_NEAR(rated.home_margin, hand.home_margin, 1e-12);
    // What one side gains the other loses; nobody else moves.
    EXPECT_NEAR(model.Current()[kHome], hand.home_rating + hand.home_gain, 1e-9);
    EXPECT_NEAR(model.Current()[kVisitor], hand.visitor_rating - hand.home_gain, 1e-9);
    EXPECT_EQ(model.Current()[3], kStartRating);
  }
}

TEST(RatingFormula, AOnePointGameCountsAsMuchAsATwoPointGameNoMore) {
  const double edge = RatingEdge(1505, 1505, false);
  // max(|m|, 1) only matters for a tie; m = 1 gives ln 2.
  EXPECT_NEAR(HomeRatingGain(edge, 11, 10) / HomeRatingGain(edge, 12, 10),
              std::log(2.0) / std::log(3.0), 1e-12);
}

TEST(RatingFormula, ReversionAtEachTeamsFirstGameOf1992) {
  EXPECT_NEAR(RevertedRating(1600), 1568.333333333333, 1e-9);
  EXPECT_EQ(RevertedRating(kStartRating), kStartRating);

  RatingModel model(WithRatings(1400, 1600));
  EXPECT_NEAR(model.ForNext1992Games()[kHome], 1568.333333333333, 1e-9);
  EXPECT_EQ(model.Current()[kHome], 1600);  // nothing moves before the game
  const RatedGame first = model.Play(Game(kRealSeasonYear, 20, 10));
  EXPECT_NEAR(first.home_rating, 1568.333333333333, 1e-9);
  EXPECT_NEAR(first.visitor_rating, 1435, 1e-9);  // 1505 / 3 + 1400 * 2 / 3
  // The second game of 1992 starts from the first one's result, not reverted again.
  const Ratings after_first = model.Current();
  const RatedGame second = model.Play(Game(kRealSeasonYear, 20, 10));
  EXPECT_EQ(second.home_rating, after_first[kHome]);
  EXPECT_EQ(model.ForNext1992Games()[kHome], model.Current()[kHome]);
  // A 1991 game never reverts.
  RatingModel in_1991(WithRatings(1400, 1600));
  EXPECT_EQ(in_1991.Play(Game(kPreviousSeasonYear, 20, 10)).home_rating, 1600);
}

TEST(RatingFormula, PickAgainstTheLine) {
  struct Case {
    double home_margin;
    std::int16_t home_spread_tenths;
    Pick pick;
  };
  for (const Case& c :
       {Case{2.6, -25, Pick::Home}, Case{2.6, -30, Pick::Visitor}, Case{-1.4, 20, Pick::Home},
        Case{-1.4, 10, Pick::Visitor}, Case{3.0, -30, Pick::NoPlay}, Case{0, 0, Pick::NoPlay}}) {
    SCOPED_TRACE(std::to_string(c.home_margin) + " against " +
                 std::to_string(c.home_spread_tenths));
    EXPECT_EQ(RatingsPick(c.home_margin, c.home_spread_tenths), c.pick);
  }
}

// --- The shipped games in the order played -----------------------------------

std::vector<EloGame> ShippedGames() { return ReadRatingGames(kShipped); }

TEST(RatingHistory, GamesInTheOrderPlayed) {
  const std::vector<EloGame> games = ShippedGames();
  ASSERT_EQ(games.size(), 235u + 224u);
  // 1991 first, as the file holds it; only the Super Bowl at a neutral site.
  EXPECT_EQ(games[0].season, 1991);
  EXPECT_EQ(games[0].date, 910901);
  EXPECT_EQ(games[234].week, 21);
  EXPECT_EQ(games[234].date, 920126);
  for (std::size_t i = 0; i < games.size(); ++i) EXPECT_EQ(games[i].neutral_site, i == 234) << i;
  // Then 1992 by date, each schedule game once.
  std::vector<int> seen(225, 0);
  for (std::size_t i = 235; i < games.size(); ++i) {
    EXPECT_EQ(games[i].season, 1992);
    if (i > 235) {
      EXPECT_LE(games[i - 1].date, games[i].date) << i;
    }
    ++seen.at(static_cast<std::size_t>(games[i].schedule_game));
  }
  EXPECT_EQ(std::count(seen.begin() + 1, seen.end(), 1), 224);
  // The postponed week-1 game New England at Miami comes on 10/18/92, after
  // Thursday's Detroit at Minnesota of week 7 and before the rest of that Sunday.
  const auto postponed = std::find_if(games.begin(), games.end(),
                                      [](const EloGame& g) { return g.schedule_game == 8; });
  ASSERT_NE(postponed, games.end());
  EXPECT_EQ(postponed->week, 1);
  EXPECT_EQ(postponed->visitor, 14);
  EXPECT_EQ(postponed->home, 13);
  EXPECT_EQ(postponed->date, 921018);
  const EloGame& before = *(postponed - 1);
  EXPECT_EQ(before.date, 921015);
  EXPECT_EQ(before.week, 7);
  EXPECT_EQ((postponed + 1)->date, 921018);
}

TEST(RatingHistory, ADamagedPreviousSeasonRecordIsLeftOut) {
  const PreviousSeasonFile previous(kShipped);
  std::array<PreviousGame, kPreviousSeasonGames> games = previous.ReadGames();
  games[0].visitor = 0;
  games[1].home = 29;
  games[2].visitor = -3;
  const std::vector<EloGame> played = GamesInPlayOrder(games, previous.ReadWeekDates(), {});
  ASSERT_EQ(played.size(), 232u);
  EXPECT_EQ(played[0].visitor, games[3].visitor);
  EXPECT_EQ(played[0].home, games[3].home);
  // Rating them touches no team outside the league.
  EXPECT_EQ(RateGames(played, EvenRatings()).size(), 232u);
}

TEST(RatingHistory, RatingsBeforeAWeek) {
  const std::vector<EloGame> games = ShippedGames();
  const Ratings start = EvenRatings();
  const Ratings end_1991 = RatingsAtEndOf1991(games, start);
  const Ratings week1 = RatingsBeforeWeek(games, start, 1);
  for (TeamIndex team = 1; team <= kTeamCount; ++team)
    EXPECT_DOUBLE_EQ(week1[team], RevertedRating(end_1991[team])) << team;
  // New England and Miami had no game in week 1: both wait, reverted, until week 2.
  const Ratings week2 = RatingsBeforeWeek(games, start, 2);
  EXPECT_EQ(week2[14], week1[14]);
  EXPECT_EQ(week2[13], week1[13]);
  EXPECT_NE(week2[10], week1[10]);
  // Week 18: after all of the regular season, every game's rating moved as it was played.
  const std::vector<RatedGame> rated = RateGames(games, start);
  RatingModel model(start);
  for (const EloGame& g : games) model.Play(g);
  EXPECT_EQ(RatingsBeforeWeek(games, start, 18), model.Current());
  // The postponed game is rated on the ratings of 10/18/92, those with which
  // week 7 began (neither team played that Thursday); its result is in the
  // ratings with which week 8 begins.
  const auto postponed = std::find_if(rated.begin(), rated.end(),
                                      [](const RatedGame& g) { return g.game.schedule_game == 8; });
  ASSERT_NE(postponed, rated.end());
  const Ratings week7 = RatingsBeforeWeek(games, start, 7);
  EXPECT_EQ(postponed->home_rating, week7[13]);
  EXPECT_EQ(postponed->visitor_rating, week7[14]);
  const double gain = HomeRatingGain(RatingEdge(week7[13], week7[14], false), 38, 17);
  EXPECT_DOUBLE_EQ(RatingsBeforeWeek(games, start, 8)[13], week7[13] + gain);
  double sum = 0;
  for (TeamIndex team = 1; team <= kTeamCount; ++team) sum += model.Current()[team];
  EXPECT_NEAR(sum, kTeamCount * kStartRating, 1e-6);  // the reversion keeps the mean at 1505
}

// --- Start ratings from CSV ----------------------------------------------------

// Every team rated 1500 + its number, named or numbered, but for the lines given.
std::string StartCsv(const std::map<int, std::string>& lines = {}) {
  std::string text = "team,rating\r\n";
  for (int team = 1; team <= kTeamCount; ++team) {
    if (const auto line = lines.find(team); line != lines.end()) {
      text += line->second;
    } else {
      text +=
          (team % 2 ? std::string(TeamName(static_cast<TeamIndex>(team))) : std::to_string(team)) +
          "," + std::to_string(1500 + team) + ".5\r\n";
    }
  }
  return text;
}

TEST(StartRatings, EveryTeamByNumberOrName) {
  const StartRatingsCsv csv = ParseStartRatingsCsv(StartCsv({{28, "\"kansas city\",1234\n"}}));
  ASSERT_TRUE(csv.faults.empty()) << csv.faults.front().reason;
  EXPECT_EQ(csv.ratings[1], 1501.5);
  EXPECT_EQ(csv.ratings[2], 1502.5);
  EXPECT_EQ(csv.ratings[28], 1234);
}

TEST(StartRatings, TheRangesEndsKeepEveryRatingFinite) {
  // Half the league at 1000, half at 2000: the widest gaps a file can give.
  std::map<int, std::string> lines;
  for (int team = 1; team <= kTeamCount; ++team)
    lines[team] = std::to_string(team) + (team % 2 ? ",1000\n" : ",2000\n");
  const StartRatingsCsv csv = ParseStartRatingsCsv(StartCsv(lines));
  ASSERT_TRUE(csv.faults.empty()) << csv.faults.front().reason;
  for (const RatedGame& rated : RateGames(ShippedGames(), csv.ratings)) {
    ASSERT_TRUE(std::isfinite(rated.home_rating) && std::isfinite(rated.visitor_rating))
        << rated.game.season << " week " << rated.game.week;
  }
}

TEST(StartRatings, AFaultyFileIsRefusedWhole) {
  struct Case {
    std::string text;
    std::vector<std::pair<int, std::string>> faults;
  };
  const std::vector<Case> cases = {
      {"", {{1, "empty: no header line"}}},
      {"team,elo\n", {{1, "wrong header: expected team,rating"}}},
      {StartCsv({{3, "indianapolis,15x0\n"}}), {{4, "rating \"15x0\" is not a number"}}},
      {StartCsv({{3, "3,1e3\n"}}), {{4, "rating \"1e3\" is not a number"}}},
      {StartCsv({{3, "3,999.9\n"}, {4, "4,2000.1\n"}}),
       {{4, "rating \"999.9\" is out of range 1000-2000"},
        {5, "rating \"2000.1\" is out of range 1000-2000"}}},
      {StartCsv({{3, "Indianapols,1500\n"}}),
       {{4, "unknown team \"Indianapols\" (a number 1-28 or a team name)"},
        {30, "the file ends without Indianapolis"}}},
      {StartCsv({{3, "1,1500\n"}}),
       {{4, "San Francisco twice (first on line 2)"}, {30, "the file ends without Indianapolis"}}},
      {StartCsv({{3, "3,1500,1\n"}}),
       {{4, "3 fields, a row has 2 (team,rating)"}, {30, "the file ends without Indianapolis"}}},
      {"team,rating\n1,1500\n",
       {{3, "the file ends without " +
                [] {
                  std::string names;
                  for (TeamIndex t = 2; t <= kTeamCount; ++t)
                    names += (t > 2 ? ", " : "") + std::string(TeamName(t));
                  return names;
                }()}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    const StartRatingsCsv csv = ParseStartRatingsCsv(c.text);
    std::vector<std::pair<int, std::string>> faults;
    for (const CsvFault& fault : csv.faults) faults.emplace_back(fault.line, fault.reason);
    EXPECT_EQ(faults, c.faults);
  }
}

}  // namespace
}  // namespace sss
