#pragma once
// Work on hand that is not yet in FOOTBALL.DAT: the games chosen in game
// selection before the week is stored, the figures typed for a team before
// they are saved. A section that can hold such work opens a SectionGuard for
// as long as it runs; then Esc at its prompts goes back to the main menu, and
// both F10 and Esc ask first while the work is unsaved.
#include <string>
#include <string_view>

#include "screen/quit.h"

namespace sss {

// Thrown to leave a section for the main menu from any depth; the menus
// catch it and show the main menu afresh.
struct BackToMainMenu {};

class SectionGuard {
 public:
  // `lost` names what leaving now would lose ("The Games Entered Are Not
  // Stored."). Guards nest: the innermost open one counts.
  explicit SectionGuard(std::string_view lost);
  ~SectionGuard();
  SectionGuard(const SectionGuard&) = delete;
  SectionGuard& operator=(const SectionGuard&) = delete;

  void MarkUnsaved(bool unsaved) { unsaved_ = unsaved; }
  bool Unsaved(FieldText field = FieldText::Untouched) const {
    return unsaved_ || field == FieldText::Typed;
  }
  std::string_view Lost() const { return lost_; }

  // The innermost open guard; nullptr when none is open.
  static const SectionGuard* Current();

 private:
  const SectionGuard* outer_;
  std::string lost_;
  bool unsaved_ = false;
};

enum class LeaveAnswer { Stay, Leave, Quit };

// The question before unsaved work is dropped, in a small box over the
// middle of the screen: `lost` (what is not saved) and `question` ("Quit
// Without Saving ?"). Y or its box leaves, N, Esc, its box or the right
// button stays, F10 quits. On return the screen, the cursor and the console
// colour are as they were.
LeaveAnswer AskLeaveWithoutSaving(std::string_view lost, std::string_view question);

// Esc read at a prompt that has no use of its own for it. False at once
// where no section guard is open (the prompt answers as it always has);
// otherwise goes back to the main menu (BackToMainMenu), after asking while
// work is unsaved, and returns true only when the user stays.
bool EscapeToMainMenu(FieldText field = FieldText::Untouched);

}  // namespace sss
