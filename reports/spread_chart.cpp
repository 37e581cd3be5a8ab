/*
 * Shows two pages of records against the spread, one for each conference, with three fixed season
 * columns and a fourth read from the season's file. The file is read once, before anything is
 * drawn, so turning the page works from memory. The frame is also drawn once; a page turn only
 * overwrites the rows inside it and the bottom row. Clicks on the bottom row are turned into the
 * keys they stand for, so one loop serves keyboard and mouse.
 */
#include <array>
#include <cstdint>
#include <string>

#include "reports/reports.h"
#include "screen/colours.h"
#include "screen/intro.h"
#include "screen/kit.h"
#include "season/records.h"
#include "season/season_state.h"
#include "season/teams.h"

namespace sss {
namespace {

constexpr int kTeamsPerPage = 14;
constexpr TextAttr kPageAttr = colours::kReportPage;
constexpr TextAttr kFrameAttr = colours::kReportFrame;
constexpr TextAttr kBarAttr = colours::kBarLabel;

// The 1989-1991 records of each page's rows; each text lines up with the
// column headings after the team name of its row.
constexpr std::array<const char*, 2 * kTeamsPerPage> kAtsHistory = {
    // NFC
    "        5-10-1    7-9-0    9-7-0   ",
    "        5-10-1   10-6-0    9-7-0   ",
    "         6-10-0    9-7-0   13-3-0   ",
    "        11-5-0    7-8-1   12-4-0   ",
    "       9-7-0   6-10-0   6-10-0   ",
    "          9-7-0   6-10-0   4-12-0   ",
    "       8-8-0    6-9-1   6-10-0   ",
    "     8-5-3    8-8-0   10-6-0   ",
    "        11-5-0   10-6-0   4-11-1   ",
    "    8-8-0    8-8-0    9-7-0   ",
    "        6-10-0    9-7-0    7-8-1   ",
    "  12-3-1    7-8-1    8-8-0   ",
    "       9-7-0   5-10-1    8-8-0   ",
    "      6-9-1    8-8-0   11-5-0   ",
    // AFC
    "         8-8-0   10-5-1    9-7-0   ",
    "      8-7-1    8-8-0   4-12-0   ",
    "       8-8-0   5-11-0    8-7-1   ",
    "         11-5-0   4-12-0    9-5-2   ",
    "        6-10-0    9-6-1    7-7-2   ",
    "   6-10-0    8-8-0   5-11-0   ",
    "     9-7-0   11-5-0   6-10-0   ",
    "         7-9-0   12-4-0    7-9-0   ",
    "           7-9-0    9-7-0    8-8-0   ",
    "     8-8-0   4-12-0    7-8-1   ",
    "         4-12-0    9-7-0    8-7-1   ",
    "      9-7-0    9-7-0    7-8-1   ",
    "      10-6-0    7-9-0    8-8-0   ",
    "        6-10-0   10-6-0    9-5-2   ",
};

enum class Page { Nfc, Afc };

using SeasonTexts = std::array<std::string, kTeamCount + 1>;

// The 1992 column as shown: six characters, with a blank in front of a
// one-digit win count before a one-digit loss count ("9-7-0" -> " 9-7-0").
std::string ChartText(std::string text) {
  // The search starts at index 3 and counts only a hyphen found right there. "9-7-0" has one at 3
  // and becomes " 9-7-0"; "10-6-0" and "9-10-0" have theirs at 4 and already fill six characters.
  if (text.find('-', 3) == 3) text = ' ' + text;
  // Blank filling after the record is cut off and a short text is filled up, so each entry covers
  // the whole of the one from the page before.
  text.resize(6, ' ');
  return text;
}

// The texts are indexed by team number, which starts at 1; element 0 stays empty.
SeasonTexts ReadSeasonTexts(const SeasonDirectory& folder) {
  const auto file = OpenOrTryAgain<SeasonFile>(folder);
  SeasonTexts texts;
  for (TeamIndex team = 1; team <= kTeamCount; ++team)
    texts[static_cast<std::size_t>(team)] = ChartText(file.ReadTeamRecord(team).AtsRecord);
  return texts;
}

void DrawFrame() {
  MouseHide();
  Color(colours::kPlain);
  ClearScreen();
  DrawBox(1, 14, 22, 67, BoxStyle::Double, kFrameAttr);
  // The window is the inside of the box, one row and one column in from each side, so the fill
  // leaves the border standing.
  FillWindow(2, 15, 21, 66, kPageAttr);
  MouseShow();
}

// Everything is printed over the page before at fixed places, so the page area is not cleared
// between turns.
void DrawPage(Page page, const SeasonTexts& texts) {
  MouseHide();
  PrintAttrAt(1, 28, "│  Teams vs. The Spread  │", kFrameAttr);
  PrintAttrAt(3, 39, page == Page::Nfc ? "NFC" : "AFC", kFrameAttr);
  PrintAttrAt(4, 39, "---", kFrameAttr);
  Color(kPageAttr);
  PrintAttrAt(5, 19, "Team          1989     1990     1991     1992", kPageAttr);
  PrintAttrAt(6, 19, "----          ----     ----     ----     ----", kPageAttr);
  // Both the history table and ConferenceChartTeam run through the NFC first and then the AFC. AFC
  // row 1 is therefore chart team 15 and history entry 14, which counts from 0.
  int first = page == Page::Nfc ? 0 : kTeamsPerPage;
  for (int row = 1; row <= kTeamsPerPage; ++row) {
    TeamIndex team = ConferenceChartTeam(first + row);
    PrintAt(row + 6, 17, TeamName(team));
    // This continues where the team name ended, so the leading blanks of each history text fit one
    // name only. A change in the team order must be made in kAtsHistory too.
    PrintAttr(kAtsHistory[static_cast<std::size_t>(first + row - 1)], kPageAttr);
    // The file's bytes are code-page-437 characters.
    PrintAt(row + 6, 59, FromCp437(texts[static_cast<std::size_t>(team)]));
  }
  MouseShow();
}

// The bottom row: Enter turns the page (its label names the other page).
constexpr std::array<KeyCap, 4> kBottomRow = {{{22, " ◄─┘ ", " For ", '\r'},
                                               {37, " P ", " Print Chart ", 'P'},
                                               {54, " C ", " Continue SSS ", 'C'},
                                               {72, "F10", " Quit", kQuitButtonKey}}};
// These names are bound by position: a choice moved within kBottomRow needs its index changed here
// as well.
const KeyCap& kPageCap = kBottomRow[0];
const KeyCap& kPrintCap = kBottomRow[1];
const KeyCap& kContinueCap = kBottomRow[2];
const KeyCap& kQuitCap = kBottomRow[3];

// One choice of the bottom row: its key in dark on white, its label beside it.
void DrawBarChoice(const KeyCap& choice) {
  Color(colours::kReportCap);
  PrintAt(kKeyCapRow, choice.column, choice.cap);
  PrintAttr(choice.label, kBarAttr);
}

// The page choice is drawn apart from the others because it blinks and its label is finished with
// the name of the other conference.
void DrawBottomRow(Page page) {
  MouseHide();
  Color(colours::kBlinkingKeyCap);
  PrintAt(kKeyCapRow, kPageCap.column, kPageCap.cap);
  Color(kBarAttr);
  Print(kPageCap.label);
  PrintAttr(page == Page::Nfc ? "AFC" : "NFC", kBarAttr);
  for (const KeyCap* choice : {&kPrintCap, &kContinueCap, &kQuitCap}) DrawBarChoice(*choice);
  Color(kPageAttr);
  MouseShow();
}

CapFlash Highlighted(const KeyCap& cap) { return {CapButton(cap), kFrameAttr, 1, std::nullopt}; }

void Highlight(const KeyCap& cap) { FlashCap(Highlighted(cap)); }

// A click on a choice replaces whatever key was read in the same round. The quit key is checked
// last, so that F10 and a click on Quit take the same path.
KeyString NextChartKey() {
  KeyString key = ReadKeyOrQuitKey();
  if (MouseAvailable()) {
    // The 4 is the number of choices in kBottomRow, which ShowSpreadChart loads into MainTable
    // before the first key is read.
    const auto [row, column, button, hit] = MouseHit(MainTable, 4);
    if (hit.OnEntry()) {
      WaitTicks(5);
      key = HitKeyOrQuitKey(hit.Key());
    }
  }
  return QuitPathOnQuitKey(key, Highlighted(kQuitCap));
}

void PrintChart() { PrintWhenReady(0, 1); }

// The lower-case letter is found by its distance from 'A': for 'C' that is 2, giving 'c'. Key
// strings of any other length than one never match.
bool IsKey(const KeyString& key, char upper) {
  return key.size() == 1 && (key[0] == upper || key[0] == upper - 'A' + 'a');
}

void ShowSpreadChart(const SeasonDirectory& folder) {
  SeasonTexts texts = ReadSeasonTexts(folder);
  if (MouseAvailable()) ReadButtonTable(MainTable, CapButtons(kBottomRow));
  DrawFrame();
  Page page = Page::Nfc;
  DrawPage(page, texts);
  DrawBottomRow(page);
  for (;;) {
    KeyString key = NextChartKey();
    // An empty string means no key and no click in this round, so the loop polls again without an
    // error sound.
    if (key.empty()) continue;
    if (key == kEscKey) return;
    if (IsKey(key, 'C')) {
      Highlight(kContinueCap);
      return;
    }
    if (key == kEnterKey) {
      Highlight(kPageCap);
      page = page == Page::Nfc ? Page::Afc : Page::Nfc;
      DrawPage(page, texts);
      // The bottom row has to follow the page, since its first label names the conference that
      // Enter will show next.
      DrawBottomRow(page);
    } else if (IsKey(key, 'P')) {
      Highlight(kPrintCap);
      PrintChart();
      // Only the bottom row is drawn again after printing; the chart above it is left as it
      // stands.
      DrawBottomRow(page);
    } else {
      PlayEffect(kErrorSound);
    }
  }
}

}  // namespace

NextScreen RunSpreadChart(SeasonState& season) {
  const IntroAnswer intro = ShowSectionIntro("      Teams vs. The Spread      ",
                                             "   In This Section, The CURRENT Statistics  ",
                                             "   For All Teams vs. The Spread Will Be     ",
                                             "   Displayed And Printed If Desired.        ");
  // Going back from the introduction returns before the season file is opened.
  if (intro == IntroAnswer::Back) return NextScreen::DataSectionMenu;
  ShowSpreadChart(season.Folder);
  return NextScreen::DataSectionMenu;
}

}  // namespace sss
