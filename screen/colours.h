#pragma once
// The colours the screens give their elements, by role, in one table. A text
// attribute is foreground + 16 x background; a background of 8 to 15 shows
// as background - 8 with the character blinking.
#include "screen/primitives.h"

namespace sss::colours {

inline constexpr TextAttr kPlain = 7;             // light grey on black
inline constexpr TextAttr kHint = 2;              // green on black: how to answer
inline constexpr TextAttr kShadow = 0;            // a window's solid shadow
inline constexpr TextAttr kSeeThroughShadow = 8;  // a shadow that lets the text through
inline constexpr TextAttr kMenuWindow = 71;       // light grey on red: menus, dialogs
inline constexpr TextAttr kMenuChoice = 23;       // light grey on blue: titles, F-key boxes
inline constexpr TextAttr kGreyedChoice = 24;     // dark grey on blue: a choice not offered
inline constexpr TextAttr kSectionTitle = 48;     // black on cyan
inline constexpr TextAttr kKeyCap = 112;  // black on light grey: caps, a selected line, boxes
inline constexpr TextAttr kBlinkingKeyCap = 240;  // the same, blinking: what Enter does
inline constexpr TextAttr kWarning = 31;          // white on blue: warning boxes, report frames
inline constexpr TextAttr kAlert = 79;            // white on red: keypad, printer and save dialogs
inline constexpr TextAttr kBlinkingAlert = 207;   // the same, blinking: "ERROR:", "WARNING:"
inline constexpr TextAttr kHighlightedName = 15;  // white on black: the name under the pointer
inline constexpr TextAttr kYesNoFrame = 5;        // magenta on black
inline constexpr TextAttr kReportPage = 23;       // light grey on blue
inline constexpr TextAttr kReportFrame = 31;      // white on blue
inline constexpr TextAttr kBarLabel = 15;         // white on black: a report's bar labels
inline constexpr TextAttr kPressedCap = 31;       // white on blue: a cap as it is pressed
inline constexpr TextAttr kPopUp = 23;  // light grey on blue: the bet box, the history window

}  // namespace sss::colours
