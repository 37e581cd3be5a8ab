/*
 * Runs a file action again and again until it succeeds or the user gives up. A DataFileError
 * brings up a box with its reason, whose loop turns keys and clicks into one kind of answer;
 * giving up sends the same exception on to the caller. Other exceptions pass straight through. The
 * box puts back the screen, cursor and console colour before the action runs again.
 */
#include "screen/save_failure.h"

#include <array>
#include <string>
#include <string_view>

#include "screen/buttons.h"
#include "screen/colours.h"
#include "screen/dialogs.h"
#include "screen/primitives.h"
#include "screen/quit.h"
#include "screen/services.h"
#include "season/records.h"

namespace sss {
namespace {

// White on red with a double frame and a see-through shadow, as the
// question before unsaved work is dropped.
constexpr int kTop = 9, kLeft = 12, kBottom = 15, kRight = 67;
constexpr TextAttr kBoxAttr = colours::kMenuWindow;
constexpr TextAttr kBrightAttr = colours::kAlert;
constexpr TextAttr kBlinkingAttr = colours::kBlinkingAlert;
constexpr TextAttr kPressedAttr = colours::kKeyCap;
constexpr int kChoiceRow = 14;
constexpr std::int16_t kRetryKey = 'R', kGiveUpKey = 'Q';
// 67 - 12 - 11 = 44 cells: a reason starting in column 22 ends in column 65 at the latest, one
// blank short of the frame.
constexpr int kReasonRoom = kRight - kLeft - 11;

// The two choices: a key cap and its label; a click on either answers.
struct Choice {
  int column;
  std::string_view cap;
  std::string_view label;
  KeyCode key;
};
constexpr std::array<Choice, 2> kChoiceLine = {
    {{19, " R ", " Try Again", kRetryKey}, {43, "F10", " Quit Unsaved", kGiveUpKey}}};

std::array<Button, 2> ChoiceButtons() {
  std::array<Button, 2> buttons{};
  for (std::size_t i = 0; i < kChoiceLine.size(); ++i) {
    const Choice& choice = kChoiceLine[i];
    const auto cells = static_cast<int>(choice.cap.size() + choice.label.size());
    // The right edge is inclusive: 3 + 10 cells from column 19 end in column 31.
    buttons[i] = {kChoiceRow, static_cast<std::int16_t>(choice.column), kChoiceRow,
                  static_cast<std::int16_t>(choice.column + cells - 1), choice.key};
  }
  return buttons;
}

void DrawBoxWith(const std::string& reason) {
  DrawShadowedBox(kTop, kLeft, kBottom, kRight, kBoxAttr);
  PrintAttrAt(kTop + 1, kLeft + 3, "ERROR:", kBlinkingAttr);
  PrintAttrAt(kTop + 1, kLeft + 10, reason.substr(0, kReasonRoom), kBrightAttr);
  PrintAttrAt(kTop + 3, kLeft + 3, "What Was Entered Is Kept Until It Is Saved.", kBoxAttr);
  PrintAttrAt(kTop + 4, kLeft + 3, "Make Room On The Disk, Then Try Again.", kBoxAttr);
  for (const Choice& choice : kChoiceLine) {
    PrintAttrAt(kChoiceRow, choice.column, choice.cap, kPressedAttr);
    PrintAttrAt(kChoiceRow, choice.column + static_cast<int>(choice.cap.size()), choice.label,
                kBrightAttr);
  }
}

// A click on a choice replaces the key read in the same pass. F10 is read raw because it means
// giving up here, not the quit path.
KeyString NextChoiceKey() {
  KeyString key = ReadKeyOrQuitKey();
  if (!MouseAvailable()) return key;
  const std::array<Button, 2> choices = ChoiceButtons();
  const MouseReading mouse = MouseHit(choices.data(), static_cast<int>(choices.size()));
  if (!mouse.hit.OnEntry()) return key;
  const Button& pressed = choices[mouse.hit.Is(kRetryKey) ? 0 : 1];
  FlashButton(pressed, kPressedAttr, kBrightAttr, 4);
  WaitForMouseRelease();
  return mouse.hit.Is(kRetryKey) ? KeyString("R") : kQuitKey;
}

bool TryAgainChosen() {
  for (;;) {
    const KeyString key = NextChoiceKey();
    if (key.empty()) continue;
    if (key == "R" || key == "r" || key == kEnterKey) return true;
    if (key == kQuitKey) return false;
    PlayEffect(kErrorSound);
  }
}

bool AskTryAgain(const std::string& reason) {
  // A copy, since the live cursor is hidden through the same accessor further down.
  const CursorState cursor = ScreenPlatform().Cursor();
  const TextAttr console_attr = ConsoleAttr();
  // One row and two columns beyond the frame take in the shadow; this must be saved before the box
  // is drawn.
  const SavedRegion under_box = SaveRegion(kTop, kLeft, kBottom + 1, kRight + 2);
  MouseHide();
  DrawBoxWith(reason);
  ScreenPlatform().Cursor().visible = false;
  MouseShow();
  PlayEffect(kErrorSound);
  const bool again = TryAgainChosen();
  MouseHide();
  RestoreRegion(under_box);
  MouseShow();
  ScreenPlatform().Cursor() = cursor;
  Color(console_attr);
  return again;
}

}  // namespace

void TryAgainOnFailure(const std::function<void()>& action) {
  for (;;) {
    try {
      action();
      return;
    } catch (const DataFileError& failure) {
      // The bare throw keeps the original exception and its type; the box is already gone by then.
      if (!AskTryAgain(failure.what())) throw;
    }
  }
}

void CommitOrTryAgain(SeasonFile& file) {
  TryAgainOnFailure([&] { file.Commit(); });
}

}  // namespace sss
