/*
 * Lists up to three of last season's games between two teams in a pop-up window, then puts the
 * screen back. ShowHeadToHead saves the area, draws the window, lets ListMeetings scan the
 * season's games in file order and waits for a key or a click. The rows are printed at the cursor,
 * so each printing step relies on where the one before left it.
 */
#include "analysis/history.h"

#include <array>
#include <string>

#include "screen/kit.h"
#include "season/calendar.h"
#include "season/number_form.h"
#include "season/records.h"

namespace sss {
namespace {

constexpr const char* kClick = "MFT250L64o0A";
// The window's rows 21 to 23 hold the meetings; the next row is its frame.
constexpr int kRowsForMeetings = 3;
// The window; its top left corner is the close box (Esc).
constexpr int kWindowTop = 19, kWindowLeft = 9, kWindowBottom = 24, kWindowRight = 70;
const Button kCloseBox{kWindowTop, kWindowLeft, kWindowTop, kWindowLeft, 27};

void OpenHistoryWindow() {
  // The window opens in growing fills, 7, 31 and then 60 columns wide, with the click before the
  // last.
  FillWindow(21, 37, 22, 43, colours::kPopUp);
  FillWindow(21, 25, 22, 55, colours::kPopUp);
  PlayString(kClick);
  FillWindow(20, 10, 23, 69, colours::kPopUp);
  DrawBox(kWindowTop, kWindowLeft, kWindowBottom, kWindowRight, BoxStyle::Double, colours::kPopUp);
  PrintAttrAt(20, 13, "Date       Visitor      Score   Home       Score  H.T.S.", colours::kPopUp);
  PrintAttrAt(24, 42, "│ * = Post Season Game │", colours::kPopUp);
  if (MouseAvailable()) {
    PrintAttrAt(kCloseBox.top, kCloseBox.left, "■", colours::kPopUp);
    // The close box becomes the main table's one button, which is why WaitForKeyOrCloseBox passes
    // 1 to MouseHit.
    ReadButtonTable(MainTable, std::span<const Button>(&kCloseBox, 1));
    MouseHide();
  }
}

// Up to `count` characters from the 1-based `first`, none past the end.
std::string Middle(const std::string& text, std::size_t first, std::size_t count) {
  // The test matters for short texts: substr throws when its start lies beyond the end.
  return first <= text.size() ? text.substr(first - 1, count) : std::string();
}

std::string Last(const std::string& text, std::size_t count) {
  return text.substr(text.size() > count ? text.size() - count : 0);
}

// "MM/DD/YY" from the YYMMDD number's text (" 911229"); a damaged date
// gives whatever of those pieces its text has.
std::string GameDate(std::int32_t yymmdd) {
  // The text's first character is the sign's blank, so the year is at 2, the month at 4 and the
  // day last: " 911229" gives 12/29/91.
  const std::string text = TextForm(static_cast<int>(yymmdd));
  return Middle(text, 4, 2) + "/" + Last(text, 2) + "/" + Middle(text, 2, 2);
}

// A column already passed is taken on the next row; the cursor's own column stays on this one. The
// date at column 11 with its three-character tail ends exactly at 22, so the visitor's name keeps
// to the row.
void MoveToColumn(int column) {
  if (column < CursorColumn()) NewLine();
  Locate(CursorRow(), column);
}

// TextForm counts the sign's blank too: 24 is three characters, so for last column 40 printing
// starts at 38 and the digits fill 39 and 40.
void PrintScoreEndingAt(int last_column, int score) {
  MoveToColumn(last_column + 1 - static_cast<int>(TextForm(score).size()));
  Print(NumberForm(score));
}

void PrintMeeting(const PreviousGame& game, std::int32_t week_date, bool post_season) {
  MoveToColumn(11);
  Print(GameDate(week_date) + (post_season ? "*  " : "   "));
  MoveToColumn(22);
  Print(std::string(TeamName(game.visitor)));
  PrintScoreEndingAt(40, game.visitor_score);
  MoveToColumn(43);
  Print(UpperTeamName(game.home));
  PrintScoreEndingAt(59, game.home_score);
  MoveToColumn(63);
  Print(TextForm(static_cast<float>(game.home_spread_tenths) / 10.0f));
  NewLine();
}

bool SameFixture(const PreviousGame& game, TeamIndex visitor, TeamIndex home) {
  return (game.visitor == visitor && game.home == home) ||
         (game.visitor == home && game.home == visitor);
}

void ListMeetings(const SeasonDirectory& folder, TeamIndex visitor, TeamIndex home) {
  const auto previous = OpenOrTryAgain<PreviousSeasonFile>(folder);
  const std::array<std::int32_t, 21> week_dates = previous.ReadWeekDates();
  const std::array<PreviousGame, 235> games = previous.ReadGames();
  Locate(21, 11);
  Color(colours::kPopUp);
  int shown = 0;
  // Both k and the week count from 1, hence the - 1 at each array. The scan stops at the third
  // meeting, which keeps the frame on row 24 intact.
  for (int k = 1; k <= static_cast<int>(games.size()) && shown < kRowsForMeetings; ++k) {
    const PreviousGame& game = games[k - 1];
    if (!SameFixture(game, visitor, home)) continue;
    const int week = PreviousSeasonWeekOfGame(k);
    PrintMeeting(game, week_dates[week - 1], IsPlayoffWeek(week));
    ++shown;
  }
  if (shown == 0) PrintAt(21, 11, "  Teams Did Not Play In 1991");
}

void WaitForKeyOrCloseBox() {
  MouseShow();
  for (;;) {
    if (!ReadKeyOrQuitKey().empty()) return;
    if (!MouseAvailable()) continue;
    const auto [row, column, button, hit] = MouseHit(MainTable, 1);
    if (hit.OnEntry()) return;
  }
}

}  // namespace

void ShowHeadToHead(const SeasonDirectory& folder, TeamIndex visitor, TeamIndex home) {
  MouseHide();
  const SavedRegion under_window = SaveRegion(kWindowTop, kWindowLeft, kWindowBottom, kWindowRight);
  OpenHistoryWindow();
  // Stands at columns 13 to 22 of the first meeting's row, so either the first meeting or the
  // no-game message overwrites it.
  PrintAttrAt(21, 13, "Working...", colours::kWorking);
  ListMeetings(folder, visitor, home);
  WaitForKeyOrCloseBox();
  RestoreRegion(under_window);
  Color(colours::kPlain);
}

}  // namespace sss
