#pragma once
// The week being worked on: its games in the order they were handled, the
// game in hand and the values the screens of the section share.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "forecast/predict.h"
#include "season/play_code.h"
#include "season/records.h"
#include "season/teams.h"

namespace sss {

struct SeasonState;

// The team a bet row names. Without a bet the row names no team, but keeps
// the home team's name for the week's summary ("No Bet" and the name). A
// default one, as a game not yet shown has, reads as a bet on a blank name.
struct BetRowTeam {
  std::string name;
  bool no_bet = false;

  static BetRowTeam On(std::string team) { return {std::move(team), false}; }
  static BetRowTeam NoBetBeside(std::string home) { return {std::move(home), true}; }
};

// One game of the week as it is recorded when the user moves on.
struct WeekGame {
  TeamIndex HomeTeam = 0;
  TeamIndex VisitorTeam = 0;
  float Spread = 0;  // the spread of the side the pick points to
  std::int16_t HomeFieldAdvantage = 0;
  float BetAmount = 0;
  std::optional<PlayCode> Play;  // none for an unused slot, stored as 0
  BetRowTeam BetTeam;
  std::string BetOpponentName;
};

// A play the program recommends: the side, its opponent and the side's spread.
struct PlayEntry {
  std::string PlayTeamName;
  std::string PlayOpponentName;
  float PlayLine = 0;
};

struct WeekSlate {
  std::array<WeekGame, kMaxWeekGames + 1> Games{};  // 1..14; [0] unused
  std::int16_t GameCount = 0;
  std::int16_t CurrentGame = 1;
  std::vector<PlayEntry> Plays;
  float WeekBetTotal = 0;
  bool SlateRun = false;  // the stored week is being replayed
  // With --replay: the home-field advantage asked at the week's first game,
  // used for the rest.
  std::optional<std::int16_t> WeekHomeField;

  std::int16_t PlayCount() const { return static_cast<std::int16_t>(Plays.size()); }
};

// What the stored-week rerun read for the game in hand.
struct StoredGameValues {
  float Spread = 0;
  std::int16_t HomeFieldAdvantage = 0;
  float BetAmount = 0;
  std::int16_t Code = 1;  // the stored play code as an integer, whatever it holds

  // The entered (home team's) spread the stored one stands for.
  float HomeSpread() const { return HoldsVisitorSpread(Code) ? -Spread : Spread; }
  // The stored bet; none for a code outside 1..9.
  std::optional<Side> Bet() const;
};

struct GameInput {
  TeamIndex VisitorTeam = 0;
  TeamIndex HomeTeam = 0;
  std::string VisitorName;  // as in the team table
  std::string HomeName;     // upper case
  std::int16_t VisitorWeeksPlayed = 0;
  std::int16_t HomeWeeksPlayed = 0;
  float HomeMargin = 0;  // the entered spread negated
  std::int16_t HomeFieldAdvantage = 0;
  float CurrentBetAmount = 0;
  std::optional<StoredGameValues> Stored;  // only in the stored-week rerun
  bool OfferTaken = false;  // with --replay: the game offered was taken, with its closing line

  // The working bet of the game on the screen.
  PlayCode Play;
  BetRowTeam BetTeam;
  std::string BetOpponentName;
  bool BetEntered = false;  // a bet was placed or cancelled in this rerun
  float BetDifference = 0;  // new amount - stored amount (rerun)
};

// Everything one run of the section works on.
struct AnalysisSession {
  AnalysisSession(SeasonState& season_state, SeasonFile& season_file)
      : season(season_state), file(season_file) {}

  SeasonState& season;
  SeasonFile& file;
  WeekSlate slate;
  GameInput game;
  Prediction prediction;
};

// The game's pick in the slate: the entry's stored spread is the picked
// side's (the home team's without a pick), and a pick is one of the week's
// plays.
void RecordPick(WeekSlate& slate, WeekGame& entry, const GameInput& game, Pick pick);

}  // namespace sss
