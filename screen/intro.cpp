/*
 * Draws the introductions, three-choice menus and warning boxes, and waits in each until a key or
 * click answers. Mouse hits are turned into key strings, so both kinds of input meet the same
 * tests, and the right button becomes Esc. An introduction loads its Enter box into DialogTable,
 * while a menu loads its function-key boxes into MainTable. Menu boxes, their click areas and
 * their shadows all start from MenuChoiceTop, which keeps them aligned.
 */
#include "screen/intro.h"

#include <array>

#include "screen/colours.h"
#include "screen/kit.h"
#include "season/number_form.h"

namespace sss {
namespace {

// ShowSectionIntro compares this with its title character by character, so the padding counts: a
// caller passing other spaces would get the Enter box and the wait. The 32 characters fill the
// title box between its sides.
constexpr std::string_view kDataEntryTitle = "       Data Entry Section       ";
constexpr int kFirstMenuKey = 59;  // the function-key boxes report F1's scan code onward
// A choice takes four rows, three for the box and one for the shadow below, so a spacing of 5
// leaves one row free.
constexpr int kMenuChoiceSpacing = 5;
constexpr int kSectionMenuFirstTop = 8;
constexpr int kSectionMenuChoices = 3;

// Numbers start at 1: with a first top of 8, the choices begin at rows 8, 13 and 18.
int MenuChoiceTop(int first_top, int number) {
  return first_top + kMenuChoiceSpacing * (number - 1);
}
// The "Press Enter" box: drawn there, and a click anywhere on it is Enter.
constexpr std::array<Button, 1> kPressEnterButton{{{20, 48, 22, 61, 13}}};

void DrawIntroWindow(std::string_view title, std::string_view line1, std::string_view line2,
                     std::string_view line3) {
  // The pointer stays hidden on return. DrawPressEnterButton shows it again, but the data entry
  // title returns before that, leaving the pointer hidden for the drawing that follows.
  MouseHide();
  Color(colours::kBlueScreen);
  ClearScreen();
  Color(colours::kPlain);
  FillWindow(5, 17, 16, 60, colours::kMenuWindow);
  DrawBox(6, 22, 8, 55, BoxStyle::Double, colours::kMenuChoice);
  PrintAttrAt(7, 23, title, colours::kMenuChoice);
  // The title's shadow lies inside the red window, so it has to be drawn after the window is
  // filled.
  FillWindow(7, 56, 8, 57, colours::kShadow);
  FillWindow(9, 24, 9, 57, colours::kShadow);
  DrawBox(4, 16, 17, 61, BoxStyle::Single, colours::kMenuWindow);
  PrintAttrAt(11, 17, line1, colours::kMenuWindow);
  PrintAttrAt(13, 17, line2, colours::kMenuWindow);
  PrintAttrAt(15, 17, line3, colours::kMenuWindow);
  FillWindow(5, 62, 17, 63, colours::kShadow);
  FillWindow(18, 18, 18, 63, colours::kShadow);
}

void DrawPressEnterButton() {
  // Drawn from the same Button that goes into the click table, so moving that entry moves the
  // picture and the click area together. Its width leaves 12 cells for the text.
  const Button& box = kPressEnterButton[0];
  DrawBox(box.top, box.left, box.bottom, box.right, BoxStyle::Single, colours::kMenuWindow);
  PrintAttrAt(box.top + 1, box.left + 1, " Press  ◄─┘ ", colours::kMenuWindow);
  // The shadow.
  FillWindow(box.top + 1, box.right + 1, box.bottom, box.right + 2, colours::kShadow);
  FillWindow(box.bottom + 1, box.left + 2, box.bottom + 1, box.right + 2, colours::kShadow);
  MouseShow();
}

// Whether a right click pauses for six ticks before it is reported as Esc.
enum class RightButton { AnswersAtOnce, Waits };

// The dialog table's first button stands for Enter (flashed); the right
// mouse button for Esc.
KeyString PollEnterButton(const KeyString& key, RightButton right) {
  // The right button is tested first, so it means Esc even over the Enter box. Without a hit the
  // keyboard's key is handed back unchanged, so polling never loses a key press.
  const auto [row, column, button, hit] = MouseHit(DialogTable, 1);
  if (button == 2) {
    if (right == RightButton::Waits) WaitTicks(6);
    return kEscKey;
  }
  if (!hit.OnEntry()) return key;
  return kEnterKey;
}

// Leaves the window's bottom shadow, row 23, to ShowSectionMenu, which draws it after the choices.
void DrawSectionMenuWindow(std::string_view title) {
  MouseHide();
  Color(colours::kBlueScreen);
  ClearScreen();
  DrawBox(7, 16, 22, 61, BoxStyle::Single, colours::kMenuWindow);
  FillWindow(8, 17, 21, 60, colours::kMenuWindow);
  FillWindow(8, 62, 22, 63, colours::kShadow);
  DrawBox(2, 27, 4, 50, BoxStyle::Double, colours::kSectionTitle);
  Color(colours::kSectionTitle);
  PrintAt(3, 28, title);
  Color(colours::kBlueScreen);
  FillWindow(3, 51, 4, 52, colours::kShadow);
  FillWindow(5, 29, 5, 52, colours::kShadow);
}

// Polls until there is a key, so its caller never sees an empty one.
KeyString ReadSectionMenuKey() {
  for (;;) {
    KeyString key = ReadKeyString();
    if (MouseAvailable()) {
      const auto [row, column, button, hit] = MouseHit(MainTable, 3);
      // A box pressed flashes whichever button it was; the right one then
      // stands for Esc.
      if (hit.OnEntry()) {
        // Turned into a function key's string so that ShowSectionMenu can compare a click and a
        // real key press in the same way.
        key = FunctionHitKeyString(hit.Key());
        // A hit of 60 is choice 2, whose box starts at row 13, so the flash falls on row 14.
        FlashButton(MenuChoiceButton(kSectionMenuFirstTop, MenuChoiceOfHit(hit.Key())),
                    colours::kKeyCap, colours::kMenuChoice, 5);
      }
      if (button == 2) {
        WaitTicks(6);
        return kEscKey;
      }
    }
    if (!key.empty()) return key;
  }
}

// Begins at the cursor, which ShowWarningBox places beforehand; later lines give their own
// positions. Other message numbers print nothing, and the two weeks matter to message 1 alone.
void PrintWarningMessage(int message, int last_run_week, int current_week) {
  // Restores the warning colour after the blinking word, so the rest of the message does not
  // blink.
  auto first_word = [](std::string_view word) {
    Color(colours::kWarningWord);
    Print(word);
    Color(colours::kWarning);
  };
  switch (message) {
    case 1:
      first_word("WARNING:");
      Print(" You Will Review Week #" + TextForm(last_run_week) + ".");
      PrintAt(11, 30, "This Is Week #" + TextForm(current_week) + ".");
      break;
    case 2:
      first_word("IMPORTANT:");
      Print(" Enter The Regular Season");
      PrintAt(10, 23, "FINAL STATISTICS For JUST The 8");
      PrintAt(11, 23, "Teams Continuing In The Playoffs.");
      break;
    case 3:
      first_word("IMPORTANT:");
      Print(" Entering Playoff Data Is");
      PrintAt(10, 36, "NOT Recommended.");
      PrintAt(11, 34, "(See Manual - Page 7)  ");
      break;
    default:
      break;
  }
}

}  // namespace

void FlashPressEnter() {
  FlashButton(kPressEnterButton[0], colours::kKeyCap, colours::kMenuWindow, 5);
}

// The five label cells inside the box, one row below its top. With a first top of 8, choice 1 is
// row 9 with key 59 and choice 3 is row 19 with key 61.
Button MenuChoiceButton(int first_top, int number) {
  const auto row = static_cast<std::int16_t>(MenuChoiceTop(first_top, number) + 1);
  return Button{row, 20, row, 24, static_cast<KeyCode>(kFirstMenuKey + number - 1)};
}

std::vector<Button> MenuChoiceButtons(int first_top, int count) {
  std::vector<Button> buttons;
  for (int number = 1; number <= count; ++number)
    buttons.push_back(MenuChoiceButton(first_top, number));
  return buttons;
}

// The inverse of the key given by MenuChoiceButton: 61 gives 3. There is no range check, so pass a
// key from those buttons.
int MenuChoiceOfHit(int hit) { return hit - kFirstMenuKey + 1; }

void DrawMenuChoice(int first_top, int number, std::string_view label) {
  const int top = MenuChoiceTop(first_top, number);
  const Button fn = MenuChoiceButton(first_top, number);
  // One cell out from the label on each side: columns 19 to 25, rows `top` to `top` + 2.
  DrawBox(top, fn.left - 1, fn.bottom + 1, fn.right + 1, BoxStyle::Double, colours::kMenuChoice);
  DrawBox(top, 30, top + 2, 56, BoxStyle::Double, colours::kMenuChoice);
  // A one-digit number makes exactly five characters, the width of the button; from 10 up the text
  // would reach the frame.
  PrintAt(fn.top, fn.left, " F" + std::to_string(number) + "  ");
  Color(colours::kBlueScreen);
  PrintAt(top + 1, 31, label);
  // The four fills form two L-shaped shadows, each shifted one row down and two columns right of
  // its box.
  FillWindow(top + 1, 26, top + 3, 27, colours::kShadow);
  FillWindow(top + 1, 57, top + 3, 58, colours::kShadow);
  FillWindow(top + 3, 21, top + 3, 27, colours::kShadow);
  FillWindow(top + 3, 32, top + 3, 58, colours::kShadow);
}

IntroAnswer ShowSectionIntro(std::string_view title, std::string_view line1, std::string_view line2,
                             std::string_view line3) {
  if (MouseAvailable()) ReadButtonTable(DialogTable, kPressEnterButton);
  DrawIntroWindow(title, line1, line2, line3);
  // Data entry goes on drawing over this background at once.
  if (title == kDataEntryTitle) return IntroAnswer::Continue;
  DrawPressEnterButton();
  for (;;) {
    KeyString key = ReadKeyString();
    // Runs even when no key was read, since a click arrives with an empty key.
    if (MouseAvailable()) key = PollEnterButton(key, RightButton::Waits);
    if (key.empty()) continue;
    if (key == kEscKey) return IntroAnswer::Back;
    if (key == kEnterKey) {
      FlashPressEnter();
      return IntroAnswer::Continue;
    }
    PlayEffect(kErrorSound);
  }
}

std::optional<int> ShowSectionMenu(std::string_view title, std::string_view label1,
                                   std::string_view label2, std::string_view label3) {
  DrawSectionMenuWindow(title);
  DrawMenuChoice(kSectionMenuFirstTop, 1, label1);
  DrawMenuChoice(kSectionMenuFirstTop, 2, label2);
  DrawMenuChoice(kSectionMenuFirstTop, 3, label3);
  FillWindow(23, 18, 23, 63, colours::kShadow);
  Color(colours::kPlain);
  if (MouseAvailable())
    ReadButtonTable(MainTable, MenuChoiceButtons(kSectionMenuFirstTop, kSectionMenuChoices));
  for (;;) {
    const KeyString key = ReadSectionMenuKey();
    if (key == kEscKey) return std::nullopt;
    // Other keys match no choice, sound the error and leave the menu waiting.
    for (int choice = 1; choice <= 3; ++choice) {
      if (key == FunctionKey(choice)) return choice;
    }
    PlayEffect(kErrorSound);
  }
}

IntroAnswer ShowWarningBox(int message, int last_run_week, int current_week) {
  MouseHide();
  FillWindow(8, 19, 14, 57, colours::kMenuChoice);
  // The screen behind is not cleared here, so the shadow changes attributes and lets the text
  // below show.
  SetAttr(9, 58, 14, 59, colours::kSeeThroughShadow);
  SetAttr(15, 21, 15, 59, colours::kSeeThroughShadow);
  DrawBox(8, 19, 14, 57, BoxStyle::Double, colours::kWarning);
  // The start of the message's first word, which is printed without a position of its own.
  Locate(9, 21);
  ShowCursor(false);
  PrintWarningMessage(message, last_run_week, current_week);
  PrintAt(13, 22, "◄─┘ = Continue    Esc = Main Menu ");
  Color(colours::kPlain);
  MouseShow();
  PlayEffect(3);
  PlayEffect(1);
  for (;;) {
    KeyString key = ReadKeyString();
    if (MouseAvailable()) {
      // This box loads no click table, so hits are tested against what DialogTable already holds.
      const KeyString polled = PollEnterButton(key, RightButton::AnswersAtOnce);
      // True when the mouse supplied the Enter, so an Enter from the keyboard does not flash the
      // box. ShowSectionIntro flashes for both.
      if (polled == kEnterKey && key != kEnterKey) FlashPressEnter();
      key = polled;
    }
    if (key.empty()) continue;
    if (key == kEscKey) return IntroAnswer::Back;
    if (key == kEnterKey) return IntroAnswer::Continue;
    PlayEffect(kErrorSound);
  }
}

}  // namespace sss
