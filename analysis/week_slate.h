#pragma once
// The week being worked on: its games in the order they were handled, the
// game in hand and the values the screens of the section share.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/predict.h"
#include "season/records.h"
#include "season/teams.h"

namespace sss {

struct SeasonState;

// One game of the week as it is recorded when the user moves on.
struct WeekGame {
  TeamIndex HomeTeam = 0;
  TeamIndex VisitorTeam = 0;
  float Spread = 0;  // the spread of the side the pick points to
  std::int16_t HomeFieldAdvantage = 0;
  float BetAmount = 0;
  std::int16_t PlayCode = 0;  // pick (1, 4, 7) + bet (0, 1, 2); 0 for an unused slot
  std::string BetTeamName;    // the home name + "*" when there is no bet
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

  std::int16_t PlayCount() const { return static_cast<std::int16_t>(Plays.size()); }
};

// What the stored-week rerun read for the game in hand.
struct StoredGameValues {
  float Spread = 0;
  std::int16_t HomeFieldAdvantage = 0;
  float BetAmount = 0;
  std::int16_t PlayCode = 1;

  // The entered (home team's) spread the stored one stands for.
  float HomeSpread() const { return PlayCode >= 7 ? -Spread : Spread; }
  // 0 no bet, 1 the home team, 2 the visiting team.
  std::int16_t BetPart() const;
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

  // The working bet of the game on the screen.
  std::int16_t PlayCode = 1;
  std::string BetTeamName;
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

// True when the text ends in "*": the name stands for "no bet".
bool MarksNoBet(const std::string& bet_team_name);

}  // namespace sss
