#include "curve/FigureNumbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "core/DoubleText.h"
#include "core/ValueText.h"

namespace liftconv {
namespace {

// A decimal of any length: digits × 10^exponent, the digits most significant first.
struct Decimal {
  bool negative = false;
  std::string digits = "0";
  // The digits hold no point: "12.5" is "125" with exponent -1, and the sign is kept apart.
  int exponent = 0;
};

// "-12.5", "1.5e-07", "1e+21", "9.2500000000": the shortest texts and the table texts.
Decimal ParseDecimal(std::string_view text) {
  Decimal d;
  d.negative = !text.empty() && text.front() == '-';
  if (d.negative) text.remove_prefix(1);
  const std::size_t e = text.find_first_of("eE");
  if (e != std::string_view::npos) {
    int power = 0;
    std::string_view exponent = text.substr(e + 1);
    // from_chars takes no leading plus sign: with it left in, "1e+21" would keep the power 0.
    if (!exponent.empty() && exponent.front() == '+') exponent.remove_prefix(1);
    std::from_chars(exponent.data(), exponent.data() + exponent.size(), power);
    d.exponent = power;
    text = text.substr(0, e);
  }
  d.digits.clear();
  for (const char c : text) {
    if (c == '.') {
      // Each decimal lowers the exponent by one. The e part is already cut off, so it is not
      // counted: "1.5e-07" gives "15" with exponent -7 - 1 = -8.
      d.exponent -= static_cast<int>(text.size() - text.find('.') - 1);
    } else {
      d.digits += c;
    }
  }
  return d;
}

// a - b for digit strings of the same length with a >= b.
std::string Minus(const std::string& a, const std::string& b) {
  std::string result = a;
  int borrow = 0;
  for (std::size_t i = a.size(); i-- > 0;) {
    int value = (a[i] - '0') - (b[i] - '0') - borrow;
    borrow = value < 0 ? 1 : 0;
    if (value < 0) value += 10;
    result[i] = static_cast<char>('0' + value);
  }
  return result;
}

// The nearest double (read correctly rounded however long the digits are).
double ToDouble(const Decimal& d) {
  return ReadDoubleText((d.negative ? "-" : "") + d.digits + "e" + std::to_string(d.exponent));
}

}  // namespace

double FigureDegrees(double value) {
  if (!std::isfinite(value)) return value;
  return ReadDoubleText(GeneralDoubleText(value, 12)) + 0.0;
}

double TableDifference(double a, double b) {
  Decimal x = ParseDecimal(FormatLiftValue(a));
  Decimal y = ParseDecimal(FormatLiftValue(b));
  // Line the points up (zeros after the one with fewer decimals), then the digits on the left.
  while (x.exponent > y.exponent) x.digits += '0', --x.exponent;
  while (y.exponent > x.exponent) y.digits += '0', --y.exponent;
  const std::size_t width = std::max(x.digits.size(), y.digits.size());
  x.digits.insert(0, width - x.digits.size(), '0');
  y.digits.insert(0, width - y.digits.size(), '0');
  y.negative = !y.negative;  // x + (-y)
  Decimal sum;
  sum.exponent = x.exponent;
  if (x.negative == y.negative) {
    std::string digits(width + 1, '0');
    unsigned carry = 0;
    for (std::size_t i = width; i-- > 0;) {
      const unsigned value = static_cast<unsigned>(x.digits[i] - '0') +
                             static_cast<unsigned>(y.digits[i] - '0') + carry;
      digits[i + 1] = static_cast<char>('0' + value % 10);
      carry = value / 10;
    }
    digits[0] = static_cast<char>('0' + carry);
    sum.digits = digits;
    sum.negative = x.negative;
  } else if (x.digits >= y.digits) {
    // At equal widths, comparing the strings compares the numbers, so Minus gets the larger one
    // first and the result takes its sign. 8.546 and 9.0 go to the other branch: 90000000000 -
    // 85460000000 with the flipped sign of y, so -0.454.
    sum.digits = Minus(x.digits, y.digits);
    sum.negative = x.negative;
  } else {
    sum.digits = Minus(y.digits, x.digits);
    sum.negative = y.negative;
  }
  return ToDouble(sum);
}

}  // namespace liftconv
