#pragma once
// The forecast of one game from the two teams' season statistics.
#include <cstdint>
#include <optional>

#include "season/play_code.h"
#include "season/records.h"

namespace sss {

struct PredictionInput {
  TeamStats visitor;  // as read from FOOTBALL.DAT
  TeamStats home;
  std::optional<PreviousTotals> visitor_previous;  // set when the previous year counts
  std::optional<PreviousTotals> home_previous;
  std::int16_t visitor_weeks = 0;        // Vn
  std::int16_t home_weeks = 0;           // Hn
  std::int16_t previous_year_games = 0;  // 30 with the previous season, else 0
  float home_margin = 0;                 // M: the entered spread negated
  std::int16_t home_field = 0;           // F
};

struct Prediction {
  TeamStats V;  // statistics used (previous season added)
  TeamStats H;
  float VisitorTYF = 0, VisitorTYA = 0, HomeTYF = 0, HomeTYA = 0;
  std::int16_t Games = 0;
  float VisitorYards = 0, HomeYards = 0;
  std::int16_t VisitorPoints = 0, HomePoints = 0;
  std::int16_t TotalPoints = 0, UnderOver = 0;
  float VisitorRatio = 0, HomeRatio = 0;
  std::int16_t VisitorSumPoints = 0, HomeSumPoints = 0;
  std::int16_t Margin1 = 0, Margin2 = 0;
  sss::Pick Pick = sss::Pick::NoPlay;
};

Prediction PredictGame(const PredictionInput& input);

// The one rule of the pick: a side when both margins lean to it past the
// home margin M. The pick box, the week's plays, the stored spread's side,
// the play code and the backtest all follow it.
Pick PickFor(std::int16_t margin1, std::int16_t margin2, float home_margin);

}  // namespace sss
