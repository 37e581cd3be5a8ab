#pragma once
// A team's six figures in the order the statistics entry asks for them.
#include "season/records.h"

namespace sss::testing {

inline TeamStats Stats(float ryf, float pyf, float rya, float pya, float ptf, float pta) {
  TeamStats stats;
  stats.RushingYardsFor = ryf;
  stats.PassingYardsFor = pyf;
  stats.RushingYardsAgainst = rya;
  stats.PassingYardsAgainst = pya;
  stats.PointsFor = ptf;
  stats.PointsAgainst = pta;
  return stats;
}

}  // namespace sss::testing
