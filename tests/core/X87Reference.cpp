/*
 * Reads and writes one decimal value in 80-bit arithmetic, giving results that can be compared bit
 * for bit. Reading gathers the digits into one long double, scales it by at most three table
 * powers of ten, then narrows it to double, so rounding happens in several places. Writing scales
 * by 10^10, rounds to a whole number and places the point in its digits. The two directions share
 * no state.
 */
#include "tests/core/X87Reference.h"

#if LIFTCONV_HAVE_X87_REFERENCE
#include <cmath>
#include <cstdio>

namespace liftconv::x87 {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The compiler's own literals: GCC and Clang round decimal long double literals correctly.
long double PowerOfTen(int j) {
  static const long double small[32] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,
                                        1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L,
                                        1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L, 1e22L, 1e23L,
                                        1e24L, 1e25L, 1e26L, 1e27L, 1e28L, 1e29L, 1e30L, 1e31L};
  static const long double mid[16] = {1e0L,   1e32L,  1e64L,  1e96L,  1e128L, 1e160L,
                                      1e192L, 1e224L, 1e256L, 1e288L, 1e320L, 1e352L,
                                      1e384L, 1e416L, 1e448L, 1e480L};
  static const long double big[10] = {1e0L,    1e512L,  1e1024L, 1e1536L, 1e2048L,
                                      1e2560L, 1e3072L, 1e3584L, 1e4096L, 1e4608L};
  // j must be below 32, a multiple of 32 below 512, or a multiple of 512 up to 4608; anything
  // between would silently get a smaller power.
  if (j < 32) return small[j];
  if (j < 512) return mid[j / 32];
  return big[j / 512];
}

}  // namespace

ParseResult ReferenceParse(std::string_view text, char decimalSymbol) {
  const ParseResult invalid{Outcome::ConvertError, 0};
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long double a = 0;
  bool mantissa = false;
  long fractionDigits = 0;
  while (i < n && IsDigit(text[i])) {
    a = a * 10 + (text[i++] - '0');
    mantissa = true;
  }
  if (i < n && text[i] == decimalSymbol) {
    ++i;
    // The symbol alone counts as a mantissa, so "." reads as zero while "e5" is refused.
    mantissa = true;
    while (i < n && IsDigit(text[i])) {
      a = a * 10 + (text[i++] - '0');
      ++fractionDigits;
    }
  }
  if (!mantissa) return invalid;
  long exponent = 0;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    // Stopping at 500 caps the exponent at 4999: "1e5000" leaves its last 0 unread and fails the
    // end check below.
    while (i < n && IsDigit(text[i]) && exponent < 500)
      exponent = exponent * 10 + (text[i++] - '0');
    if (negativeExponent) exponent = -exponent;
  }
  while (i < n && text[i] == ' ') ++i;
  if (i != n) return invalid;

  // Leaving the range while reading the digits counts even when the scaling then gives zero.
  bool outOfRange = std::isinf(a);
  const long k = exponent - fractionDigits;
  // From 5120 on, m / 512 would be 10, past the end of the big table.
  if (k <= -5120) {
    a = 0;
  } else if (k != 0) {
    const int m = static_cast<int>(k < 0 ? -k : k);
    // 1000 splits into 8, 480 and 512. The order matters, as each step rounds.
    const int steps[3] = {m % 32, 32 * ((m / 32) % 16), 512 * (m / 512)};
    for (int s = 0; s < 3; ++s) {
      if (s > 0 && steps[s] == 0) continue;
      a = k > 0 ? a * PowerOfTen(steps[s]) : a / PowerOfTen(steps[s]);
    }
  }
  // Negating after scaling keeps the sign on zero, so "-1e-400" gives -0.0.
  if (negative) a = -a;
  outOfRange = outOfRange || std::isinf(a);
  if (outOfRange) return invalid;
  // 1e400 is finite in extended but infinite here, hence Overflow rather than ConvertError.
  const double result = static_cast<double>(a);
  if (std::isinf(result)) return {Outcome::Overflow, 0};
  return {Outcome::Value, result};
}

std::string ReferenceFormat(double value) {
  std::string out;
  if (std::signbit(value)) out += '-';
  const long double p = std::fabs(static_cast<long double>(value)) * 1e10L;
  const long double whole = std::nearbyint(p);
  // The largest double times 10^10 has 319 digits, so 400 leaves room.
  char digits[400];
  const int length = std::snprintf(digits, sizeof digits, "%.0Lf", whole);
  const std::string text(digits, static_cast<std::size_t>(length));
  // Eleven digits guarantee one before the point: 6e-11 rounds to "1", padded to "00000000001",
  // written "0.0000000001".
  const std::string padded = text.size() < 11 ? std::string(11 - text.size(), '0') + text : text;
  out.append(padded, 0, padded.size() - 10);
  out += '.';
  out.append(padded, padded.size() - 10, 10);
  return out;
}

}  // namespace liftconv::x87
#endif
