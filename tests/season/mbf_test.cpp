/*
 * Checks the conversion between IEEE singles and a four-byte format whose last byte is the
 * exponent. Fixed byte patterns come first, so that an error shared by both directions cannot hide
 * in the round trips; the edges follow, where small values become zero and large ones throw.
 */
#include "season/mbf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace sss {
namespace {

struct MbfCase {
  float value;
  MbfBytes bytes;
};

// The value is a fraction from 0.5 up to 1 times 2^(exponent byte - 128), and the sign replaces
// the fraction's top bit, which is always set. So -3.5 is 0.875 * 2^2: exponent 0x82, and 0xE0 is
// the sign 0x80 plus the remaining bits 0x60.
const MbfCase kKnownValues[] = {
    {1.0f, {0x00, 0x00, 0x00, 0x81}},  {-1.0f, {0x00, 0x00, 0x80, 0x81}},
    {0.1f, {0xCD, 0xCC, 0x4C, 0x7D}},  {920906.0f, {0xA0, 0xD4, 0x60, 0x94}},
    {0.0f, {0x00, 0x00, 0x00, 0x00}},  {0.5f, {0x00, 0x00, 0x00, 0x80}},
    {-3.5f, {0x00, 0x00, 0xE0, 0x82}},
};

TEST(MbfSingle, KnownValuesEncodeAndDecodeExactly) {
  for (const MbfCase& c : kKnownValues) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(SingleToMbf(c.value), c.bytes);
    EXPECT_EQ(MbfToSingle(c.bytes), c.value);
  }
}

TEST(MbfSingle, EveryExponentRoundTrips) {
  // One value per IEEE exponent that the format can hold, with a busy mantissa.
  for (int exponent = -126; exponent < 127; ++exponent) {
    for (float sign : {1.0f, -1.0f}) {
      const float value = sign * std::ldexp(1.6180339f, exponent);
      SCOPED_TRACE(value);
      EXPECT_EQ(MbfToSingle(SingleToMbf(value)), value);
    }
  }
}

TEST(MbfSingle, NegativeZeroAndDenormalsAreWrittenAsZero) {
  EXPECT_EQ(SingleToMbf(-0.0f), (MbfBytes{0, 0, 0, 0}));
  EXPECT_EQ(SingleToMbf(std::numeric_limits<float>::denorm_min()), (MbfBytes{0, 0, 0, 0}));
}

TEST(MbfSingle, ExponentBytesZeroToTwoReadAsZero) {
  for (std::uint8_t exponent : {0, 1, 2}) {
    EXPECT_EQ(MbfToSingle(MbfBytes{0xFF, 0xFF, 0xFF, exponent}), 0.0f);
  }
  // Exponent byte 3 is the smallest normal single.
  EXPECT_EQ(MbfToSingle(MbfBytes{0, 0, 0, 3}), std::numeric_limits<float>::min());
  // The largest exponent byte still decodes to a finite value.
  EXPECT_TRUE(std::isfinite(MbfToSingle(MbfBytes{0xFF, 0xFF, 0x7F, 0xFF})));
}

TEST(MbfSingle, ValuesFromTwoToThe127OnAreAnOverflow) {
  // 2^127 is 0.5 * 2^128 and would need exponent byte 256, so the single just below it is the last
  // that fits.
  const float largest = std::nextafter(std::ldexp(1.0f, 127), 0.0f);
  EXPECT_EQ(MbfToSingle(SingleToMbf(largest)), largest);
  for (float value :
       {std::ldexp(1.0f, 127), -std::ldexp(1.0f, 127), std::numeric_limits<float>::max(),
        std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(value);
    EXPECT_THROW(SingleToMbf(value), MbfOverflow);
  }
}

}  // namespace
}  // namespace sss
