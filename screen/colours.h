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
// Black on a background of 15: light grey, blinking like every cap of the bar.
inline constexpr TextAttr kReportCap = 240;
inline constexpr TextAttr kReportTeam = 31;  // white on blue: the team whose schedule it is
inline constexpr TextAttr kPressedCap = 31;  // white on blue: a cap as it is pressed
inline constexpr TextAttr kPopUp = 23;       // light grey on blue: the bet box, the history window

// The blue screens (title, main menu, start-up questions, the week in review).
inline constexpr TextAttr kBlueScreen = 23;         // light grey on blue: their text
inline constexpr TextAttr kBlueScreenFigure = 31;   // white on blue: a figure, a bright word
inline constexpr TextAttr kErrorWord = 159;         // blinking white on blue: "ERROR:"
inline constexpr TextAttr kErrorWordOnBlack = 143;  // blinking white on black: "ERROR:"
inline constexpr TextAttr kWarningWord = 159;   // blinking white on blue: a warning's first word
inline constexpr TextAttr kTitleBox = 71;       // light grey on red: the program's title
inline constexpr TextAttr kTitleNotice = 48;    // black on cyan: the title's bottom line
inline constexpr TextAttr kWeekTable = 71;      // light grey on red: the weeks and their dates
inline constexpr TextAttr kReplayNote = 2;      // green on black: the replay line
inline constexpr TextAttr kCannotRunNote = 14;  // yellow on black: why a week cannot run

// The week in review.
inline constexpr TextAttr kFigureBox = 23;       // light grey on blue: the frame of a figure
inline constexpr TextAttr kTieMark = 159;        // blinking white on blue: the tie marks
inline constexpr TextAttr kLineEraser = 21;      // magenta on blue: the bet and play lines blanked
inline constexpr TextAttr kScoresQuestion = 79;  // white on red: "Scores Correct ?", its initials
inline constexpr TextAttr kScoresChoice = 71;    // light grey on red: the rest of its words
inline constexpr TextAttr kTeamName = 112;       // black on light grey: a team in its box

// The black screens (game selection, data entry, analysis, reports).
inline constexpr TextAttr kBlank = 0;             // an area emptied
inline constexpr TextAttr kCapLabel = 3;          // cyan on black: the label after a key cap
inline constexpr TextAttr kCapBarFrame = 15;      // white on black: the frame of the key caps
inline constexpr TextAttr kBannerFrame = 6;       // brown on black: the frame of a banner
inline constexpr TextAttr kTeamBoxFrame = 6;      // brown on black: the frame of a chosen team
inline constexpr TextAttr kPickable = 3;          // cyan on black: a team or game still to pick
inline constexpr TextAttr kPicked = 0;            // black on black: one picked, hidden
inline constexpr TextAttr kClock = 15;            // white on black: the clock by the key caps
inline constexpr TextAttr kFieldFrame = 7;        // light grey on black: the frame of a field
inline constexpr TextAttr kPointer = 3;           // cyan on black: the data entry's pointer
inline constexpr TextAttr kHiddenPointer = 0;     // black on black: the pointer moved away
inline constexpr TextAttr kPressedBox = 7;        // light grey on black: a type box as pressed
inline constexpr TextAttr kColumnHeading = 15;    // white on black: a column's heading
inline constexpr TextAttr kFigure = 7;            // light grey on black: an entered figure
inline constexpr TextAttr kBrightText = 15;       // white on black: a heading, a chosen team
inline constexpr TextAttr kBlinkingText = 143;    // blinking white on black
inline constexpr TextAttr kWorking = 159;         // blinking white on blue: "Working..."
inline constexpr TextAttr kSpreadShown = 112;     // black on light grey: a spread to check
inline constexpr TextAttr kPlayFrame = 7;         // light grey on black: the frame of the play
inline constexpr TextAttr kSummaryText = 3;       // cyan on black: the week's summary
inline constexpr TextAttr kChangeSelection = 31;  // white on blue: "Change Selection"

}  // namespace sss::colours
