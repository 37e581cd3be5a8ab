/*
 * Ends the program by throwing ProgramEnd, so open scopes unwind first; only a Stay answer to a
 * guard's question makes QuitPath return.
 */
#include "screen/quit.h"

#include "screen/unsaved_work.h"

namespace sss {

void QuitPath(FieldText field) {
  const SectionGuard* guard = SectionGuard::Current();
  if (guard != nullptr && guard->Unsaved(field) &&
      AskLeaveWithoutSaving(guard->Lost(), "Quit Without Saving ?") == LeaveAnswer::Stay) {
    return;
  }
  QuitWithoutAsking();
}

void QuitWithoutAsking() { throw ProgramEnd{0, true}; }

void ErrorShutdown() { throw ProgramEnd{1, false}; }

}  // namespace sss
