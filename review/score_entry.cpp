#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "review/review_screen.h"
#include "screen/colours.h"
#include "screen/kit.h"
#include "season/number_form.h"

namespace sss {
namespace {

constexpr int kScoreRow = 7;
constexpr int kHomeScoreColumn = 31;
constexpr int kVisitorScoreColumn = 70;
// Two digits at most: a third clears the field.
constexpr int kScoreDigits = 2;

enum class Confirmation { Yes, YesThenChoice, No, Skip };

std::string ReadScore(int column, const std::string& proposed) {
  Locate(kScoreRow, column);
  CursorShape(CursorForm::Block);
  ShowCursor(true);
  return KeypadEntry({kScoreRow, column, kScoreDigits, colours::kBlueScreen, colours::kBlueScreen,
                      false, proposed});
}

// The score's digits as they would be typed, without the sign position of
// the text form: the field holds two characters.
std::string ScoreText(const std::optional<Scores>& proposed, float Scores::*side) {
  return proposed ? std::to_string(RoundToInt16(proposed.value().*side)) : "";
}

// The answers, drawn at the row and column their buttons take.
constexpr int kChoicesRow = 14;
constexpr int kChoicesColumn = 43;
constexpr std::string_view kChoices = "(Yes/No/Skip)";

std::vector<Button> ConfirmationButtons() {
  return ChoiceWordButtons(kChoicesRow, kChoicesColumn, kChoices);
}

void DrawConfirmationBox() {
  FillWindow(13, 22, 15, 58, colours::kMenuWindow);
  SetAttr(14, 59, 15, 60, colours::kSeeThroughShadow);
  SetAttr(16, 24, 16, 60, colours::kSeeThroughShadow);
  DrawBox(13, 22, 15, 58, BoxStyle::Double, colours::kMenuWindow);
  ShowCursor(false);
  PrintInColor(14, 25, "Scores Correct ?", colours::kScoresQuestion);
  const std::vector<Button> words = ConfirmationButtons();
  std::string dim(kChoices);
  for (const Button& word : words) dim[static_cast<std::size_t>(word.left - kChoicesColumn)] = ' ';
  PrintInColor(kChoicesRow, kChoicesColumn, dim, colours::kScoresChoice);
  // The initials fill the gaps, bright, so the line reads Yes/No/Skip.
  Color(colours::kScoresQuestion);
  for (const Button& word : words)
    PrintAt(word.top, word.left, std::string(1, static_cast<char>(word.key)));
  Color(colours::kBlueScreen);
}

// Under --replay the review goes straight on after Yes; this cap, shown while
// the scores are asked about, stops it once at the choice between games.
constexpr KeyCap kYesThenChoice{32, " C ", " Yes, Then Your Choice ", 'C'};

void ShowYesThenChoice() {
  DrawKeyCaps(std::span(&kYesThenChoice, 1), colours::kKeyCap, colours::kBlueScreen);
}

void ClearYesThenChoice() {
  const int width = static_cast<int>(kYesThenChoice.cap.size() + kYesThenChoice.label.size());
  FillWindow(kKeyCapRow, kYesThenChoice.column, kKeyCapRow, kYesThenChoice.column + width - 1,
             colours::kBlueScreen);
}

std::vector<Button> ConfirmationTable(bool choice_offered) {
  std::vector<Button> buttons = ConfirmationButtons();
  if (choice_offered) buttons.push_back(CapButton(kYesThenChoice));
  return buttons;
}

// The words flash as the box's, the cap as the bottom row's.
std::vector<ButtonFlash> ConfirmationFlashes(bool choice_offered) {
  std::vector<ButtonFlash> flashes(3, {colours::kKeyCap, colours::kScoresChoice});
  if (choice_offered) flashes.push_back({colours::kPressedCap, colours::kKeyCap});
  return flashes;
}

std::optional<Confirmation> ConfirmationKey(const KeyString& key, bool choice_offered) {
  if (key == kEscKey || key == "N" || key == "n") return Confirmation::No;
  if (key == "Y" || key == "y") return Confirmation::Yes;
  if (key == "S" || key == "s") return Confirmation::Skip;
  if (choice_offered && (key == "C" || key == "c")) return Confirmation::YesThenChoice;
  return std::nullopt;
}

Confirmation AskScoresCorrect(bool choice_offered) {
  const SavedRegion under_box = SaveRegion(13, 22, 16, 60);
  DrawConfirmationBox();
  if (choice_offered) ShowYesThenChoice();
  if (MouseAvailable()) ReadButtonTable(DialogTable, ConfirmationTable(choice_offered));
  const std::vector<ButtonFlash> flashes = ConfirmationFlashes(choice_offered);
  while (true) {
    const std::optional<Confirmation> answer =
        ConfirmationKey(ReadChoiceKey(DialogTable.entries.data(), flashes), choice_offered);
    if (!answer) {
      PlayEffect(kErrorSound);
      continue;
    }
    RestoreRegion(under_box);
    if (choice_offered) ClearYesThenChoice();
    return *answer;
  }
}

ScoreAnswer Confirmed(const Scores& scores, Confirmation answer) {
  return {scores, answer == Confirmation::YesThenChoice};
}

}  // namespace

std::optional<ScoreAnswer> EnterScores(const ScoreQuestion& question) {
  const std::optional<Scores>& proposed = question.proposed;
  if (question.confirm_proposed && proposed) {
    // The scores filled in stand in their fields: one answer settles them,
    // No types both as ever.
    PrintInColor(kScoreRow, kHomeScoreColumn, ScoreText(proposed, &Scores::home) + " ",
                 colours::kBlueScreen);
    PrintAt(kScoreRow, kVisitorScoreColumn, ScoreText(proposed, &Scores::visitor) + " ");
    ShowCursor(false);
    const Confirmation answer = AskScoresCorrect(question.choice_offered);
    if (answer == Confirmation::Skip) return std::nullopt;
    if (answer != Confirmation::No) return Confirmed(*proposed, answer);
  }
  while (true) {
    PrintInColor(kScoreRow, kHomeScoreColumn, "0 ", colours::kBlueScreen);
    PrintAt(kScoreRow, kVisitorScoreColumn, "0 ");
    SavedRegion under_keypad;
    const bool keypad = MouseAvailable();
    if (keypad) {
      under_keypad = SaveKeypadArea();
      DrawKeypad();
    }
    const std::string home_text = ReadScore(kHomeScoreColumn, ScoreText(proposed, &Scores::home));
    const std::string visitor_text =
        ReadScore(kVisitorScoreColumn, ScoreText(proposed, &Scores::visitor));
    if (keypad) RestoreRegion(under_keypad);
    const Confirmation answer = AskScoresCorrect(question.choice_offered);
    if (answer == Confirmation::Skip) return std::nullopt;
    // No: both scores again.
    if (answer != Confirmation::No)
      return Confirmed(Scores{TextValue(home_text), TextValue(visitor_text)}, answer);
  }
}

}  // namespace sss
