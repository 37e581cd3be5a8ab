#pragma once
// The forecast of one game from the two teams' season statistics.
#include <cstdint>
#include <optional>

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
  std::int16_t Pick = 1;  // 1 no play, 4 home, 7 visitor
};

Prediction PredictGame(const PredictionInput& input);

}  // namespace sss
