#pragma once
// The pieces of the week-in-review screen and the state of one visit.
#include <optional>
#include <span>
#include <string>

#include "forecast/tallies.h"
#include "screen/buttons.h"
#include "season/play_code.h"
#include "season/records.h"

namespace sss {

struct SeasonState;

struct ReviewSession {
  SeasonState& season;
  SeasonFile file;
  ReviewTallies tallies;
};

// One stored game as the review shows and settles it.
struct ReviewGame {
  int number = 0;                 // 1..14
  std::optional<TeamIndex> home;  // none: the slot holds no team
  std::optional<TeamIndex> visitor;
  std::string home_name;  // upper case, as a home team is shown
  std::string visitor_name;
  float bet = 0;
  PlayCode play;
  float home_handicap = 0;
};

ReviewGame ReadReviewGame(const StoredGame& stored, int number);

// Console output at a place in a colour (the cursor ends after the text).
void PrintInColor(int row, int column, const std::string& text, TextAttr attr);
// Waits for a key. With a mouse, a press on one of the `count` buttons from
// `first` flashes it for 4 ticks and stands for its key.
KeyString ReadChoiceKey(const Button* first, int count, TextAttr highlight, TextAttr normal);
// The same for buttons that flash in colours of their own (a box's words
// and a key cap of the bottom row): one pair for each button from `first`.
struct ButtonFlash {
  TextAttr highlight;
  TextAttr normal;
};
KeyString ReadChoiceKey(const Button* first, std::span<const ButtonFlash> flashes);
// The number in number form with its trailing blank in `column`.
void PrintRightAligned(int row, int column, float value);

// --- The game half (rows 1-14).
void DrawGameHalf(const SeasonState& season);
void ShowGame(const ReviewGame& game);
void ShowResultText(const std::string& text);
void ShowResultBar();

struct Scores {
  float home = 0;
  float visitor = 0;
};
struct ScoreQuestion {
  // Stand in the fields at the start: Enter takes each, typing replaces it.
  std::optional<Scores> proposed;
  // The proposed scores shown and asked about at once (Yes takes them, No
  // goes on to typing them).
  bool confirm_proposed = false;
  // C is a further answer: Yes, and the choice between games after this one.
  bool choice_offered = false;
};
struct ScoreAnswer {
  Scores scores;
  bool choice_asked = false;  // answered C
};
// Takes both scores on the keypad and asks whether they are right: the
// scores confirmed, or none when the user skips the game.
std::optional<ScoreAnswer> EnterScores(const ScoreQuestion& question);

// --- The statistics half (rows 15-25).
void DrawStatistics(ReviewSession& session);
void ShowPlayerLines(const ReviewSession& session);
void ToggleStatsView(ReviewSession& session);
void ShowTieNotes(const WeekCounts& week);
void UpdateAfterGame(ReviewSession& session);
std::string StatisticsLabel(const SeasonState& season);  // " $ Statistics " / " % Statistics "

// The prompts between games and after the last one; the end-of-week screen
// returns when the user goes back to the main menu.
void NextChoicePrompt(ReviewSession& session);
void EndOfWeekScreen(ReviewSession& session);

// The whole visit.
void ReviewWeek(SeasonState& season);

}  // namespace sss
