/*
 * Recomputes extended arithmetic and value text with MPFR, to give results that can be compared
 * bit for bit. Operands are loaded by Set before the exponent range is narrowed; one MPFR
 * operation then rounds inside a Range, and Get takes an extended result apart again.
 * ReferenceParse and ReferenceFormat chain these functions, so their results carry the rounding of
 * every 64-bit step and not one exact rounding at the end.
 */
#include "tests/core/MpfrReference.h"

#include <gmp.h>
#include <mpfr.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace liftconv::mpfr {
namespace {

constexpr mpfr_prec_t ExtendedPrecision = 64;
constexpr mpfr_prec_t DoublePrecision = 53;
// In MPFR's terms (a value is 0.1b... * 2^e): the smallest extended subnormal is 2^-16445, the
// largest finite value lies below 2^16384; for doubles 2^-1074 and 2^1024.
constexpr mpfr_exp_t ExtendedMinExponent = -16444;
constexpr mpfr_exp_t ExtendedMaxExponent = 16384;
constexpr mpfr_exp_t DoubleMinExponent = -1073;
constexpr mpfr_exp_t DoubleMaxExponent = 1024;

// Owns one MPFR number, which is NaN until something is stored in it. Copying is barred because
// two owners would clear the same memory.
class Big {
 public:
  explicit Big(mpfr_prec_t precision = ExtendedPrecision) { mpfr_init2(value_, precision); }
  ~Big() { mpfr_clear(value_); }
  Big(const Big&) = delete;
  Big& operator=(const Big&) = delete;
  mpfr_ptr get() { return value_; }

 private:
  mpfr_t value_;
};

// The exponent range of one format while an operation rounds into it.
class Range {
 public:
  // MPFR keeps these limits outside its numbers, so they affect whatever MPFR work runs until the
  // destructor restores the old ones.
  Range(mpfr_exp_t min, mpfr_exp_t max) : oldMin_(mpfr_get_emin()), oldMax_(mpfr_get_emax()) {
    mpfr_set_emin(min);
    mpfr_set_emax(max);
  }
  ~Range() {
    mpfr_set_emin(oldMin_);
    mpfr_set_emax(oldMax_);
  }
  Range(const Range&) = delete;
  Range& operator=(const Range&) = delete;

