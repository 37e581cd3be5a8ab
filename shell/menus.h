#pragma once
// The main menu, the data section menu and the dispatch to the sections.
namespace sss {

struct SeasonState;

// Runs the menus and the sections they lead to; leaves only through
// ProgramEnd (the quit path) or an exception from a section.
[[noreturn]] void RunMenus(SeasonState& season);

// The main menu's choices that the season allows (what the menu greys out
// and answers with the error sound).
struct MainMenuChoices {
  bool data_section = true;
  bool game_selection = true;
  bool run_stored_week = true;
  bool week_in_review = true;
};
MainMenuChoices AllowedChoices(int review_state, int current_week);

}  // namespace sss
