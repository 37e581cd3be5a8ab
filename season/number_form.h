#pragma once
// How numbers are written on the screens and in texts built from them.
#include <cstdint>
#include <optional>
#include <string>

namespace sss {

// Number form: sign position (blank or "-"), up to 7 significant digits, no 0
// before the point, no trailing zeros, then one blank: " 5 ", "-3.5 ", " .5 ".
std::string NumberForm(float value);
std::string NumberForm(std::int16_t value);
std::string NumberForm(int value);
// Text form: the same without the trailing blank: " 5", "-3.5".
std::string TextForm(float value);
std::string TextForm(std::int16_t value);
std::string TextForm(int value);

// Picture formats of the money and percentage lines.
std::string FormatPercent(float value);      // "###.#"
std::string FormatSignedMoney(float value);  // "+$$##,###.##"
std::string FormatMoney(float value);        // "$$##,###"

// The numeric value of a typed text (as the keypad entry hands it over):
// leading sign, digits, one point; anything without digits is 0.
float TextValue(const std::string& text);

// Storing a real into a 16-bit integer: nearest, ties to even.
std::int16_t RoundToInt16(double value);
// The whole number nearest the value (ties to even) when it lies within
// lowest..highest; none for NaN, the infinities and anything beyond. Every
// real read from a file goes through here before it becomes an integer: a
// damaged file can hold any bit pattern.
std::optional<std::int32_t> WholeWithin(double value, std::int32_t lowest, std::int32_t highest);
// INT: floor.
double BasicInt(double value);

// -x, without the negative zero that would print as "-0".
float Negated(float x);

}  // namespace sss
