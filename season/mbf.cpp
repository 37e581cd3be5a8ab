/*
 * Converts between four stored bytes, lowest mantissa byte first and exponent last, and an IEEE
 * single by moving the sign bit and shifting the exponent by two, while the 23 mantissa bits pass
 * through unchanged.
 */
#include "season/mbf.h"

#include <bit>
#include <cstdio>
#include <string>

namespace sss {
namespace {

constexpr std::uint32_t kSignBit = 0x80000000u;
constexpr std::uint32_t kMantissaMask = 0x007FFFFFu;
// The binary exponent is biased by 129 in the file format, by 127 in IEEE.
constexpr int kExponentShift = 2;

}  // namespace

float MbfToSingle(const std::uint8_t* bytes) {
  const int exponent = bytes[3];
  // Exponents 0 to 2 would leave an IEEE exponent of zero or less, so they read as 0 whatever the
  // sign and mantissa hold.
  if (exponent <= kExponentShift) return 0.0f;
  const std::uint32_t sign = (bytes[2] & 0x80u) ? kSignBit : 0u;
  const std::uint32_t mantissa =
      (static_cast<std::uint32_t>(bytes[2] & 0x7Fu) << 16) | (bytes[1] << 8) | bytes[0];
  const std::uint32_t ieee =
      sign | (static_cast<std::uint32_t>(exponent - kExponentShift) << 23) | mantissa;
  return std::bit_cast<float>(ieee);
}

float MbfToSingle(const MbfBytes& bytes) { return MbfToSingle(bytes.data()); }

MbfBytes SingleToMbf(float value) {
  const std::uint32_t ieee = std::bit_cast<std::uint32_t>(value);
  const int exponent = static_cast<int>((ieee >> 23) & 0xFFu);
  if (exponent == 0) return {0, 0, 0, 0};  // zero and denormals
  // 253 is the largest IEEE exponent that still fits the byte; 255, which marks infinity and NaN,
  // is refused here too.
  if (exponent + kExponentShift > 255) {
    char shown[32];
    std::snprintf(shown, sizeof shown, "%g", value);
    throw MbfOverflow(std::string("the value ") + shown + " is too large to be stored");
  }
  const std::uint32_t mantissa = ieee & kMantissaMask;
  const std::uint8_t sign = (ieee & kSignBit) ? 0x80u : 0u;
  // For 1.0 the IEEE exponent is 127, giving the bytes 0, 0, 0, 129.
  return {static_cast<std::uint8_t>(mantissa & 0xFFu),
          static_cast<std::uint8_t>((mantissa >> 8) & 0xFFu),
          static_cast<std::uint8_t>(sign | ((mantissa >> 16) & 0x7Fu)),
          static_cast<std::uint8_t>(exponent + kExponentShift)};
}

}  // namespace sss
