/*
 * Stores a finished week and then runs its closing screen. FinishWeek writes the slate's games and
 * the week's start record to the season file in one commit, and only then draws, so nothing
 * pressed on the screen changes what was stored. Its key loop switches between the list of plays
 * and the betting summary, both drawn from the same slate. SummaryBar is the one source for the
 * caps drawn, the mouse buttons and the flashes.
 */
#include "analysis/week_end.h"

#include <array>
#include <cmath>
#include <string>

#include "analysis/analysis.h"
#include "analysis/betting.h"
#include "analysis/section_kit.h"
#include "forecast/tallies.h"
#include "screen/kit.h"
#include "season/number_form.h"
#include "season/season_state.h"

namespace sss {
namespace {

constexpr int kSummaryButtonCount = 4;
// The bar's View cap names the view the next press shows.
std::array<KeyCap, 4> SummaryBar(bool plays_shown) {
  return {{{19, " V ", plays_shown ? " View Bets  " : " View Picks ", 'V'},
           {35, " P ", " Print Screen ", 'P'},
           {53, " C ", " Continue ", 'C'},
           {67, "F10", " Quit ", kQuitButtonKey}}};
}

// The false here affects only the wording of the view cap; its column and key are the same for
// both views.
Button ViewCap() { return CapButton(SummaryBar(false)[0]); }
Button PrintCap() { return CapButton(SummaryBar(false)[1]); }
Button ContinueCap() { return CapButton(SummaryBar(false)[2]); }
Button QuitCap() { return CapButton(SummaryBar(false)[3]); }

const std::string kStarRule(60, '*');

StoredGame StoredFormOf(const WeekGame& game) {
  StoredGame stored;
  stored.home = game.HomeTeam;
  stored.visitor = game.VisitorTeam;
  stored.spread = game.Spread;
  stored.home_field = game.HomeFieldAdvantage;
  stored.bet = game.BetAmount;
  // A game without a play is stored with code 0, as an empty slot is.
  stored.play_code = game.Play ? static_cast<float>(EncodePlayCode(*game.Play)) : 0;
  stored.mark = "N   ";
  return stored;
}

// Records 31 onward, record 30 and the season totals of the week replaced
// land together or not at all.
void StoreWeek(AnalysisSession& session) {
  FoldUnfinishedWeek(session.file, session.season);
  const int slots = StoredGameSlots(session.season);
  // Slots beyond the week's games are overwritten with an empty game, so no record of an earlier
  // week stays in them. With 28 teams and 12 games, slots 13 and 14 get team 0 and no stake. The
  // second limit keeps the index inside the slate's array.
  for (int g = 1; g <= slots && g <= kMaxWeekGames; ++g) {
    const WeekGame empty_slot;
    const WeekGame& game = g <= session.slate.GameCount ? session.slate.Games[g] : empty_slot;
    session.file.WriteStoredGame(g, StoredFormOf(game));
  }
  const SeasonState& season = session.season;
  session.file.WriteWeekStart(season.ChosenVigorish, season.CurrentWeek, season.StatsView);
  CommitOrTryAgain(session.file);
}

void PrintPlay(const PlayEntry& play) {
  // The row is read once, before any printing, so that all columns of the play land on one line.
  const int row = CursorRow();
  PrintAt(row, 20, play.PlayTeamName);
  if (play.PlayLine > 0) {
    PrintAt(row, 36, "+" + NumberForm(play.PlayLine));
  } else if (play.PlayLine < 0) {
    // The sign is printed by hand and the number negated: -3.5 becomes "-" and the form of 3.5.
    PrintAt(row, 36, "-" + NumberForm(-play.PlayLine));
  } else {
    PrintAt(row, 35, "Pick 'em");
  }
  PrintAt(row, 45, "vs. " + play.PlayOpponentName);
  NewLine();
}

void ShowPlays(const AnalysisSession& session) {
  const WeekSlate& slate = session.slate;
  PrintAt(1, 10, kStarRule);
  PrintAt(2, 25, "That's The Last Game ... ");
  PrintAt(4, 18,
          "There Are " + NumberForm(slate.PlayCount()) + " Plays For Week #" +
              NumberForm(session.season.CurrentWeek) + ".  They Are:");
  // PrintPlay prints at the cursor's row, so this sets where the list starts, and its NewLine
  // moves on to the next play.
  Locate(6, 1);
  for (const PlayEntry& play : slate.Plays) PrintPlay(play);
  NewLine();
  Print(std::string(55, ' ') + "GOOD LUCK!!");
  NewLine();
  PrintAt(CursorRow(), 10, kStarRule);
}

void DrawSummaryBar(bool plays_shown) {
  const std::array<KeyCap, 4> bar = SummaryBar(plays_shown);
  DrawKeyCaps(bar, colours::kKeyCap, colours::kCapLabel);
  const KeyCap& view = bar[0];
  // Drawn after the whole bar, since DrawKeyCaps would otherwise paint over the blinking cap.
  PrintAttrAt(kKeyCapRow, view.column, view.cap, colours::kBlinkingKeyCap);
  if (MouseAvailable()) ReadButtonTable(MainTable, CapButtons(bar));
}

enum class ViewGoes { OnClearedScreen, OverRows1To22 };

// The first view goes on a cleared screen, the later ones over rows 1 to 22.
void ShowView(const AnalysisSession& session, bool plays_shown, ViewGoes goes) {
  MouseHide();
  Color(colours::kSummaryText);
  if (goes == ViewGoes::OnClearedScreen) {
    ClearScreen();
  } else {
    FillWindow(1, 1, 22, 80, colours::kBlank);
  }
  if (plays_shown) {
    ShowPlays(session);
  } else {
    ShowBettingSummary(session.slate, session.season.CurrentWeek);
  }
  DrawSummaryBar(plays_shown);
  MouseShow();
}

}  // namespace

bool StoredWeekHasSettledGames(const SeasonState& season) {
  // The count of reviewed games matters only while the week last run is still the current one.
  return season.LastRunWeek == season.CurrentWeek && season.StoredGamesReviewed > 0;
}

int StoredGameSlots(const SeasonState& season) {
  return static_cast<int>(RoundHalfEven(season.TeamsRemaining / 2.0));
}

bool LastGameOfWeek(const AnalysisSession& session) {
  const int game = session.slate.CurrentGame;
  // Whichever limit is lower ends the week: with 12 games and 14 slots it is game 12.
  return game >= session.slate.GameCount || game >= StoredGameSlots(session.season);
}

// The loop has no break or return, so it is left only through a call that does not come back, as
// [[noreturn]] demands.
void FinishWeek(AnalysisSession& session) {
  StoreWeek(session);
  bool plays_shown = true;
  ShowView(session, plays_shown, ViewGoes::OnClearedScreen);
  for (;;) {
    const KeyString key =
        ReadChoiceKey(kSummaryButtonCount, PressedCap(QuitCap(), 4, AfterFlash::RestoreCap));
    // An empty key just asks again, without the error sound.
    if (key.empty()) continue;
    if (IsLetterKey(key, 'V') || key == kEnterKey) {
      FlashCap(ViewCap(), 4, AfterFlash::RestoreCap);
      plays_shown = !plays_shown;
      ShowView(session, plays_shown, ViewGoes::OverRows1To22);
    } else if (IsLetterKey(key, 'P')) {
      FlashCap(PrintCap(), 4, AfterFlash::RestoreCap);
      PrintWhenReady(0, 0);
    } else if (IsLetterKey(key, 'C')) {
      FlashCap(ContinueCap(), 4, AfterFlash::RestoreCap);
      QuitPath();
    } else {
      PlayEffect(kErrorSound);
    }
  }
}

}  // namespace sss
