#pragma once
// The colours the screens give their elements, by role, in one table. A text
// attribute is foreground + 16 x background; a background of 8 to 15 shows
// as background - 8 with the character blinking.
#include "screen/primitives.h"

namespace sss::colours {

inline constexpr TextAttr kPlain = TextAttr::Role(7);   // light grey on black
inline constexpr TextAttr kHint = TextAttr::Role(2);    // green on black: how to answer
inline constexpr TextAttr kShadow = TextAttr::Role(0);  // a window's solid shadow
inline constexpr TextAttr kSeeThroughShadow =
    TextAttr::Role(8);                                       // a shadow that lets the text through
inline constexpr TextAttr kMenuWindow = TextAttr::Role(71);  // light grey on red: menus, dialogs
inline constexpr TextAttr kMenuChoice =
    TextAttr::Role(23);  // light grey on blue: titles, F-key boxes
inline constexpr TextAttr kGreyedChoice =
    TextAttr::Role(24);  // dark grey on blue: a choice not offered
inline constexpr TextAttr kSectionTitle = TextAttr::Role(48);  // black on cyan
inline constexpr TextAttr kKeyCap =
    TextAttr::Role(112);  // black on light grey: caps, a selected line, boxes
inline constexpr TextAttr kBlinkingKeyCap =
    TextAttr::Role(240);  // the same, blinking: what Enter does
inline constexpr TextAttr kWarning =
    TextAttr::Role(31);  // white on blue: warning boxes, report frames
inline constexpr TextAttr kAlert =
    TextAttr::Role(79);  // white on red: keypad, printer and save dialogs
inline constexpr TextAttr kBlinkingAlert =
    TextAttr::Role(207);  // the same, blinking: "ERROR:", "WARNING:"
inline constexpr TextAttr kHighlightedName =
    TextAttr::Role(15);  // white on black: the name under the pointer
inline constexpr TextAttr kYesNoFrame = TextAttr::Role(5);    // magenta on black
inline constexpr TextAttr kReportPage = TextAttr::Role(23);   // light grey on blue
inline constexpr TextAttr kReportFrame = TextAttr::Role(31);  // white on blue
inline constexpr TextAttr kBarLabel = TextAttr::Role(15);  // white on black: a report's bar labels
// Black on a background of 15: light grey, blinking like every cap of the bar.
inline constexpr TextAttr kReportCap = TextAttr::Role(240);
inline constexpr TextAttr kReportTeam =
    TextAttr::Role(31);  // white on blue: the team whose schedule it is
inline constexpr TextAttr kPressedCap =
    TextAttr::Role(31);  // white on blue: a cap as it is pressed
inline constexpr TextAttr kPopUp =
    TextAttr::Role(23);  // light grey on blue: the bet box, the history window

// The blue screens (title, main menu, start-up questions, the week in review).
inline constexpr TextAttr kBlueScreen = TextAttr::Role(23);  // light grey on blue: their text
inline constexpr TextAttr kBlueScreenFigure =
    TextAttr::Role(31);  // white on blue: a figure, a bright word
inline constexpr TextAttr kErrorWord = TextAttr::Role(159);  // blinking white on blue: "ERROR:"
inline constexpr TextAttr kErrorWordOnBlack =
    TextAttr::Role(143);  // blinking white on black: "ERROR:"
inline constexpr TextAttr kWarningWord =
    TextAttr::Role(159);  // blinking white on blue: a warning's first word
inline constexpr TextAttr kTitleBox = TextAttr::Role(71);  // light grey on red: the program's title
inline constexpr TextAttr kTitleNotice =
    TextAttr::Role(48);  // black on cyan: the title's bottom line
inline constexpr TextAttr kWeekTable =
    TextAttr::Role(71);  // light grey on red: the weeks and their dates
inline constexpr TextAttr kReplayNote = TextAttr::Role(2);  // green on black: the replay line
inline constexpr TextAttr kCannotRunNote =
    TextAttr::Role(14);  // yellow on black: why a week cannot run

// The week in review.
inline constexpr TextAttr kFigureBox =
    TextAttr::Role(23);  // light grey on blue: the frame of a figure
inline constexpr TextAttr kTieMark = TextAttr::Role(159);  // blinking white on blue: the tie marks
inline constexpr TextAttr kLineEraser =
    TextAttr::Role(21);  // magenta on blue: the bet and play lines blanked
inline constexpr TextAttr kScoresQuestion =
    TextAttr::Role(79);  // white on red: "Scores Correct ?", its initials
inline constexpr TextAttr kScoresChoice =
    TextAttr::Role(71);  // light grey on red: the rest of its words
inline constexpr TextAttr kTeamName =
    TextAttr::Role(112);  // black on light grey: a team in its box

// The black screens (game selection, data entry, analysis, reports).
inline constexpr TextAttr kBlank = TextAttr::Role(0);  // an area emptied
inline constexpr TextAttr kCapLabel =
    TextAttr::Role(3);  // cyan on black: the label after a key cap
inline constexpr TextAttr kCapBarFrame =
    TextAttr::Role(15);  // white on black: the frame of the key caps
inline constexpr TextAttr kBannerFrame =
    TextAttr::Role(6);  // brown on black: the frame of a banner
inline constexpr TextAttr kTeamBoxFrame =
    TextAttr::Role(6);  // brown on black: the frame of a chosen team
inline constexpr TextAttr kPickable =
    TextAttr::Role(3);  // cyan on black: a team or game still to pick
inline constexpr TextAttr kPicked = TextAttr::Role(0);  // black on black: one picked, hidden
inline constexpr TextAttr kClock = TextAttr::Role(15);  // white on black: the clock by the key caps
inline constexpr TextAttr kFieldFrame =
    TextAttr::Role(7);  // light grey on black: the frame of a field
inline constexpr TextAttr kPointer = TextAttr::Role(3);  // cyan on black: the data entry's pointer
inline constexpr TextAttr kHiddenPointer =
    TextAttr::Role(0);  // black on black: the pointer moved away
inline constexpr TextAttr kPressedBox =
    TextAttr::Role(7);  // light grey on black: a type box as pressed
inline constexpr TextAttr kColumnHeading =
    TextAttr::Role(15);                                 // white on black: a column's heading
inline constexpr TextAttr kFigure = TextAttr::Role(7);  // light grey on black: an entered figure
inline constexpr TextAttr kBrightText =
    TextAttr::Role(15);  // white on black: a heading, a chosen team
inline constexpr TextAttr kBlinkingText = TextAttr::Role(143);  // blinking white on black
inline constexpr TextAttr kWorking = TextAttr::Role(159);  // blinking white on blue: "Working..."
inline constexpr TextAttr kSpreadShown =
    TextAttr::Role(112);  // black on light grey: a spread to check
inline constexpr TextAttr kPlayFrame =
    TextAttr::Role(7);  // light grey on black: the frame of the play
inline constexpr TextAttr kSummaryText = TextAttr::Role(3);  // cyan on black: the week's summary
inline constexpr TextAttr kChangeSelection =
    TextAttr::Role(31);  // white on blue: "Change Selection"

}  // namespace sss::colours
