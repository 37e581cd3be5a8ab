#include "forecast/journal_lines.h"
#include "review/ats_record.h"
#include "review/review_screen.h"
#include "screen/colours.h"
#include "screen/kit.h"
#include "season/calendar.h"
#include "season/number_form.h"
#include "season/replay.h"
#include "season/season_state.h"

namespace sss {
namespace {

// ChoiceAsked: settled, and the user wants the choice between games that
// --replay otherwise passes over.
enum class GameEnd { Settled, ChoiceAsked, Skipped };

bool Unreviewed(const StoredGame& stored) { return !stored.mark.empty() && stored.mark[0] == 'N'; }

void AddGameToTeam(SeasonFile& file, std::optional<TeamIndex> team, TeamSide side, Cover cover,
                   float points_for, float points_against) {
  if (!team) return;
  const std::string record = AtsRecordAfter(file.ReadTeamRecord(*team).AtsRecord, side, cover);
  file.WriteTeamReview(*team, points_for, points_against, record);
}

void AddScoresToTeams(ReviewSession& session, const ReviewGame& game, float home_score,
                      float visitor_score) {
  // The play-offs are not part of the year-to-date figures. The week is the
  // stored one: week 17 may well be reviewed once week 18 has begun.
  if (IsPlayoffWeek(session.season.LastRunWeek)) return;
  // Under --replay the statistics set at the date hold an earlier week's
  // points already: its record against the spread alone is added.
  const bool points_held = ReplayStatisticsHoldStoredWeek(session.season);
  const float home_points = points_held ? 0 : home_score;
  const float visitor_points = points_held ? 0 : visitor_score;
  const Cover cover = CoveringSide(home_score, visitor_score, game.home_handicap);
  AddGameToTeam(session.file, game.visitor, TeamSide::Visitor, cover, visitor_points, home_points);
  AddGameToTeam(session.file, game.home, TeamSide::Home, cover, home_points, visitor_points);
}

// The team records, the game's mark, both tally records and the game's
// journal line land together.
void RecordSettledGame(ReviewSession& session, const ReviewGame& game, const Settlement& result,
                       float home_score, float visitor_score) {
  AddScoresToTeams(session, game, home_score, visitor_score);
  session.file.WriteResultMark(game.number, result.mark);
  StoreTallies(session.file, session.tallies, session.season);
  CommitOrTryAgain(session.file);
}

// With --replay the score fields hold the game's real final score.
std::optional<Scores> RealScores(const SeasonState& season, const ReviewGame& game) {
  if (!season.Replay || !game.visitor || !game.home) return std::nullopt;
  const auto real = FindRealGame(season.RealGames, season.LastRunWeek, *game.visitor, *game.home);
  if (!real) return std::nullopt;
  return Scores{static_cast<float>(real->home_score), static_cast<float>(real->visitor_score)};
}

GameEnd ReviewGameScores(ReviewSession& session, const StoredGame& stored, const ReviewGame& game,
                         bool before_last_game) {
  const bool replay = session.season.Replay;
  const std::optional<ScoreAnswer> answer =
      EnterScores({.proposed = RealScores(session.season, game),
                   .confirm_proposed = replay,
                   .choice_offered = replay && before_last_game});
  if (!answer) return GameEnd::Skipped;
  const Scores& scores = answer->scores;
  const WeekCounts before = session.tallies.week;
  const Settlement result =
      SettleGame(game.play, scores.home, scores.visitor, game.home_handicap, game.bet,
                 session.season.StoredVigorish, session.tallies.week);
  ShowResultText(result.text);
  UpdateAfterGame(session);
  session.file.AddJournalEntry(SettledGameEntry(stored, session.season, result, scores.home,
                                                scores.visitor, before, session.tallies.week));
  RecordSettledGame(session, game, result, scores.home, scores.visitor);
  return answer->choice_asked ? GameEnd::ChoiceAsked : GameEnd::Settled;
}

// With --replay the review goes straight on to the next game unless asked;
// that game then starts with the bar, as it does after the choice.
void BetweenGames(ReviewSession& session, GameEnd end) {
  if (session.season.Replay && end != GameEnd::ChoiceAsked) {
    ShowResultBar();
  } else {
    NextChoicePrompt(session);
  }
}

void ReviewGames(ReviewSession& session) {
  const int games = RoundToInt16(session.season.GamesInStoredWeek);
  for (int number = 1; number <= games && number <= kMaxWeekGames; ++number) {
    const StoredGame stored = session.file.ReadStoredGame(number);
    if (!Unreviewed(stored)) continue;
    const ReviewGame game = ReadReviewGame(stored, number);
    ShowGame(game);
    const bool before_last_game = number < games;
    const GameEnd end = ReviewGameScores(session, stored, game, before_last_game);
    if (before_last_game && end != GameEnd::Skipped) BetweenGames(session, end);
  }
}

}  // namespace

void ReviewWeek(SeasonState& season) {
  ReviewSession session{season, OpenOrTryAgain<SeasonFile>(season.Folder), {}};
  session.tallies = LoadTallies(session.file, season);
  MouseHide();
  Color(colours::kBlueScreen);
  ClearScreen();
  DrawGameHalf(season);
  DrawStatistics(session);
  MouseShow();
  ReviewGames(session);
  EndOfWeekScreen(session);
}

}  // namespace sss
