#pragma once
// The two questions asked for every game: the home team's spread and the
// home-field advantage, with their checks and confirmations.
#include <cstdint>
#include <optional>
#include <string>

#include "forecast/week_slate.h"
#include "screen/colours.h"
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

// A number field of the game's questions and bet dialog.
struct NumberEntry {
  int row = 0;
  int column = 0;
  int max_characters = 0;
  TextAttr colour = colours::kPlain;  // the digits, and the console colour left
  bool signed_number = false;         // see KeypadField
  // Clears the eleven rows from the field's row, from one column left of the
  // field to five right of it, before the keypad is drawn.
  bool blank_beside_field = false;
  std::string proposed = {};    // what the field holds at the start (see KeypadField)
  bool proposal_typed = false;  // see KeypadField
};

// Number entry with the on-screen keypad when a mouse is present; leaves the
// program on the quit key.
std::string EnterNumber(const NumberEntry& entry);

}  // namespace sss
