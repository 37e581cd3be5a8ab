/*
 * Tracks which section has work to lose and asks before it is left. Guards form a chain: the kit
 * state points to the innermost and a closing guard puts back the one outside it, so they must
 * close in reverse order of opening. Both Esc and the quit path look up that guard and share one
 * question box, which restores the screen and returns an answer; the caller acts on it.
 */
#include "screen/unsaved_work.h"

#include <string>
#include <string_view>
#include <vector>

#include "screen/buttons.h"
#include "screen/colours.h"
#include "screen/dialogs.h"
#include "screen/kit_state.h"
#include "screen/primitives.h"
#include "screen/quit.h"
#include "screen/services.h"

namespace sss {
namespace {

// The box: grey on red with a double frame and a see-through shadow, as the
// review's "Scores Correct ?" box.
constexpr int kTop = 10, kLeft = 16, kBottom = 14, kRight = 63;
constexpr TextAttr kBoxAttr = colours::kMenuWindow;
constexpr TextAttr kBrightAttr = colours::kAlert;
constexpr TextAttr kBlinkingAttr = colours::kBlinkingAlert;
constexpr TextAttr kPressedAttr = colours::kKeyCap;
constexpr int kQuestionRow = 13;
constexpr std::int16_t kYesLetter = 'Y';
constexpr std::string_view kChoices = "(Yes/No)";
constexpr int kChoicesGap = 2;  // blanks between the question and its choices

struct Layout {
  int question_column;
  int choices_column;
  std::vector<Button> buttons;  // "Yes", "No"
};

// The question and "(Yes/No)" centred on their row.
Layout LayOut(std::string_view question) {
  const int width = static_cast<int>(question.size() + kChoicesGap + kChoices.size());
  // Centres within the 46 cells inside the frame. "Quit Without Saving ?" makes 21 + 2 + 8 = 31,
  // so it starts at 17 + 7 = 24 and the choices at 47.
  const int column = kLeft + 1 + (kRight - kLeft - 1 - width) / 2;
  const int choices = column + static_cast<int>(question.size()) + kChoicesGap;
  return {column, choices, ChoiceWordButtons(kQuestionRow, choices, kChoices)};
}

void DrawBoxWith(std::string_view lost, std::string_view question, const Layout& layout) {
  DrawShadowedBox(kTop, kLeft, kBottom, kRight, kBoxAttr);
  PrintAttrAt(kTop + 1, kLeft + 3, "WARNING:", kBlinkingAttr);
  PrintAttrAt(kTop + 1, kLeft + 12, lost, kBrightAttr);
  PrintAttrAt(kQuestionRow, layout.question_column, question, kBrightAttr);
  PrintAttrAt(kQuestionRow, layout.choices_column, kChoices, kBoxAttr);
  // The initials bright, so the line reads Yes/No.
  for (const Button& word : layout.buttons)
    PrintAttrAt(word.top, word.left, std::string(1, static_cast<char>(word.key)), kBrightAttr);
}

KeyString NextAnswerKey(const Layout& layout) {
  // F10 is read raw; through ReadKeyString it would open this question again on top of itself.
  KeyString key = ReadKeyOrQuitKey();
  if (!MouseAvailable()) return key;
  const MouseReading mouse =
      MouseHit(layout.buttons.data(), static_cast<int>(layout.buttons.size()));
  // Tested before the hit, so the right button means Esc wherever the pointer is.
  if (mouse.button == 2) {
    WaitForMouseRelease();
    return kEscKey;
  }
  if (!mouse.hit.OnEntry()) return key;
  // Relies on the Yes button coming first in the layout.
  const Button& pressed = layout.buttons[mouse.hit.Is(kYesLetter) ? 0 : 1];
  FlashButton(pressed, kPressedAttr, kBrightAttr, 4);
  WaitForMouseRelease();
  return KeyString(1, static_cast<char>(mouse.hit.Key()));
}

LeaveAnswer ReadAnswer(const Layout& layout) {
  for (;;) {
    const KeyString key = NextAnswerKey(layout);
    if (key.empty()) continue;
    // Quit is kept apart from Leave for the Esc question, where leaving goes to the main menu and
    // not out of the program.
    if (key == kQuitKey) return LeaveAnswer::Quit;
    if (key == "Y" || key == "y") return LeaveAnswer::Leave;
    if (key == "N" || key == "n" || key == kEscKey) return LeaveAnswer::Stay;
    PlayEffect(kErrorSound);
  }
}

}  // namespace

// The guard's own address goes into the kit state, so it must stay where it was built. The text is
// copied, so the caller's may go.
SectionGuard::SectionGuard(std::string_view lost) : outer_(Kit().innermost_guard), lost_(lost) {
  Kit().innermost_guard = this;
}

SectionGuard::~SectionGuard() { Kit().innermost_guard = outer_; }

const SectionGuard* SectionGuard::Current() { return Kit().innermost_guard; }

LeaveAnswer AskLeaveWithoutSaving(std::string_view lost, std::string_view question) {
  // Cursor and colour are noted before drawing changes them, and the saved region includes the
  // shadow.
  const CursorState cursor = ScreenPlatform().Cursor();
  const TextAttr console_attr = ConsoleAttr();
  const SavedRegion under_box = SaveRegion(kTop, kLeft, kBottom + 1, kRight + 2);
  MouseHide();
  const Layout layout = LayOut(question);
  DrawBoxWith(lost, question, layout);
  ScreenPlatform().Cursor().visible = false;
  MouseShow();
  const LeaveAnswer answer = ReadAnswer(layout);
  RestoreRegion(under_box);
  ScreenPlatform().Cursor() = cursor;
  Color(console_attr);
  return answer;
}

// False means no guard is open and Esc is still the prompt's to answer; true means the user
// stayed, so the prompt reads on.
bool EscapeToMainMenu(FieldText field) {
  const SectionGuard* guard = SectionGuard::Current();
  if (guard == nullptr) return false;
  if (guard->Unsaved(field)) {
    const LeaveAnswer answer = AskLeaveWithoutSaving(guard->Lost(), "Go Back Without Saving ?");
    if (answer == LeaveAnswer::Stay) return true;
    // The user has already answered, so the quit path must not ask a second time.
    if (answer == LeaveAnswer::Quit) QuitWithoutAsking();
  }
  // Reached with nothing unsaved or after Leave. The throw unwinds the section, and its guard
  // closes on the way.
  throw BackToMainMenu{};
}

}  // namespace sss
