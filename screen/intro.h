#pragma once
// The screens every section shares: introductions, section menus and
// the warning box.
#include <optional>
#include <string>
#include <string_view>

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

// One numbered choice of a menu window: the " Fn" box and the label box with
// their shadows, the box tops at row `top`.
void DrawMenuChoice(int top, int number, std::string_view label);

}  // namespace sss
