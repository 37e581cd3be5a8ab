#pragma once
// Figures and names set in the fixed columns of the text tables and rows.
#include <string>

namespace sss {

std::string Right(const std::string& text, std::size_t width);  // blanks before
std::string Left(const std::string& text, std::size_t width);   // blanks after
// One decimal, "-5.1"; with `sign` "+1.4" too. No sign on a figure that shows
// as nothing either way: "0.0".
std::string Fixed1(double value, bool sign = false);

}  // namespace sss
