/*
 * Runs the two prompts at the bottom of the review screen, one between games and one at the end of
 * the week. Each builds its list of choices, loads their click areas and then loops on
 * ReadChoiceKey, which returns a click as the choice's key. Tab changes the statistics view and
 * stays in the prompt, while N and M return to the caller.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "review/review_screen.h"
#include "screen/colours.h"
#include "screen/kit.h"
#include "season/season_state.h"

namespace sss {
namespace {

// Bottom-row buttons: highlighted white on blue, back to black on grey.
constexpr TextAttr kPressedAttr = colours::kPressedCap;
constexpr TextAttr kButtonAttr = colours::kKeyCap;

// The choices of the bottom row: their keys black on grey, labels on blue.
constexpr KeyCap kPrintChoice{21, " P ", " Print ", 'P'};
constexpr KeyCap kNextChoice{52, " N ", " Next Game ", 'N'};
// Takes the same column as Next Game; the two belong to different prompts and are not shown
// together.
constexpr KeyCap kMainMenuChoice{52, " M ", " Main Menu ", 'M'};
constexpr KeyCap kQuitChoice{67, "F10", " Quit ", kQuitButtonKey};
KeyCap StatisticsChoice(std::string_view label) { return {32, " Tab ", label, '\t'}; }

void ShowChoices(const std::vector<KeyCap>& choices) {
  DrawKeyCaps(choices, colours::kKeyCap, colours::kBlueScreen);
}

// Between games: no Print.
std::vector<KeyCap> NextChoices(std::string_view statistics_label) {
  return {StatisticsChoice(statistics_label), kNextChoice, kQuitChoice};
}

// The end-of-week row is built in screen order, with Main Menu put in only when it is offered.
std::vector<KeyCap> EndOfWeekChoices(std::string_view statistics_label, bool main_menu) {
  std::vector<KeyCap> choices = {kPrintChoice, StatisticsChoice(statistics_label)};
  if (main_menu) choices.push_back(kMainMenuChoice);
  choices.push_back(kQuitChoice);
  return choices;
}

// The choices' buttons, or none without a mouse.
const Button* LoadChoiceButtons(const std::vector<KeyCap>& choices) {
  if (!MouseAvailable()) return nullptr;
  ReadButtonTable(DialogTable, CapButtons(choices));
  // The pointer leads into DialogTable itself, so that table must not be loaded with other buttons
  // while the prompt runs. When the count differs from the choices, null is returned and the
  // prompt takes keys only.
  return DialogTable.Count() == static_cast<int>(choices.size()) ? DialogTable.entries.data()
                                                                 : nullptr;
}

void DrawNextChoices(const std::vector<KeyCap>& choices) {
  ShowCursor(false);
  ShowChoices(choices);
  PrintInColor(23, 26, "Please enter your choice ", colours::kBlueScreenFigure);
  PrintAttr(" N ", colours::kBlinkingKeyCap);
  Color(colours::kBlueScreen);
}

// Clears the prompt's rows and puts the bar back over the last result, ready for the next game.
void ClearNextChoices() {
  MouseHide();
  FillWindow(23, 26, 25, 74, colours::kBlueScreen);
  ShowResultBar();
  MouseShow();
}

// Main Menu is left out only when all games of the stored week are reviewed and the current week
// is still the one last run. M then sounds the error like any other wrong key.
bool MainMenuOffered(const SeasonState& season) {
  return season.StoredGamesReviewed != season.GamesInStoredWeek ||
         season.CurrentWeek != season.LastRunWeek;
}

// The statistics label as the view now stands.
void DrawEndOfWeekChoices(const SeasonState& season, bool main_menu) {
  ShowChoices(EndOfWeekChoices(StatisticsLabel(season), main_menu));
  PrintInColor(23, 16, "Please enter your choice ", colours::kBlueScreenFigure);
  Color(colours::kBlinkingKeyCap);
  Print(" P ");
  Color(colours::kBlueScreen);
}

void PrintEndOfWeekScreen() {
  PrintInColor(23, 42, "P", colours::kKeyCap);
  // The strip on row 22 is wiped only when PrintWhenReady returns true.
  if (PrintWhenReady(1, 0)) FillWindow(22, 47, 22, 73, colours::kBlueScreen);
}

}  // namespace

void NextChoicePrompt(ReviewSession& session) {
  // The label is kept in a variable because the choices are built from a view of it and are used
  // after this line.
  const std::string statistics_label = StatisticsLabel(session.season);
  const std::vector<KeyCap> choices = NextChoices(statistics_label);
  DrawNextChoices(choices);
  const Button* first = LoadChoiceButtons(choices);
  const int count = static_cast<int>(choices.size());
  while (true) {
    const KeyString key = ReadChoiceKey(first, count, kPressedAttr, kButtonAttr);
    // Extended keys are passed over here without the error sound.
    if (IsExtended(key)) continue;
    if (key == "N" || key == "n" || key == kEnterKey) {
      ClearNextChoices();
      return;
    }
    if (key == kTabKey) {
      ToggleStatsView(session);
    } else {
      PlayEffect(kErrorSound);
    }
  }
}

void EndOfWeekScreen(ReviewSession& session) {
  const SeasonState& season = session.season;
  ShowCursor(false);
  const bool main_menu = MainMenuOffered(season);
  // The click areas do not depend on the label.
  const std::vector<KeyCap> choices = EndOfWeekChoices("", main_menu);
  const Button* first = LoadChoiceButtons(choices);
  DrawEndOfWeekChoices(season, main_menu);
  const int count = static_cast<int>(choices.size());
  while (true) {
    const KeyString key = ReadChoiceKey(first, count, kPressedAttr, kButtonAttr);
    // Enter stands for P, the choice that blinks.
    if (key == "P" || key == "p" || key == kEnterKey) {
      PrintEndOfWeekScreen();
      // Printing does not end the prompt: the choices are drawn again, with the statistics label
      // looked up anew, and the loop goes on.
      DrawEndOfWeekChoices(season, main_menu);
    } else if (main_menu && (key == "M" || key == "m")) {
      return;
    } else if (key == kTabKey) {
      ToggleStatsView(session);
    } else {
      PlayEffect(kErrorSound);
    }
  }
}

}  // namespace sss
