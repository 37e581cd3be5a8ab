#pragma once
// The two questions asked for every game: the home team's spread and the
// home-field advantage, with their checks and confirmations.
#include <cstdint>
#include <optional>
#include <string>

#include "analysis/week_slate.h"
#include "screen/primitives.h"

namespace sss {

// Whole and half points from -21.5 to 21.5.
bool SpreadAccepted(float value);

// The home-field advantage an entry stands for; nothing when it is refused
// (above 10). `stored` is the stored game's advantage in the rerun.
std::optional<std::int16_t> HomeFieldFromEntry(const std::string& text,
                                               std::optional<std::int16_t> stored);

// Asks until a spread is confirmed; sets the game's HomeMargin.
void AskSpread(AnalysisSession& session);
// Asks until an advantage is confirmed; sets the game's HomeFieldAdvantage.
void AskHomeFieldAdvantage(AnalysisSession& session);

// With --replay, where the questions are asked less: the offered game's
// closing line taken as the spread (false when there is none); the advantage
// asked at the week's first game taken for the game (false before it is
// asked), and kept once asked.
bool TakeOfferedLine(AnalysisSession& session);
bool TakeWeekHomeField(AnalysisSession& session);
void KeepAsWeekHomeField(AnalysisSession& session);

// Number entry at the cursor's row and column, with the on-screen keypad
// when a mouse is present; leaves the program on the quit key.
// `blank_beside_field` clears the eleven rows from the field's row, from one
// column left of the field to five right of it, before the keypad is drawn;
// `proposed` is what the field holds at the start (see KeypadField). The
// digits are typed in `colour`, and the console colour is left at it.
std::string EnterNumber(int row, int column, int max_characters, TextAttr colour,
                        bool signed_number, bool blank_beside_field,
                        const std::string& proposed = "");

}  // namespace sss
