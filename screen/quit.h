#pragma once
// The single way out after start-up. The kit's key reader and its button-hit
// conversions call QuitPath() on F10 (services.h, buttons.h), so no key loop
// can forget it; only the readers that ask for F10 raw call it themselves.
// The program's entry catches ProgramEnd and runs the shutdown steps (clock
// off, files closed, pointer hidden three times, colour 7 on 0, cursor to
// row 24, column 1). Nothing unsaved is written on the way.
namespace sss {

struct ProgramEnd {
  int exit_code = 0;
  bool quit_path = true;  // false: the error shutdown (no clock step)
};

// Whether the prompt that read the key holds figures the user has begun to
// type: inside a section they are unsaved work too.
enum class FieldText { Untouched, Typed };

// Quits at once, or, while a section holds unsaved work (see
// unsaved_work.h), after the user has said so; returns only when the user
// stays, and the reader then reads its next key. Only prompts that a section
// guard can be open over ever see it return.
void QuitPath(FieldText field = FieldText::Untouched);
// The quit path without the question.
[[noreturn]] void QuitWithoutAsking();
[[noreturn]] void ErrorShutdown();

}  // namespace sss
