#pragma once
// The screens every section shares: introductions, section menus and
// the warning box.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/buttons.h"
#include "screen/services.h"

namespace sss {

// How an introduction or a warning was answered: Enter goes on, Esc (or the
// right mouse button) goes back. F10 takes the quit path in all three.
enum class IntroAnswer { Continue, Back };
IntroAnswer ShowSectionIntro(std::string_view title, std::string_view line1, std::string_view line2,
                             std::string_view line3);
// The choice 1 to 3, or none for Esc.
std::optional<int> ShowSectionMenu(std::string_view title, std::string_view label1,
                                   std::string_view label2, std::string_view label3);
IntroAnswer ShowWarningBox(int message, int last_run_week, int current_week);
// The "Press Enter" box flashed, as when it is pressed.
void FlashPressEnter();

// The numbered choices of a menu window, five rows apart from `first_top`:
// each a " Fn" box and a label box with their shadows. A click on the " Fn"
// box is Fn; the buttons come from the same places as the boxes.
void DrawMenuChoice(int first_top, int number, std::string_view label);
std::vector<Button> MenuChoiceButtons(int first_top, int count);
Button MenuChoiceButton(int first_top, int number);
// The choice (1 up) a hit on those buttons names.
int MenuChoiceOfHit(int hit);

}  // namespace sss
