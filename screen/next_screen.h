#pragma once
namespace sss {

// Where a section hands control back to the shell. Statistics entry goes on
// to game selection through the shell, which knows both sections.
// SettledWeek: the main menu, saying why this week cannot be stored again.
enum class NextScreen { MainMenu, DataSectionMenu, GameSelectionAfterEntry, SettledWeek };

}  // namespace sss
