#include "season/number_form.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace sss {
namespace {

// A decimal magnitude: value = 0.digits x 10^point. No leading zeros; no
// digits at all means zero.
struct Decimal {
  std::string digits;
  int point = 0;
};

// The digits of a double as written out by the C library: exact far beyond
// what any rounding below looks at.
Decimal ExactDecimal(double magnitude) {
  Decimal d;
  if (magnitude == 0) return d;
  char text[160];
  std::snprintf(text, sizeof text, "%.120e", magnitude);
  const std::string s = text;
  const std::size_t e = s.find('e');
  d.digits = s.substr(0, 1) + s.substr(2, e - 2);
  d.point = std::atoi(s.c_str() + e + 1) + 1;
  return d;
}

void DropTrailingZeros(Decimal& d) {
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.point = 0;
}

// Keeps the first `keep` digits, rounding half away from zero.
Decimal RoundToDigits(Decimal d, int keep) {
  if (d.digits.empty() || static_cast<int>(d.digits.size()) <= keep) return d;
  if (keep < 0) return Decimal{};  // below half a unit of the last place kept
  const bool up = d.digits[keep] >= '5';
  d.digits.resize(keep);
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i >= 0) {
      ++d.digits[i];
    } else {
      d.digits.insert(d.digits.begin(), '1');
      ++d.point;
    }
  }
  DropTrailingZeros(d);
  return d;
}

// A single is shown to seven significant digits; every picture starts from
// those same digits so that a figure reads alike in all its forms.
Decimal SingleDigits(float value) {
  return RoundToDigits(ExactDecimal(std::fabs(double{value})), 7);
}

std::string Zeros(int count) { return std::string(count > 0 ? count : 0, '0'); }

// Fixed notation while it needs no more than seven digit places (so that
// nothing is lost against the E form); E notation beyond: 1E+07, 2.5E-07.
std::string PlainDigits(const Decimal& d) {
  const int n = static_cast<int>(d.digits.size());
  if (n == 0) return "0";
  if (d.point > 0 && d.point <= 7) {
    if (n <= d.point) return d.digits + Zeros(d.point - n);
    return d.digits.substr(0, d.point) + "." + d.digits.substr(d.point);
  }
  if (d.point <= 0 && n - d.point <= 7) return "." + Zeros(-d.point) + d.digits;
  const int exponent = d.point - 1;
  char tail[16];
  std::snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return d.digits.substr(0, 1) + (n > 1 ? "." + d.digits.substr(1) : "") + tail;
}

std::string SignPosition(bool negative) { return negative ? "-" : " "; }

// The whole part with a comma before each group of three digits.
std::string GroupThousands(const std::string& whole) {
  std::string grouped;
  const int n = static_cast<int>(whole.size());
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) grouped += ',';
    grouped += whole[i];
  }
  return grouped;
}

struct Picture {
  int width;       // characters of the field
  int decimals;    // digits after the point
  bool plus_sign;  // leading "+": always a sign, "+" or "-"
  bool dollar;     // floating "$" just before the first digit
  bool commas;     // thousands grouping
};

// A number laid out by a BASIC PRINT USING picture: right-aligned in the
// field, a digit always before the point, rounded half away from zero. A
// number too wide for the field is shown whole after a "%", as BASIC does.
std::string Using(float value, const Picture& picture) {
  if (std::isnan(value) || std::isinf(value)) return "%" + TextForm(value);
  const Decimal shown = SingleDigits(value);
  const Decimal rounded = RoundToDigits(shown, shown.point + picture.decimals);
  const bool negative = value < 0 && !rounded.digits.empty();
  const int n = static_cast<int>(rounded.digits.size());
  const int whole_count = rounded.point > 0 ? rounded.point : 0;
  std::string whole = rounded.digits.substr(0, std::min(n, whole_count)) + Zeros(whole_count - n);
  if (whole.empty()) whole = "0";
  std::string fraction;
  for (int i = 0; i < picture.decimals; ++i) {
    const int at = rounded.point + i;  // index into digits of the i-th decimal
    fraction += at >= 0 && at < n ? rounded.digits[at] : '0';
  }
  std::string body;
  if (picture.plus_sign)
    body += negative ? '-' : '+';
  else if (negative)
    body += '-';
  if (picture.dollar) body += '$';
  body += picture.commas ? GroupThousands(whole) : whole;
  if (picture.decimals > 0) body += "." + fraction;
  if (static_cast<int>(body.size()) > picture.width) return "%" + body;
  return std::string(picture.width - body.size(), ' ') + body;
}

}  // namespace

std::string TextForm(float value) {
  if (std::isnan(value)) return " NaN";
  if (std::isinf(value)) return SignPosition(value < 0) + "INF";
  const Decimal d = SingleDigits(value);
  return SignPosition(value < 0 && !d.digits.empty()) + PlainDigits(d);
}

std::string TextForm(int value) {
  return SignPosition(value < 0) + std::to_string(std::abs(static_cast<long long>(value)));
}
std::string TextForm(std::int16_t value) { return TextForm(static_cast<int>(value)); }

std::string NumberForm(float value) { return TextForm(value) + " "; }
std::string NumberForm(std::int16_t value) { return TextForm(value) + " "; }
std::string NumberForm(int value) { return TextForm(value) + " "; }

std::string FormatPercent(float value) { return Using(value, {5, 1, false, false, false}); }
std::string FormatSignedMoney(float value) { return Using(value, {12, 2, true, true, true}); }
std::string FormatMoney(float value) { return Using(value, {8, 0, false, true, true}); }

float TextValue(const std::string& text) {
  // Like BASIC's VAL: blanks anywhere are ignored and reading stops at the
  // first character that cannot continue the number.
  std::string s;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n') s += c;
  std::string number;
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) number += s[i++];
  bool digits = false;
  bool point = false;
  for (; i < s.size(); ++i) {
    if (s[i] >= '0' && s[i] <= '9') {
      digits = true;
    } else if (s[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
    number += s[i];
  }
  if (!digits) return 0;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    std::string exponent = "e";
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent += s[j++];
    const std::size_t first_digit = j;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') exponent += s[j++];
    if (j > first_digit) number += exponent;
  }
  const double value = std::strtod(number.c_str(), nullptr);
  // A typed figure beyond the range of a single keeps the largest one.
  if (value > FLT_MAX) return FLT_MAX;
  if (value < -FLT_MAX) return -FLT_MAX;
  return static_cast<float>(value);
}

std::int16_t RoundToInt16(double value) {
  if (std::isnan(value)) return 0;
  const double nearest = std::nearbyint(value);  // default rounding: ties to even
  if (nearest <= std::numeric_limits<std::int16_t>::min())
    return std::numeric_limits<std::int16_t>::min();
  if (nearest >= std::numeric_limits<std::int16_t>::max())
    return std::numeric_limits<std::int16_t>::max();
  return static_cast<std::int16_t>(nearest);
}

std::optional<std::int32_t> WholeWithin(double value, std::int32_t lowest, std::int32_t highest) {
  const double nearest = std::nearbyint(value);
  // The comparisons are false for NaN as well.
  if (!(nearest >= lowest && nearest <= highest)) return std::nullopt;
  return static_cast<std::int32_t>(nearest);
}

double BasicInt(double value) { return std::floor(value); }

float Negated(float x) { return x == 0 ? 0.0f : -x; }

}  // namespace sss
