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

enum class Confirmation { Yes, No, Skip };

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

Confirmation AskScoresCorrect() {
  const SavedRegion under_box = SaveRegion(13, 22, 16, 60);
  DrawConfirmationBox();
  if (MouseAvailable()) ReadButtonTable(DialogTable, ConfirmationButtons());
  while (true) {
    const KeyString key =
        ReadChoiceKey(DialogTable.entries.data(), 3, colours::kKeyCap, colours::kScoresChoice);
    Confirmation answer;
    if (key == kEscKey || key == "N" || key == "n") {
      answer = Confirmation::No;
    } else if (key == "Y" || key == "y") {
      answer = Confirmation::Yes;
    } else if (key == "S" || key == "s") {
      answer = Confirmation::Skip;
    } else {
      PlayEffect(kErrorSound);
      continue;
    }
    RestoreRegion(under_box);
    return answer;
  }
}

}  // namespace

std::optional<Scores> EnterScores(const std::optional<Scores>& proposed, bool confirm_proposed) {
  if (confirm_proposed && proposed) {
    // The scores filled in stand in their fields: one answer settles them,
    // No types both as ever.
    PrintInColor(kScoreRow, kHomeScoreColumn, ScoreText(proposed, &Scores::home) + " ",
                 colours::kBlueScreen);
    PrintAt(kScoreRow, kVisitorScoreColumn, ScoreText(proposed, &Scores::visitor) + " ");
    ShowCursor(false);
    switch (AskScoresCorrect()) {
      case Confirmation::Skip:
        return std::nullopt;
      case Confirmation::Yes:
        return proposed;
      case Confirmation::No:
        break;
    }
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
    switch (AskScoresCorrect()) {
      case Confirmation::Skip:
        return std::nullopt;
      case Confirmation::Yes:
        return Scores{TextValue(home_text), TextValue(visitor_text)};
      case Confirmation::No:
        break;  // both scores again
    }
  }
}

}  // namespace sss
