/*
 * Pads text to a column width, leaving longer text uncut, and formats figures to one decimal.
 */
#include "forecast/text_columns.h"

#include <cstdio>

namespace sss {

std::string Right(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string Left(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

std::string Fixed1(double value, bool sign) {
  char text[32];
  std::snprintf(text, sizeof text, sign ? "%+.1f" : "%.1f", value);
  const std::string shown = text;
  // Tested after rounding, so -0.04, printed as "-0.0", also loses its sign.
  return shown == "+0.0" || shown == "-0.0" ? "0.0" : shown;
}

}  // namespace sss
