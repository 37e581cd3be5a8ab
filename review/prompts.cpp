#include <array>
#include <cstdint>

#include "review/review_screen.h"
#include "screen/kit.h"
#include "season/season_state.h"

namespace sss {
namespace {

// Bottom-row buttons: highlighted white on blue, back to black on grey.
constexpr int kPressedAttr = 31;
constexpr int kButtonAttr = 112;

void ShowChoice(int column, const std::string& key, const std::string& label) {
  PrintInColor(25, column, key, 0, 7);
  PrintInColor(25, CursorColumn(), label, 7, 1);
}

void DrawNextChoices(const SeasonState& season) {
  ShowCursor(false);
  ShowChoice(32, " Tab ", StatisticsLabel(season));
  ShowChoice(52, " N ", " Next Game ");
  ShowChoice(67, "F10", " Quit ");
  PrintInColor(23, 26, "Please enter your choice ", 15, 1);
  PrintAttr(" N ", 240);
  Color(7, 1);
}

void ClearNextChoices() {
  MouseHide();
  FillWindow(23, 26, 25, 74, 23);
  ShowResultBar();
  MouseShow();
}

bool MainMenuOffered(const SeasonState& season) {
  return season.StoredGamesReviewed != season.GamesInStoredWeek ||
         season.CurrentWeek != season.LastRunWeek;
}

void DrawEndOfWeekChoices(const SeasonState& season, bool main_menu) {
  ShowChoice(21, " P ", " Print ");
  ShowChoice(32, " Tab ", StatisticsLabel(season));
  if (main_menu) ShowChoice(52, " M ", " Main Menu ");
  ShowChoice(67, "F10", " Quit ");
  PrintInColor(23, 16, "Please enter your choice ", 15, 1);
  Color(16, 7);
  Print(" P ");
  Color(7, 1);
}

void PrintEndOfWeekScreen() {
  PrintInColor(23, 42, "P", 0, 7);
  if (PrintWhenReady(1, 0)) FillWindow(22, 47, 22, 73, 23);
}

}  // namespace

void NextChoicePrompt(ReviewSession& session) {
  DrawNextChoices(session.season);
  const bool mouse = MouseAvailable();
  if (mouse) ReadButtonTable(DialogTable, buttons::ReviewButtons);
  // The Print button (entry 1) is not offered between games.
  const Button* first =
      mouse && DialogTable.Count() >= 4 ? DialogTable.entries.data() + 1 : nullptr;
  while (true) {
    const KeyString key = ReadChoiceKey(first, 3, kPressedAttr, kButtonAttr);
    if (key == kQuitKey) QuitPath();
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
  std::array<Button, 4> end_buttons = buttons::ReviewButtons;
  end_buttons[2].key = main_menu ? 'M' : 0;
  const bool mouse = MouseAvailable();
  if (mouse) ReadButtonTable(DialogTable, end_buttons);
  DrawEndOfWeekChoices(season, main_menu);
  const Button* first = mouse && DialogTable.Count() >= 4 ? DialogTable.entries.data() : nullptr;
  while (true) {
    const KeyString key = ReadChoiceKey(first, 4, kPressedAttr, kButtonAttr);
    if (key == kQuitKey) QuitPath();
    if (key == "P" || key == "p" || key == kEnterKey) {
      PrintEndOfWeekScreen();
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
