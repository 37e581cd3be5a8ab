// The stored week run again: its games in stored order, the stored spreads,
// advantages and bets as reminders and defaults, then the week stored anew.
#include <cmath>
#include <optional>
#include <string>

#include "analysis/analysis.h"
#include "analysis/analysis_screen.h"
#include "analysis/section_kit.h"
#include "analysis/week_end.h"
#include "screen/intro.h"
#include "screen/kit.h"
#include "season/calendar.h"
#include "season/play_code.h"
#include "season/season_state.h"

namespace sss {
namespace {

bool ValidTeam(long team) { return team >= 1 && team <= kTeamCount; }

StoredGameValues StoredValuesOf(const StoredGame& record) {
  StoredGameValues values;
  values.Spread = record.spread;
  values.HomeFieldAdvantage = static_cast<std::int16_t>(RoundHalfEven(record.home_field));
  values.BetAmount = record.bet;
  values.Code = static_cast<std::int16_t>(RoundHalfEven(record.play_code));
  return values;
}

// The stake the start-up tally counted for the record into the week's total.
float TalliedStake(const StoredGame& record) {
  return TalliedAsBet(record.play_code) ? record.bet : 0;
}

// The stored home team's game in this week's schedule, if it is there.
std::optional<ScheduleGame> ScheduledGameOfHomeTeam(const AnalysisSession& session) {
  const auto schedule = OpenOrTryAgain<ScheduleFile>(session.season.Folder);
  for (int w = 1; w <= session.slate.GameCount; ++w) {
    const ScheduleGame scheduled = schedule.ReadScheduleGame(session.season.ScheduleOffset + w);
    if (scheduled.home == session.game.HomeTeam) return scheduled;
  }
  return std::nullopt;
}

}  // namespace

NextScreen RunStoredWeek(SeasonState& season) {
  if (StoredWeekHasSettledGames(season)) return NextScreen::SettledWeek;
  const IntroAnswer intro = ShowSectionIntro("      Run This Weeks Games      ",
                                             "   In This Section, You Will Be Able To     ",
                                             "   Run This Weeks Games Without Having To   ",
                                             "   Indicate Which Teams Play One Another.   ");
  if (intro == IntroAnswer::Back) return NextScreen::MainMenu;

  SeasonFile file = OpenOrTryAgain<SeasonFile>(season.Folder);
  AnalysisSession session(season, file);
  WeekSlate& slate = session.slate;
  slate.SlateRun = true;
  slate.WeekBetTotal = season.StoredStake;
  const bool playoff_week = IsPlayoffWeek(season.CurrentWeek);
  slate.GameCount = playoff_week ? static_cast<std::int16_t>(StoredGameSlots(season))
                                 : GamesInWeek(season.CurrentWeek, season.TeamsRemaining);
  std::int16_t visitor_weeks = 0;
  std::int16_t home_weeks = 0;
  if (playoff_week) {
    visitor_weeks = home_weeks = kRegularSeasonGamesPerTeam;
  }

  for (int g = 1; g <= slate.GameCount; ++g) {
    slate.CurrentGame = static_cast<std::int16_t>(g);
    const StoredGame record = file.ReadStoredGame(g);
    const long home = RoundHalfEven(record.home);
    const long visitor = RoundHalfEven(record.visitor);
    // A slot without two real teams (a damaged file) cannot be analysed:
    // it is skipped and stored as an empty slot, its stake no longer bet.
    if (!ValidTeam(home) || !ValidTeam(visitor)) {
      slate.Games[g] = WeekGame{};
      slate.Games[g].BetTeam = BetRowTeam::NoBetBeside("");  // shown as no bet in the summary
      slate.WeekBetTotal -= TalliedStake(record);
      continue;
    }
    GameInput& game = session.game;
    game = GameInput{};
    game.HomeTeam = static_cast<TeamIndex>(home);
    game.VisitorTeam = static_cast<TeamIndex>(visitor);
    game.VisitorName = std::string(TeamName(game.VisitorTeam));
    game.HomeName = UpperTeamName(game.HomeTeam);
    game.Stored = StoredValuesOf(record);
    game.CurrentBetAmount = game.Stored->BetAmount;
    DrawGameFrames(session);
    // The weeks-played figures in force stay when the game is not found.
    if (const auto scheduled = playoff_week ? std::nullopt : ScheduledGameOfHomeTeam(session)) {
      visitor_weeks = scheduled->visitor_games_before;
      home_weeks = scheduled->home_games_before;
    }
    game.VisitorWeeksPlayed = visitor_weeks;
    game.HomeWeeksPlayed = home_weeks;
    AnalyseGame(session);
  }
  FinishWeek(session);
}

}  // namespace sss
