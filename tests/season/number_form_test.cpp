/*
 * Compares the forms in which numbers are shown, read and rounded with exact expected results.
 * TextForm puts a blank or a minus in front, NumberForm adds a blank behind, the Format functions
 * fill pictures of a fixed width, and the rest turn text or fractions into numbers. The tests are
 * tables of cases over functions that keep no state between calls as far as the results show, so
 * their order does not matter.
 */
#include "season/number_form.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace sss {
namespace {

// Fixed form holds while the digits need at most seven places before or after the point. So
// -.000025 stays fixed, while -2.5E-07 would need eight decimals and 1E+07 eight digits before the
// point.
TEST(NumberForm, SinglesAsTheScreensShowThem) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0.5f, " .5"},
      {-0.25f, "-.25"},
      {3.5f, " 3.5"},
      {10, " 10"},
      {100.0f, " 100"},
      {-3, "-3"},
      {0, " 0"},
      {-0.0f, " 0"},
      {0.1f, " .1"},                                   // not .1000000015
      {322.2222f, " 322.2222"},                        // seven significant digits
      {static_cast<float>(6200.0 / 18), " 344.4445"},  // rounded to seven
      {2.0f / 3, " .6666667"},
      {1234567, " 1234567"},
      {9999999.4f, " 9999999"},
      {1e7f, " 1E+07"},
      {12345678, " 1.234568E+07"},
      {-2.5e-5f, "-.000025"},
      {-2.5e-7f, "-2.5E-07"},
      {0.01f, " .01"},
      {0.0001f, " .0001"},
      {1.0f / 30, " 3.333334E-02"},  // fixed would lose a digit; .03333333507 rounds up
      {3e38f, " 3E+38"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextForm(c.value), c.text) << c.value;
    EXPECT_EQ(NumberForm(c.value), std::string(c.text) + " ") << c.value;
  }
}

TEST(NumberForm, Integers) {
  EXPECT_EQ(NumberForm(std::int16_t{5}), " 5 ");
  EXPECT_EQ(NumberForm(std::int16_t{-32768}), "-32768 ");
  EXPECT_EQ(TextForm(std::int16_t{12}), " 12");
  EXPECT_EQ(TextForm(0), " 0");
  // The smallest int has no positive counterpart, so a form that negated it to get its digits
  // would overflow.
  EXPECT_EQ(TextForm(std::numeric_limits<int>::min()), "-2147483648");
  EXPECT_EQ(NumberForm(1234567890), " 1234567890 ");
}

TEST(NumberForm, NonFiniteValuesStayReadable) {
  EXPECT_EQ(TextForm(std::numeric_limits<float>::infinity()), " INF");
  EXPECT_EQ(TextForm(-std::numeric_limits<float>::infinity()), "-INF");
  EXPECT_EQ(TextForm(std::nanf("")), " NaN");
}

// The picture is five characters wide. A longer result is written in full behind a '%', and this
// is decided after rounding: 999.96 becomes 1000.0, six characters. The single nearest 33.35 lies
// slightly below it, yet 33.4 is expected, so rounding must start from the decimal digits and not
// from the exact binary value.
TEST(NumberForm, PercentPicture) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {100, "100.0"},       {66.6f, " 66.6"},  {66.66667f, " 66.7"}, {0, "  0.0"},
      {0.5f, "  0.5"},      {0.04f, "  0.0"},  {0.05f, "  0.1"},     {33.35f, " 33.4"},
      {99.96f, "100.0"},    {-5.5f, " -5.5"},  {-0.04f, "  0.0"},    {1000, "%1000.0"},
      {999.96f, "%1000.0"}, {-100, "%-100.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatPercent(c.value), c.text) << c.value;
}

// Twelve characters wide, with the sign directly before the '$'. The single 999999.9f is really
// 999999.875, and .90 instead of .88 is expected because only seven significant digits count.
TEST(NumberForm, SignedMoneyPicture) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {110, "    +$110.00"},        {-1234.5f, "  -$1,234.50"},
      {0, "      +$0.00"},          {0.5f, "      +$0.50"},
      {-0.004f, "      +$0.00"},  // rounds to nothing: no minus on zero
      {-0.005f, "      -$0.01"},  // half away from zero
      {4.5f, "      +$4.50"},       {49.5f, "     +$49.50"},
      {12.345f, "     +$12.35"},    {1000, "  +$1,000.00"},
      {-100000, "-$100,000.00"},    {999999.9f, "+$999,999.90"},  // the widest that fits
      {1000000, "%+$1,000,000.00"}, {-1234567, "%-$1,234,567.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatSignedMoney(c.value), c.text) << c.value;
}

// Eight characters wide in whole dollars; 99.5 rounds up to $100, and only a negative amount shows
// a sign.
TEST(NumberForm, MoneyPicture) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {1234, "  $1,234"},   {0, "      $0"},          {50, "     $50"},    {999, "    $999"},
      {1000, "  $1,000"},   {99.5f, "    $100"},      {12345, " $12,345"}, {100000, "$100,000"},
      {999999, "$999,999"}, {1000000, "%$1,000,000"}, {-50, "    -$50"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatMoney(c.value), c.text) << c.value;
}

// Blanks are skipped even between digits, so "1 2" is 12. Reading stops at the first character
// that cannot continue the number, so "1.2.3" gives 1.2, and text without a number gives 0. A
// value too large becomes the largest single, not infinity.
TEST(NumberForm, TextValueReadsLikeBasic) {
  const struct {
    const char* text;
    float value;
  } cases[] = {
      {"", 0},
      {".", 0},
      {"-", 0},
      {"abc", 0},
      {"3.5", 3.5f},
      {"3.50", 3.5f},
      {".5", 0.5f},
      {"-7.5", -7.5f},
      {"+3", 3},
      {" 05", 5},
      {" 1", 1},
      {"1 2", 12},
      {"12x3", 12},
      {"1.2.3", 1.2f},
      {"2E2", 200},
      {"2E", 2},
      {"1e99", std::numeric_limits<float>::max()},
      {"0.1", 0.1f},
  };
  for (const auto& c : cases) EXPECT_EQ(TextValue(c.text), c.value) << '"' << c.text << '"';
}

// A tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Values outside the 16-bit range
// stop at its ends, and NaN gives 0.
TEST(NumberForm, StoringIntoAnIntegerRoundsTiesToEven) {
  const struct {
    double value;
    int stored;
  } cases[] = {
      {2.5, 2},           {3.5, 4},       {-2.5, -2},        {-3.5, -4},       {2.4999, 2},
      {2.5001, 3},        {0.5, 0},       {1.5, 2},          {32767.4, 32767}, {40000, 32767},
      {-32768.4, -32768}, {-1e9, -32768}, {std::nan(""), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundToInt16(c.value), c.stored) << c.value;
}

TEST(NumberForm, BasicIntIsFloor) {
  EXPECT_EQ(BasicInt(2.9), 2);
  // A C++ cast to int would cut -2.1 to -2; the floor is -3.
  EXPECT_EQ(BasicInt(-2.1), -3);
  EXPECT_EQ(BasicInt(-3), -3);
}

}  // namespace
}  // namespace sss
