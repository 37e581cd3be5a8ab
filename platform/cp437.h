#pragma once
// Code page 437, the character set of the text page, and its Unicode
// look-alikes (the control range 0x00-0x1F and 0x7F show as the glyphs the
// PC's character generator drew for them).
#include <cstdint>

namespace sss {

// The UTF-8 look-alike of a code-page-437 byte (0x00 shows as a blank).
const char* Cp437ToUtf8(std::uint8_t byte);
char32_t Cp437ToCodePoint(std::uint8_t byte);
// The code-page-437 byte that looks like the code point, or -1 when none
// does. Code points below 0x80 are the ASCII bytes themselves.
int Utf8ToCp437(char32_t code_point);
// A plain ASCII stand-in, for terminals that cannot show Unicode.
char Cp437ToAscii(std::uint8_t byte);

}  // namespace sss