 private:
  mpfr_exp_t oldMin_;
  mpfr_exp_t oldMax_;
};

void Set(mpfr_ptr r, Extended x) {
  if (x.IsInfinite()) {
    mpfr_set_inf(r, x.IsNegative() ? -1 : 1);
    return;
  }
  const std::uint64_t s = x.Significand();
  // unsigned long can be 32 bits wide, so the significand goes in as two halves. With 64 bits of
  // precision in r nothing is rounded.
  mpfr_set_ui(r, static_cast<unsigned long>(s >> 32), MPFR_RNDN);
  mpfr_mul_2ui(r, r, 32, MPFR_RNDN);
  mpfr_add_ui(r, r, static_cast<unsigned long>(s & 0xFFFFFFFFu), MPFR_RNDN);
  // Exponent field 0 scales like field 1. For the value 1 the significand is 2^63 and the field
  // equals the bias, giving 2^63 * 2^-63.
  const int biased = x.BiasedExponent() == 0 ? 1 : x.BiasedExponent();
  mpfr_mul_2si(r, r, biased - Extended::ExponentBias - 63, MPFR_RNDN);
  if (x.IsNegative()) mpfr_neg(r, r, MPFR_RNDN);
}

// An extended value held exactly in r (as the rounding below leaves it).
Extended Get(mpfr_ptr r) {
  const bool negative = mpfr_signbit(r) != 0;
  if (mpfr_inf_p(r)) return Extended::Infinity(negative);
  if (mpfr_zero_p(r)) return Extended::FromParts(negative, 0, 0);
  const long top = mpfr_get_exp(r) - 1;  // the weight of the leading bit
  const long biased = top + Extended::ExponentBias;
  // The weight of the lowest significand bit follows the leading bit for normal values and stays
  // at 2^-16445 for subnormals, so dividing r by it leaves an integer below 2^64.
  const long lsb = biased >= 1 ? top - 63 : 1 - Extended::ExponentBias - 63;
  Big t;
  mpfr_mul_2si(t.get(), r, -lsb, MPFR_RNDN);
  mpfr_abs(t.get(), t.get(), MPFR_RNDN);
  Big high;
  // The quotient keeps a fraction, which MPFR_RNDZ drops to give the upper 32 bits; subtracting
  // those leaves the lower 32.
  mpfr_div_2ui(high.get(), t.get(), 32, MPFR_RNDN);
  const unsigned long highWord = mpfr_get_ui(high.get(), MPFR_RNDZ);
  Big scaledHigh;
  mpfr_set_ui(scaledHigh.get(), highWord, MPFR_RNDN);
  mpfr_mul_2ui(scaledHigh.get(), scaledHigh.get(), 32, MPFR_RNDN);
  mpfr_sub(t.get(), t.get(), scaledHigh.get(), MPFR_RNDN);
  const unsigned long lowWord = mpfr_get_ui(t.get(), MPFR_RNDZ);
  const std::uint64_t significand = (std::uint64_t{highWord} << 32) | std::uint64_t{lowWord};
  return Extended::FromParts(negative, static_cast<std::uint16_t>(biased >= 1 ? biased : 0),
                             significand);
}

// r = op(...) rounded to extended: 64 bits, the extended range, subnormals, ties to even.
template <typename Operation>
Extended RoundedToExtended(Operation operation) {
  Big r;
  {
    const Range range(ExtendedMinExponent, ExtendedMaxExponent);
    int inexact = operation(r.get());
    // inexact tells which way the first rounding went, and mpfr_subnormalize needs it to shorten a
    // subnormal without rounding twice. It also reads the lower limit, so it must run before the
    // range is restored.
    inexact = mpfr_check_range(r.get(), inexact, MPFR_RNDN);
    mpfr_subnormalize(r.get(), inexact, MPFR_RNDN);
  }
  return Get(r.get());
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

Extended Multiply(Extended a, Extended b) {
  Big x, y;
  Set(x.get(), a);
  Set(y.get(), b);
  return RoundedToExtended([&](mpfr_ptr r) { return mpfr_mul(r, x.get(), y.get(), MPFR_RNDN); });
}

Extended Divide(Extended a, Extended b) {
  Big x, y;
  Set(x.get(), a);
  Set(y.get(), b);
  return RoundedToExtended([&](mpfr_ptr r) { return mpfr_div(r, x.get(), y.get(), MPFR_RNDN); });
}

Extended Add(Extended a, Extended b) {
  Big x, y;
  Set(x.get(), a);
  Set(y.get(), b);
  return RoundedToExtended([&](mpfr_ptr r) { return mpfr_add(r, x.get(), y.get(), MPFR_RNDN); });
}

Extended RoundToInteger(Extended a) {
  Big x;
  Set(x.get(), a);
  // Ties go to the even integer: 2.5 gives 2 and 3.5 gives 4.
  return RoundedToExtended([&](mpfr_ptr r) { return mpfr_rint(r, x.get(), MPFR_RNDN); });
}

DoubleConversion ToDouble(Extended a) {
  Big x;
  Set(x.get(), a);
  Big r(DoublePrecision);
  {
    const Range range(DoubleMinExponent, DoubleMaxExponent);
    int inexact = mpfr_set(r.get(), x.get(), MPFR_RNDN);
    inexact = mpfr_check_range(r.get(), inexact, MPFR_RNDN);
    mpfr_subnormalize(r.get(), inexact, MPFR_RNDN);
  }
  const double value = mpfr_get_d(r.get(), MPFR_RNDN);  // exact: r is a double now
  return {value, std::isinf(value)};
}

Extended PowerOfTen(int j) {
  // Exact up to 10^27, since 5^27 still fits in 64 bits; larger powers are rounded.
  return RoundedToExtended(
      [&](mpfr_ptr r) { return mpfr_ui_pow_ui(r, 10, static_cast<unsigned long>(j), MPFR_RNDN); });
}

ParseResult ReferenceParse(std::string_view text, char decimalSymbol) {
  const ParseResult invalid{Outcome::ConvertError, 0};
  const Extended ten = Extended::FromUInt64(10);
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  Extended a;
  bool mantissa = false;
  long fractionDigits = 0;
  auto takeDigit = [&] {
    a = mpfr::Add(mpfr::Multiply(a, ten),
                  Extended::FromUInt64(static_cast<std::uint64_t>(text[i++] - '0')));
  };
  while (i < n && IsDigit(text[i])) {
    takeDigit();
    mantissa = true;
  }
  if (i < n && text[i] == decimalSymbol) {
    ++i;
    mantissa = true;
    while (i < n && IsDigit(text[i])) {
      takeDigit();
      ++fractionDigits;
    }
  }
  if (!mantissa) return invalid;
  long exponent = 0;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    // Reading stops once the exponent reaches 500, so it can be 4999 at most; in 1e5000 the last 0
    // is left over and makes the line invalid. Without digits it stays 0, so 1e reads as 1.
    while (i < n && IsDigit(text[i]) && exponent < 500)
      exponent = exponent * 10 + (text[i++] - '0');
    if (negativeExponent) exponent = -exponent;
  }
  while (i < n && text[i] == ' ') ++i;
  if (i != n) return invalid;

  // Leaving the range while reading the digits counts even when the scaling then gives zero.
  bool outOfRange = a.IsInfinite();
  const long k = exponent - fractionDigits;
  if (k <= -5120) {
    a = Extended();
  } else if (k != 0) {
    const int m = static_cast<int>(k < 0 ? -k : k);
    // For k = -1000 the steps are 8, 480 and 512, which add up to 1000. Each one rounds, so their
    // order and split are part of the result.
    const int steps[3] = {m % 32, 32 * ((m / 32) % 16), 512 * (m / 512)};
    for (int s = 0; s < 3; ++s) {
      if (s > 0 && steps[s] == 0) continue;
      a = k > 0 ? mpfr::Multiply(a, mpfr::PowerOfTen(steps[s]))
                : mpfr::Divide(a, mpfr::PowerOfTen(steps[s]));
    }
  }
  if (negative) a = a.Negated();
  outOfRange = outOfRange || a.IsInfinite();
  // Leaving the extended range is a convert error, as with 1e4999, while a value too large only
  // for a double, such as 1e400, is an overflow.
  if (outOfRange) return invalid;
  const DoubleConversion result = mpfr::ToDouble(a);
  if (result.overflow) return {Outcome::Overflow, 0};
  return {Outcome::Value, result.value};
}

std::string ReferenceFormat(double value) {
  std::string out;
  if (std::signbit(value)) out += '-';
  const Extended p = mpfr::Multiply(Extended::FromDouble(std::fabs(value)), mpfr::PowerOfTen(10));
  Big whole;
  Set(whole.get(), mpfr::RoundToInteger(p));
  mpz_t z;
  mpz_init(z);
  mpfr_get_z(z, whole.get(), MPFR_RNDN);
  std::string text(mpz_sizeinbase(z, 10) + 2, '\0');
  mpz_get_str(text.data(), 10, z);
  mpz_clear(z);
  text.resize(std::strlen(text.c_str()));
  // Eleven digits leave at least one before the point: 0.25 becomes 2500000000, is padded to
  // 02500000000 and comes out as 0.2500000000.
  const std::string padded = text.size() < 11 ? std::string(11 - text.size(), '0') + text : text;
  out.append(padded, 0, padded.size() - 10);
  out += '.';
  out.append(padded, padded.size() - 10, 10);
  return out;
}

}  // namespace liftconv::mpfr
