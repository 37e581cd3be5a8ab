/*
 * Leads the user into the week in review and back to the main menu: an introduction, a warning if
 * the stored week is not recent, then the review itself.
 */
#include "review/review.h"

#include "review/review_screen.h"
#include "screen/intro.h"
#include "screen/quit.h"
#include "screen/services.h"
#include "season/season_state.h"

namespace sss {
namespace {

// Reviewing a week older than last week is allowed, after a warning.
bool StoredWeekIsRecent(const SeasonState& season) {
  // With CurrentWeek 18, stored weeks 18 and 17 pass; 16 does not, nor does a stored week ahead of
  // the current one.
  return season.LastRunWeek == season.CurrentWeek || season.LastRunWeek == season.CurrentWeek - 1;
}

}  // namespace

NextScreen RunWeekInReview(SeasonState& season) {
  const IntroAnswer intro = ShowSectionIntro("       The Week In Review       ",
                                             "   In This Section, Review Bets and Scores  ",
                                             "   Of Last Weeks Games.  Points Scored      ",
                                             "   Will Be Added To Each Teams YTD Data.    ");
  if (intro == IntroAnswer::Back) return NextScreen::MainMenu;
  if (!StoredWeekIsRecent(season) &&
      ShowWarningBox(1, season.LastRunWeek, season.CurrentWeek) == IntroAnswer::Back) {
    return NextScreen::MainMenu;
  }
  ReviewWeek(season);
  return NextScreen::MainMenu;
}

}  // namespace sss
