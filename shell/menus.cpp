#include "shell/menus.h"

#include <string>

#include "analysis/analysis.h"
#include "entry/entry.h"
#include "reports/reports.h"
#include "review/review.h"
#include "screen/intro.h"
#include "screen/kit.h"
#include "screen/next_screen.h"
#include "season/calendar.h"
#include "season/number_form.h"
#include "season/season_state.h"

namespace sss {
namespace {

constexpr int kWeekAfterFinal = 22;
constexpr int kMainMenuFirstTop = 3;
constexpr int kMainMenuChoices = 4;

// The main menu's choices that the season allows (the others are greyed and
// answered with the error sound).
struct MainMenuChoices {
  bool data_section = true;
  bool game_selection = true;
  bool run_stored_week = true;
  bool week_in_review = true;
};

MainMenuChoices AllowedChoices(const SeasonState& season) {
  MainMenuChoices allowed;
  allowed.game_selection = !StoredWeekHasSettledGames(season);
  allowed.run_stored_week = season.ReviewState == 1 && !StoredWeekHasSettledGames(season);
  allowed.week_in_review = season.ReviewState == 1 || season.ReviewState == 2;
  if (season.CurrentWeek == kWeekAfterFinal) {
    // The season is over: only what waits for review is left to do, and
    // with --replay a look at the season's end in the two reports.
    allowed.data_section = season.Replay;
    allowed.game_selection = allowed.run_stored_week = false;
  }
  return allowed;
}

constexpr std::string_view kMainLabels[] = {
    "      Data Section       ",
    " Game Selection Section  ",
    "  Run This Weeks Games   ",
    "   The Week In Review    ",
};

void DrawMainWindow() {
  MouseHide();
  Color(colours::kBlueScreen);
  ClearScreen();
  DrawBox(2, 16, 22, 61, BoxStyle::Single, colours::kMenuWindow);
  FillWindow(3, 17, 21, 60, colours::kMenuWindow);
  FillWindow(3, 62, 22, 63, colours::kShadow);
  for (int choice = 1; choice <= kMainMenuChoices; ++choice)
    DrawMenuChoice(kMainMenuFirstTop, choice, kMainLabels[choice - 1]);
}

void GreyOutChoices(const MainMenuChoices& allowed) {
  if (!allowed.data_section) SetAttr(4, 34, 4, 51, colours::kGreyedChoice);
  if (!allowed.game_selection) SetAttr(9, 32, 9, 53, colours::kGreyedChoice);
  if (!allowed.run_stored_week) SetAttr(14, 33, 14, 53, colours::kGreyedChoice);
  if (!allowed.week_in_review) SetAttr(19, 34, 19, 51, colours::kGreyedChoice);
}

// With --replay, once start-up has set the statistics from the real season.
void ShowReplayLine(const SeasonState& season) {
  if (!season.RealStatisticsSet) return;
  const std::string line =
      "Replay: Statistics Are The Real 1992 Season Before Week #" + NumberForm(season.CurrentWeek);
  PrintAttrAt(25, 41 - static_cast<int>(line.size()) / 2, line, colours::kReplayNote);
}

void DrawMainMenu(const SeasonState& season, const MainMenuChoices& allowed) {
  DrawMainWindow();
  GreyOutChoices(allowed);
  FillWindow(23, 18, 23, 63, colours::kBlank);
  ShowReplayLine(season);
  Color(colours::kPlain);
  if (MouseAvailable())
    ReadButtonTable(MainTable, MenuChoiceButtons(kMainMenuFirstTop, kMainMenuChoices));
}

// The main menu's key: typed, or the function-key box pressed (flashed).
KeyString ReadMainMenuKey() {
  for (;;) {
    KeyString key = ReadKeyString();
    if (MouseAvailable()) {
      const auto [row, column, button, hit] = MouseHit(MainTable, 4);
      if (hit.OnEntry()) {
        key = FunctionHitKeyString(hit.Key());
        FlashButton(MenuChoiceButton(kMainMenuFirstTop, MenuChoiceOfHit(hit.Key())),
                    colours::kKeyCap, colours::kMenuChoice, 5);
      }
    }
    if (!key.empty()) return key;
  }
}

// Says, below the menu, why a greyed choice of this week is refused.
void ExplainSettledWeek(const SeasonState& season) {
  const std::string text =
      "Week #" + NumberForm(season.CurrentWeek) + "Has Scores Entered: Cannot Run Again";
  PrintAttrAt(23, 18 + (46 - static_cast<int>(text.size())) / 2, text, colours::kCannotRunNote);
}

// `refused`: a section was left because this week cannot be stored again.
NextScreen MainMenu(SeasonState& season, bool refused) {
  const MainMenuChoices allowed = AllowedChoices(season);
  DrawMainMenu(season, allowed);
  if (refused) {
    ExplainSettledWeek(season);
    PlayEffect(kErrorSound);
  }
  for (;;) {
    const KeyString key = ReadMainMenuKey();
    if (key == FunctionKey(1) && allowed.data_section) return NextScreen::DataSectionMenu;
    if (key == FunctionKey(2) && allowed.game_selection) return SelectGames(season, false);
    if (key == FunctionKey(3) && allowed.run_stored_week) return RunStoredWeek(season);
    if (key == FunctionKey(4) && allowed.week_in_review) return RunWeekInReview(season);
    if ((key == FunctionKey(2) || key == FunctionKey(3)) && StoredWeekHasSettledGames(season))
      ExplainSettledWeek(season);
    PlayEffect(kErrorSound);
  }
}

NextScreen DataSectionMenu(SeasonState& season) {
  std::optional<int> choice;
  for (;;) {
    choice = ShowSectionMenu("    Data   Section    ", "       Data Entry        ",
                             "  Teams vs. The Spread   ", "     Team Schedules      ");
    // After the final there are no statistics left to enter.
    if (choice != 1 || season.CurrentWeek != kWeekAfterFinal) break;
    PlayEffect(kErrorSound);
  }
  if (choice == 1) return RunStatisticsEntry(season);
  if (choice == 2) return RunSpreadChart(season);
  if (choice == 3) return RunTeamSchedules(season);
  return NextScreen::MainMenu;
}

NextScreen NextScreenOf(NextScreen next, SeasonState& season) {
  switch (next) {
    case NextScreen::MainMenu:
      return MainMenu(season, false);
    case NextScreen::SettledWeek:
      return MainMenu(season, true);
    case NextScreen::DataSectionMenu:
      return DataSectionMenu(season);
    case NextScreen::GameSelectionAfterEntry:
      // In the play-offs entry leaves its own marks: only the teams entered.
      return SelectGames(season, IsPlayoffWeek(season.CurrentWeek));
  }
  return MainMenu(season, false);
}

}  // namespace

void RunMenus(SeasonState& season) {
  NextScreen next = NextScreen::MainMenu;
  for (;;) {
    try {
      next = NextScreenOf(next, season);
    } catch (const BackToMainMenu&) {
      // Left from the middle of a section: its clock stops and its pointer
      // is shown again, whatever it was doing.
      StopClock();
      while (MouseAvailable() && MouseLevel() < 0) MouseShow();
      next = NextScreen::MainMenu;
    }
  }
}

}  // namespace sss
