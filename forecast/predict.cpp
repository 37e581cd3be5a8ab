#include "forecast/predict.h"

#include <cmath>
#include <limits>

namespace sss {
namespace {

// Every figure the forecast keeps is a single; the arithmetic of one step runs
// in double and is rounded once, when it is stored.
float Single(double value) { return static_cast<float>(value); }

// An integer result: the value is already whole (it comes from a floor or from
// integer operands); keep it inside 16 bits rather than wrapping.
std::int16_t Int16(double value) {
  if (std::isnan(value)) return 0;
  if (value <= std::numeric_limits<std::int16_t>::min())
    return std::numeric_limits<std::int16_t>::min();
  if (value >= std::numeric_limits<std::int16_t>::max())
    return std::numeric_limits<std::int16_t>::max();
  return static_cast<std::int16_t>(value);
}

std::int16_t IntFloor(double value) { return Int16(std::floor(value)); }

std::int16_t AddInt16(int a, int b) { return Int16(static_cast<double>(a) + b); }

TeamStats WithPrevious(const TeamStats& stats, const std::optional<PreviousTotals>& previous) {
  if (!previous) return stats;
  const auto& p = previous->values;
  TeamStats sum = stats;
  sum.RushingYardsFor = Single(double{stats.RushingYardsFor} + p[0]);
  sum.PassingYardsFor = Single(double{stats.PassingYardsFor} + p[1]);
  sum.RushingYardsAgainst = Single(double{stats.RushingYardsAgainst} + p[2]);
  sum.PassingYardsAgainst = Single(double{stats.PassingYardsAgainst} + p[3]);
  sum.PointsFor = Single(double{stats.PointsFor} + p[4]);
  sum.PointsAgainst = Single(double{stats.PointsAgainst} + p[5]);
  return sum;
}

// Points/Yard: the yards the offence should gain here, turned into points at
// its own season rate of points per yard. A team without yards has no rate,
// so its raw points weigh in (and no half is added).
std::int16_t PointsPerYardScore(float yards, float points_for, float yards_for) {
  if (yards_for != 0) return IntFloor(double{yards} * points_for / yards_for + 0.5);
  return IntFloor(double{yards} * points_for);
}

// The offence's rushing, passing and scoring against the other defence's
// allowances, averaged; an allowance of 0 leaves the raw figure.
float StrengthRatio(const TeamStats& offence, const TeamStats& defence) {
  float r = defence.RushingYardsAgainst != 0
                ? Single(double{offence.RushingYardsFor} / defence.RushingYardsAgainst)
                : offence.RushingYardsFor;
  r = defence.PassingYardsAgainst != 0
          ? Single(double{r} + double{offence.PassingYardsFor} / defence.PassingYardsAgainst)
          : Single(double{r} + offence.PassingYardsFor);
  if (defence.PointsAgainst != 0)
    return Single((double{offence.PointsFor} / defence.PointsAgainst + r) / 3);
  return Single((double{r} + offence.PointsFor) / 3);
}

std::int16_t UnderOverFigure(std::int16_t total_points) {
  // Low projections are pulled half-way up toward 39; C++ division truncates
  // toward zero as the integer division of the rule does.
  if (total_points < 39) return Int16(39 - (39 - total_points) / 2);
  return total_points;
}

void PredictScores(const PredictionInput& input, Prediction& p) {
  const double n = p.Games;
  const std::int16_t f = input.home_field;

  p.VisitorYards = Single((double{p.VisitorTYF} + p.HomeTYA) / n);
  p.VisitorPoints = PointsPerYardScore(p.VisitorYards, p.V.PointsFor, p.VisitorTYF);
  p.HomeYards = Single((double{p.HomeTYF} + p.VisitorTYA) / n);
  p.HomePoints = AddInt16(PointsPerYardScore(p.HomeYards, p.H.PointsFor, p.HomeTYF), f);

  const double all_points =
      double{p.V.PointsFor} + p.V.PointsAgainst + p.H.PointsFor + p.H.PointsAgainst + f;
  p.TotalPoints = IntFloor(all_points / n + 0.5);
  p.UnderOver = UnderOverFigure(p.TotalPoints);

  p.VisitorRatio = StrengthRatio(p.V, p.H);
  const float visitor_sum =
      Single((double{p.V.PointsFor} + p.H.PointsAgainst) / n * p.VisitorRatio);
  p.VisitorSumPoints = IntFloor(visitor_sum);
  p.HomeRatio = StrengthRatio(p.H, p.V);
  const float home_sum = Single((double{p.H.PointsFor} + p.V.PointsAgainst) / n * p.HomeRatio + f);
  p.HomeSumPoints = IntFloor(home_sum);

  p.Margin1 = AddInt16(p.HomePoints, -p.VisitorPoints);
  p.Margin2 = AddInt16(p.HomeSumPoints, -p.VisitorSumPoints);
  p.Pick = PickFor(p.Margin1, p.Margin2, input.home_margin);
}

}  // namespace

Pick PickFor(std::int16_t margin1, std::int16_t margin2, float home_margin) {
  const double m = home_margin;
  if (margin1 < m && margin2 < m) return Pick::Visitor;
  if (margin1 > m && margin2 > m) return Pick::Home;
  return Pick::NoPlay;
}

Prediction PredictGame(const PredictionInput& input) {
  Prediction p;
  p.V = WithPrevious(input.visitor, input.visitor_previous);
  p.H = WithPrevious(input.home, input.home_previous);
  p.Games = AddInt16(AddInt16(input.visitor_weeks, input.home_weeks), input.previous_year_games);

  p.VisitorTYF = Single(double{p.V.RushingYardsFor} + p.V.PassingYardsFor);
  p.VisitorTYA = Single(double{p.V.RushingYardsAgainst} + p.V.PassingYardsAgainst);
  p.HomeTYF = Single(double{p.H.RushingYardsFor} + p.H.PassingYardsFor);
  p.HomeTYA = Single(double{p.H.RushingYardsAgainst} + p.H.PassingYardsAgainst);

  // With no games behind either team there is nothing to divide by: every
  // predicted figure stays 0 and the game is no play.
  if (p.Games != 0) PredictScores(input, p);
  return p;
}

}  // namespace sss
