#pragma once
// A second opinion beside the forecast: the public Elo rating model for pro
// football, run over every game of 1991 (regular season and play-offs) and the
// 1992 regular season in the order they were played. Pure arithmetic, in
// double precision.
#include <array>
#include <cstdint>
#include <vector>

#include "season/play_code.h"
#include "season/real_season.h"
#include "season/records.h"

namespace sss {

inline constexpr double kStartRating = 1505;
// The home team's edge in rating points; none at a neutral site.
inline constexpr double kRatingHomeField = 65;
inline constexpr int kPreviousSeasonYear = 1991;
inline constexpr int kRealSeasonYear = 1992;
inline constexpr int kSuperBowlWeek = 21;

using Ratings = std::array<double, kTeamCount + 1>;  // by TeamIndex; [0] unused
Ratings EvenRatings();                               // every team at 1505

// A game as the model takes it.
struct EloGame {
  int season = 0;         // 1991 or 1992
  int week = 0;           // of its season (1991: 18-21 the play-offs)
  std::int32_t date = 0;  // YYMMDD: the day played (1991: its week's date)
  TeamIndex visitor = 0;
  TeamIndex home = 0;
  int visitor_score = 0;
  int home_score = 0;
  std::int16_t home_spread_tenths = 0;  // the closing line quoted for the home team
  bool neutral_site = false;
  int schedule_game = 0;  // 1992: 1..224 in schedule order; 0 for a 1991 game
};

// Every game in the order played: 1991's from 1991STAT.DAT as the file holds
// them (week order), the Super Bowl of week 21 at a neutral site; then the
// 1992 regular season by date, schedule order within a day. A damaged 1991
// record naming no team of the league is left out.
std::vector<EloGame> GamesInPlayOrder(const std::array<PreviousGame, 235>& previous_games,
                                      const std::array<std::int32_t, 21>& previous_week_dates,
                                      const std::vector<RealSeasonGame>& real_season);

// The same from a season folder's 1991STAT.DAT and REAL1992.TXT.
std::vector<EloGame> ReadRatingGames(const std::filesystem::path& folder);

// d: the home team's rating less the visitor's, plus the home field.
double RatingEdge(double home_rating, double visitor_rating, bool neutral_site);
double HomeWinProbability(double edge);
double ExpectedHomeMargin(double edge);  // points
// What the home team gains after the game; the visitor loses as much.
double HomeRatingGain(double edge, int home_score, int visitor_score);
// A team's rating at its first game of a new season: a third of the way back
// to 1505.
double RevertedRating(double rating);

// The home team when the expected margin is above the line's (the home
// spread negated), the visitor when below, no play when equal.
Pick RatingsPick(double home_margin, std::int16_t home_spread_tenths);

struct RatedGame {
  EloGame game;
  double visitor_rating = 0;  // before the game, as the model uses them
  double home_rating = 0;
  double home_margin = 0;  // expected
  Pick pick = Pick::NoPlay;
};

class RatingModel {
 public:
  explicit RatingModel(const Ratings& start) : ratings_(start) {}
  // The game rated on the ratings before it; both teams' ratings moved after.
  RatedGame Play(const EloGame& game);
  // The ratings as they stand.
  const Ratings& Current() const { return ratings_; }
  // The rating each team takes into its next 1992 game: one that has not
  // played in 1992 yet reverted.
  Ratings ForNext1992Games() const;

 private:
  void RevertAtFirst1992Game(TeamIndex team);

  Ratings ratings_;
  std::array<bool, kTeamCount + 1> played_1992_{};
};

std::vector<RatedGame> RateGames(const std::vector<EloGame>& games, const Ratings& start);

// The day week 1..17 of 1992 begins (its first game's); for week 18 (after
// the regular season) a day after every game.
std::int32_t FirstDayOfWeek(const std::vector<EloGame>& games, int week);
bool LeagueTeam(TeamIndex team);  // one of the 28

// The ratings when week 1..17 of 1992 begins (after every game played before
// the first day of that week's games), or after the regular season (week 18).
Ratings RatingsBeforeWeek(const std::vector<EloGame>& games, const Ratings& start, int week);
// The ratings after the 1991 Super Bowl, before any reversion.
Ratings RatingsAtEndOf1991(const std::vector<EloGame>& games, const Ratings& start);

// The model's view of a game of week 1..21 of 1992 between the two teams:
// the real game's own when it is one of the regular season's, otherwise the
// ratings with which the week begins (the play-offs: those after the regular
// season), the Super Bowl of week 21 at a neutral site. No pick.
RatedGame RatingsViewOfGame(const std::vector<EloGame>& games, const Ratings& start, int week,
                            TeamIndex visitor, TeamIndex home);

}  // namespace sss
