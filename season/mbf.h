#pragma once
// The four-byte real of the data files (Microsoft Binary Format).
#include <array>
#include <cstdint>
#include <stdexcept>

namespace sss {

using MbfBytes = std::array<std::uint8_t, 4>;
using MbfSingle = MbfBytes;  // the name the record layouts give it

struct MbfOverflow : std::range_error {
  using std::range_error::range_error;
};

float MbfToSingle(const MbfBytes& bytes);
float MbfToSingle(const std::uint8_t* bytes);
// Throws MbfOverflow for a magnitude of 2^127 or more (or not finite).
MbfBytes SingleToMbf(float value);

}  // namespace sss
