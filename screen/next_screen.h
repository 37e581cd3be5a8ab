#pragma once
namespace sss {

// Where a section hands control back to the shell.
enum class NextScreen { MainMenu, DataSectionMenu };

}  // namespace sss
