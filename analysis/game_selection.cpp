// Game selection: the week's games one at a time, each analysed in turn,
// then the week is stored.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/analysis_screen.h"
#include "analysis/section_kit.h"
#include "analysis/week_end.h"
#include "screen/intro.h"
#include "screen/kit.h"
#include "screen/picker.h"
#include "season/calendar.h"
#include "season/play_code.h"
#include "season/season_state.h"

namespace sss {
namespace {

void SetUpPicker(const AnalysisSession& session) {
  Picker.FirstRow = 4;
  Picker.GameSelection = true;
  Picker.SecondPick = false;
  Picker.VisitorTeam = std::nullopt;  // no team of this game shown yet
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
    if (!Picker.Offered[team]) GridTable.entries[team - 1].key = kDisabledButton;
  }
  Picker.GridLoaded = true;
}

void OfferTeamAgain(TeamIndex team) {
  Picker.Offered[team] = true;
  if (MouseAvailable() && team >= 1 && team <= GridTable.Count()) {
    GridTable.entries[team - 1].key = team;
  }
}

// With --replay the week's next real play-off game not yet chosen, in the
// order played; none once they are all chosen.
std::optional<RealSeasonGame> NextRealPlayoffGame(const SeasonState& season) {
  if (!season.Replay) return std::nullopt;
  for (const RealSeasonGame& game : season.RealGames) {
    if (game.week != season.CurrentWeek) continue;
    if (Picker.Offered[game.visitor] && Picker.Offered[game.home]) return game;
  }
  return std::nullopt;
}

// The real game proposed in the grid's screen: Yes takes it.
bool TakeRealPlayoffGame(AnalysisSession& session, const RealSeasonGame& real) {
  SetUpPicker(session);
  ShowChosenTeams(real.visitor, real.home);
  ShowVisitorName(std::string(TeamName(real.visitor)));
  ShowHomeName(UpperTeamName(real.home));
  DrawTeamGrid();
  if (AskYesNo()) {
    session.game.VisitorTeam = real.visitor;
    session.game.HomeTeam = real.home;
    session.game.OfferTaken = true;
    return true;
  }
  OfferTeamAgain(real.visitor);
  OfferTeamAgain(real.home);
  return false;
}

// The visiting team first, then the home team, then the confirmation.
void ChoosePlayoffTeams(AnalysisSession& session) {
  if (const auto real = NextRealPlayoffGame(session.season)) {
    if (TakeRealPlayoffGame(session, *real)) return;
  }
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

// With --replay the week's next game still to pick, in schedule order; 0
// without it.
int NextGameToOffer(const AnalysisSession& session) {
  if (!session.season.Replay) return 0;
  for (int game = 1; game <= session.slate.GameCount; ++game)
    if (Picker.Offered[game]) return game;
  return 0;
}

void ChooseScheduledGame(AnalysisSession& session) {
  SetUpPicker(session);
  Picker.ProposedGame = NextGameToOffer(session);
  const ScheduleGame game = StartGamePicker(session.season.Folder);
  session.game.OfferTaken = Picker.OfferTaken;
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
    session.game.VisitorWeeksPlayed = kRegularSeasonGamesPerTeam;
    session.game.HomeWeeksPlayed = kRegularSeasonGamesPerTeam;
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

std::string CountOf(std::size_t count, const std::string& thing) {
  return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

// An earlier stored week's games still waiting for review would go unsettled
// once this week is stored over them: asked before anything is selected.
// True to go on; false goes back to the main menu, where F4 reviews them.
bool AcceptEarlierWeekUnsettled(const SeasonState& season, const SeasonFile& file) {
  if (!StoringGivesUpStoredWeek(season)) return true;
  const std::vector<StoredGame> unsettled = UnsettledStoredGames(file, season);
  if (unsettled.empty()) return true;
  const auto bets = std::count_if(unsettled.begin(), unsettled.end(), [](const StoredGame& game) {
    return TalliedAsBet(game.play_code);
  });
  const std::string lost = "Week #" + std::to_string(season.LastRunWeek) + ": " +
                           CountOf(unsettled.size(), "Game") + ", " +
                           CountOf(static_cast<std::size_t>(bets), "Bet") + " Unsettled";
  const LeaveAnswer answer = AskLeaveWithoutSaving(lost, "Go On And Leave Them ?");
  if (answer == LeaveAnswer::Quit) QuitPath();
  return answer == LeaveAnswer::Leave;
}

}  // namespace

NextScreen SelectGames(SeasonState& season, bool from_playoff_entry) {
  if (StoredWeekHasSettledGames(season)) return NextScreen::SettledWeek;
  SeasonFile file = OpenOrTryAgain<SeasonFile>(season.Folder);
  if (!AcceptEarlierWeekUnsettled(season, file)) return NextScreen::MainMenu;
  const IntroAnswer intro = ShowSectionIntro("     Game Selection Section     ",
                                             "   In This Section, Indicate Which Teams    ",
                                             "   Are Playing Against Each Other.  Always  ",
                                             "   Indicate The VISITING Team First.        ");
  if (intro == IntroAnswer::Back) return NextScreen::MainMenu;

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
