#pragma once
// The analysis of one game: the questions, the prediction, the analysis
// screen and its options, until the user moves on to the next game.
#include "forecast/week_slate.h"

namespace sss {

// Runs the game in hand from the spread question until "Next Game", which
// records it into the week's slate (the caller then goes on).
void AnalyseGame(AnalysisSession& session);

}  // namespace sss
