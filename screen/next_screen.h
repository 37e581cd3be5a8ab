#pragma once
namespace sss {

// Where a section hands control back to the shell. Statistics entry goes on
// to game selection through the shell, which knows both sections.
enum class NextScreen { MainMenu, DataSectionMenu, GameSelectionAfterEntry };

}  // namespace sss
