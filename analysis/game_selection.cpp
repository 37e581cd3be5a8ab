// Game selection: the week's games one at a time, each analysed in turn,
// then the week is stored.
#include <string>

#include "analysis/analysis.h"
#include "analysis/analysis_screen.h"
#include "analysis/section_kit.h"
#include "analysis/week_end.h"
#include "screen/intro.h"
#include "screen/kit.h"
#include "screen/picker.h"
#include "season/calendar.h"
#include "season/season_state.h"

namespace sss {
namespace {

void SetUpPicker(const AnalysisSession& session) {
  Picker.FirstRow = 4;
  Picker.GameSelection = true;
  Picker.SecondPick = false;
  Picker.VisitorTeam = 0;  // no team of this game shown yet
  Picker.GameCount = session.slate.GameCount;
  Picker.Week = session.season.CurrentWeek;
  Picker.ScheduleOffset = session.season.ScheduleOffset;
  Picker.CurrentGame = session.slate.CurrentGame;
}

// The play-off grid's buttons follow the marks (after statistics entry only
// the teams just entered are offered): a team not offered reports no hit.
void LoadPlayoffGrid() {
  Picker.GridLoaded = false;
  if (!MouseAvailable()) return;
  ReadButtonTable(GridTable, TeamGridButtons(4));
  for (TeamIndex team = 1; team <= kTeamCount; ++team) {
    if (!Picker.Offered[team]) GridTable.entries[team - 1].key = 0;
  }
  Picker.GridLoaded = true;
}

void OfferTeamAgain(TeamIndex team) {
  Picker.Offered[team] = true;
  if (MouseAvailable() && team >= 1 && team <= GridTable.Count()) {
    GridTable.entries[team - 1].key = team;
  }
}

// The visiting team first, then the home team, then the confirmation.
void ChoosePlayoffTeams(AnalysisSession& session) {
  for (;;) {
    SetUpPicker(session);
    const TeamIndex visitor = StartTeamPicker();
    Picker.VisitorTeam = visitor;
    ShowVisitorName(std::string(TeamName(visitor)));

    Picker.SecondPick = true;
    const TeamIndex home = PickTeam();
    Picker.SecondPick = false;
    ShowHomeName(UpperTeamName(home));

    DrawTeamGrid();
    if (AskYesNo()) {
      session.game.VisitorTeam = visitor;
      session.game.HomeTeam = home;
      return;
    }
    OfferTeamAgain(visitor);
    OfferTeamAgain(home);
  }
}

void ChooseScheduledGame(AnalysisSession& session) {
  SetUpPicker(session);
  const ScheduleGame game = StartGamePicker(session.season.Folder);
  session.game.VisitorTeam = game.visitor;
  session.game.HomeTeam = game.home;
  session.game.VisitorWeeksPlayed = game.visitor_games_before;
  session.game.HomeWeeksPlayed = game.home_games_before;
}

void SelectNextGame(AnalysisSession& session) {
  session.game = GameInput{};
  const SeasonState& season = session.season;
  if (IsPlayoffWeek(season.CurrentWeek)) {
    ChoosePlayoffTeams(session);
    session.game.VisitorWeeksPlayed = static_cast<std::int16_t>(season.CurrentWeek - 1);
    session.game.HomeWeeksPlayed = session.game.VisitorWeeksPlayed;
  } else {
    ChooseScheduledGame(session);
  }
  session.game.VisitorName = std::string(TeamName(session.game.VisitorTeam));
  session.game.HomeName = UpperTeamName(session.game.HomeTeam);
  ClearGameArea();
}

void PrepareWeek(AnalysisSession& session, bool from_playoff_entry) {
  const SeasonState& season = session.season;
  WeekSlate& slate = session.slate;
  slate.GameCount = IsPlayoffWeek(season.CurrentWeek)
                        ? static_cast<std::int16_t>(StoredGameSlots(season))
                        : GamesInWeek(season.CurrentWeek, season.TeamsRemaining);
  slate.CurrentGame = 1;
  slate.WeekBetTotal = 0;
  if (!from_playoff_entry) {
    for (TeamIndex team = 1; team <= kTeamCount; ++team) Picker.Offered[team] = true;
  }
  if (IsPlayoffWeek(season.CurrentWeek)) {
    LoadPlayoffGrid();
  } else {
    Picker.GridLoaded = false;
  }
}

}  // namespace

NextScreen SelectGames(SeasonState& season, bool from_playoff_entry) {
  if (StoredWeekHasSettledGames(season)) return NextScreen::SettledWeek;
  const IntroAnswer intro = ShowSectionIntro("     Game Selection Section     ",
                                             "   In This Section, Indicate Which Teams    ",
                                             "   Are Playing Against Each Other.  Always  ",
                                             "   Indicate The VISITING Team First.        ");
  if (intro == IntroAnswer::Back) return NextScreen::MainMenu;

  SeasonFile file = OpenOrTryAgain<SeasonFile>(season.Folder);
  AnalysisSession session(season, file);
  PrepareWeek(session, from_playoff_entry);
  if (session.slate.GameCount < 1) return NextScreen::MainMenu;
  // The games chosen are lost on the way out until the week is stored.
  SectionGuard guard("The Games Entered Are Not Stored.");
  for (;;) {
    SelectNextGame(session);
    guard.MarkUnsaved(true);
    AnalyseGame(session);
    if (LastGameOfWeek(session)) {
      guard.MarkUnsaved(false);
      FinishWeek(session);
    }
    ++session.slate.CurrentGame;
  }
}

}  // namespace sss
