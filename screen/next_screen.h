#pragma once
namespace sss {

// Where a section hands control back to the shell.
// SettledWeek: the main menu, saying why this week cannot be stored again.
enum class NextScreen { MainMenu, DataSectionMenu, SettledWeek };

}  // namespace sss
