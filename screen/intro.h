#pragma once
// The screens every section shares: introductions, section menus and
// the warning box.
#include <string>
#include <string_view>

#include "screen/services.h"

namespace sss {

// Each returns the key that answered it; F10 takes the quit path.
KeyString ShowSectionIntro(std::string_view title, std::string_view line1, std::string_view line2,
                           std::string_view line3);
KeyString ShowSectionMenu(std::string_view title, std::string_view label1, std::string_view label2,
                          std::string_view label3);
KeyString ShowWarningBox(int message, int last_run_week, int current_week);

// One numbered choice of a menu window: the " Fn" box and the label box with
// their shadows, the box tops at row `top`.
void DrawMenuChoice(int top, int number, std::string_view label);

}  // namespace sss
