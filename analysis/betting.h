#pragma once
// Bets on the game on the analysis screen, and the week's betting summary.
#include <string>

#include "forecast/week_slate.h"
#include "screen/services.h"

namespace sss {

// The bet dialog: bet on either team, change or cancel the bet; updates the
// bet rows of the analysis screen and returns to its prompt.
void PlaceBet(AnalysisSession& session);
// With --replay a digit typed on the analysis screen, while the program picks
// a side and no bet is placed, bets on the pick: the digit starts the amount,
// Enter confirms it. False (nothing done) for any other key or case.
bool BetOnPickStarted(AnalysisSession& session, const KeyString& key);

// Where the analysis screen's bet rows put their values: drawn with the
// screen, redrawn after the bet dialog.
namespace bet_rows {
inline constexpr int kBetRow = 17;
inline constexpr int kAmountColumn = 9;  // after " Bet:  $"
inline constexpr int kAmountEnd = 14;
inline constexpr int kTeamColumn = 23;  // after "Team: "
inline constexpr int kTeamEnd = 35;
inline constexpr int kTotalRow = 19;
inline constexpr int kTotalColumn = 22;  // after " $ Bet This Week:   $"
}  // namespace bet_rows

// The week's games and bets on blank rows 1 to 22.
void ShowBettingSummary(const WeekSlate& slate, int week);

// An amount as the summary shows it: "$$##,###" below $100,000, the whole
// amount with its thousands separated above.
std::string SummaryMoney(float amount);

}  // namespace sss
