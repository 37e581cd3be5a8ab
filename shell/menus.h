#pragma once
// The main menu, the data section menu and the dispatch to the sections.
namespace sss {

struct SeasonState;

// Runs the menus and the sections they lead to; leaves only through
// ProgramEnd (the quit path) or an exception from a section.
[[noreturn]] void RunMenus(SeasonState& season);

}  // namespace sss
