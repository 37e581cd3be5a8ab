/*
 * Draws the lower half of the review screen and keeps its figures current. DrawStatistics paints
 * labels, boxes and values once; after each settled game UpdateAfterGame overwrites the values
 * alone, at fixed columns that must agree with the label lengths. Both work out the percentages
 * before showing them, and ToggleStatsView relies on those held in the session's tallies.
 * StatsView 1 shows the player's lines as percentages, any other value as money.
 */
#include <cstdlib>
#include <string>

#include "review/review_screen.h"
#include "screen/colours.h"
#include "screen/primitives.h"
#include "season/number_form.h"
#include "season/season_state.h"

namespace sss {
namespace {

// Both answers are nine characters long, and the fixed columns in ShowSssValues and
// UpdateAfterGame depend on that.
std::string WeekWord(const SeasonState& season) {
  return season.LastRunWeek == season.CurrentWeek ? "This Week" : "Last Week";
}

// Prints at the cursor, so it has to follow directly on the label it belongs to.
void ShowValue(const std::string& text) {
  Color(colours::kBlueScreenFigure);
  Print(text);
}

void ShowLabel(int row, int column, const std::string& text) {
  PrintInColor(row, column, text, colours::kBlueScreen);
}

void ShowCounts(const WeekCounts& week) {
  Color(colours::kBlueScreenFigure);
  PrintRightAligned(17, 29, week.correct_bets);
  PrintRightAligned(17, 39, week.decided_bets);
  PrintRightAligned(17, 67, week.correct_picks);
  PrintRightAligned(17, 77, week.decided_picks);
}

void DrawGamesLine(const SeasonState& season) {
  ShowLabel(15, 6, "Games Bet: ");
  Color(colours::kBlueScreenFigure);
  PrintRightAligned(15, 21, season.StoredGamesBet);
  ShowLabel(15, 22, "   Stake: ");
  ShowValue("$" + NumberForm(season.StoredStake));
  // The boxes come after the labels: the Stake label starts with a blank in column 22, where this
  // box has its right side, and would wipe it out.
  DrawBox(14, 17, 16, 22, BoxStyle::Single, colours::kFigureBox);
  ShowLabel(15, 44, "Picks: ");
  Color(colours::kBlueScreenFigure);
  PrintRightAligned(15, 55, season.StoredPicks);
  ShowLabel(15, 56, "   Games Reviewed: ");
  PrintInColor(15, 75, NumberForm(season.StoredGamesReviewed), colours::kBlueScreenFigure);
  DrawBox(14, 51, 16, 56, BoxStyle::Single, colours::kFigureBox);
}

void DrawCountLines(const WeekCounts& week) {
  ShowLabel(17, 6, "# Of Correct Bets:        of ");
  ShowLabel(17, 44, "SSS Correct Picks:        of");
  ShowCounts(week);
  // The run of blanks in the first label covers columns 24 to 31, so the sides at 25 and 30 would
  // be lost if the box were drawn earlier.
  DrawBox(16, 25, 18, 30, BoxStyle::Single, colours::kFigureBox);
  DrawBox(16, 35, 18, 40, BoxStyle::Single, colours::kFigureBox);
  DrawBox(16, 63, 18, 68, BoxStyle::Single, colours::kFigureBox);
  DrawBox(16, 73, 18, 78, BoxStyle::Single, colours::kFigureBox);
}

// The columns follow from the labels DrawStatistics puts at 44: 19 characters for the week lead to
// 63, 22 for the year to date lead to 66.
void ShowSssValues(const Percentages& shown, const std::string& tail) {
  PrintInColor(19, 63, FormatPercent(shown.sss_week) + tail, colours::kBlueScreenFigure);
  PrintAt(21, 66, FormatPercent(shown.sss_season) + tail);
}

// Puts the marks beside the box of the decided count and again before the note that explains them.
// The notes start at column 4 for one star and 3 for two, so that " Plus" begins at column 5 in
// both.
void ShowTieNote(int mark_column, const std::string& marks, int row, int column, float ties) {
  PrintInColor(16, mark_column, marks, colours::kTieMark);
  PrintInColor(row, column, marks, colours::kBlueScreenFigure);
  ShowLabel(row, column + static_cast<int>(marks.size()), " Plus");
  Print(NumberForm(ties));
  Print("Tie(s)");
}

}  // namespace

std::string StatisticsLabel(const SeasonState& season) {
  return season.StatsView == 1 ? " $ Statistics " : " % Statistics ";
}

void DrawStatistics(ReviewSession& session) {
  const SeasonState& season = session.season;
  DrawGamesLine(season);
  DrawCountLines(session.tallies.week);
  ShowLabel(19, 44, "SSS " + WeekWord(season) + " % :  ");
  ComputePercentages(session.tallies);
  ShowLabel(21, 44, "SSS Year To Date % :  ");
  ShowSssValues(session.tallies.percentages, " %");
  ShowPlayerLines(session);
  ShowTieNotes(session.tallies.week);
}

void ShowPlayerLines(const ReviewSession& session) {
  const SeasonState& season = session.season;
  const ReviewTallies& tallies = session.tallies;
  if (season.StatsView == 1) {
    ShowLabel(19, 6, "Player " + WeekWord(season) + " % : ");
    ShowValue(FormatPercent(tallies.percentages.player_week) + " %");
    ShowLabel(21, 6, "Player Year To Date % : ");
    ShowValue(FormatPercent(tallies.percentages.player_season) + " %");
  } else {
    ShowLabel(19, 6, "P/L " + WeekWord(season) + ": ");
    ShowValue(FormatSignedMoney(tallies.week.week_profit) + "  ");
    ShowLabel(21, 6, "P/L YTD: ");
    // The blanks wipe what the longer percentage line leaves behind when the view changes.
    ShowValue(FormatSignedMoney(YearToDateProfit(tallies)) + std::string(11, ' '));
  }
  Color(colours::kBlueScreen);
}

void ToggleStatsView(ReviewSession& session) {
  SeasonState& season = session.season;
  // Swaps 1 and 0: |1 - 1| = 0 and |0 - 1| = 1.
  season.StatsView = static_cast<std::int16_t>(std::abs(season.StatsView - 1));
  // The sign names the view the key would bring next, as in StatisticsLabel: $ while percentages
  // are shown.
  ShowLabel(25, 38, season.StatsView == 1 ? "$" : "%");
  ShowPlayerLines(session);
}

void ShowTieNotes(const WeekCounts& week) {
  if (week.bet_pushes != 0) ShowTieNote(41, "*", 24, 4, week.bet_pushes);
  if (week.pick_pushes != 0) ShowTieNote(79, "**", 25, 3, week.pick_pushes);
  Color(colours::kBlueScreen);
}

// Call it once for each settled game, after SettleGame has changed the week's counts, since it
// also raises the number of games reviewed. A skipped game never gets here.
void UpdateAfterGame(ReviewSession& session) {
  SeasonState& season = session.season;
  ReviewTallies& tallies = session.tallies;
  ComputePercentages(tallies);
  season.StoredGamesReviewed += 1;
  PrintInColor(15, 75, NumberForm(season.StoredGamesReviewed), colours::kBlueScreenFigure);
  ShowCounts(tallies.week);
  // The two extra blanks clear leftover characters when the new percentage is shorter than the old
  // one.
  ShowSssValues(tallies.percentages, " %  ");
  Color(colours::kBlueScreenFigure);
  if (season.StatsView == 1) {
    // Columns are label start plus label length: 6 + 21 = 27 and 6 + 24 = 30 here, 6 + 15 = 21 and
    // 6 + 9 = 15 for the money lines.
    PrintAt(19, 27, FormatPercent(tallies.percentages.player_week) + " %");
    PrintAt(21, 30, FormatPercent(tallies.percentages.player_season) + " %");
  } else {
    PrintAt(19, 21, FormatSignedMoney(tallies.week.week_profit));
    PrintAt(21, 15, FormatSignedMoney(YearToDateProfit(tallies)));
  }
  Color(colours::kBlueScreen);
  ShowTieNotes(tallies.week);
}

}  // namespace sss
