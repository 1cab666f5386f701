#pragma once
// The portable reference for the extended type and the value text: MPFR, correctly rounded, set
// to the extended format (64-bit precision, the extended exponent range, subnormals through
// mpfr_subnormalize, round to nearest with ties to even). It runs on every machine; the x87
// reference only where long double is that format.

#include <string>
#include <string_view>

#include "core/internal/Extended.h"

namespace liftconv::mpfr {

// Each operation of Extended.h, computed by MPFR.
Extended Multiply(Extended a, Extended b);
Extended Divide(Extended a, Extended b);
Extended Add(Extended a, Extended b);
Extended RoundToInteger(Extended a);
DoubleConversion ToDouble(Extended a);
// 10^j correctly rounded to extended.
Extended PowerOfTen(int j);

// Outcome of reading one line: a double, or the kind of failure.
enum class Outcome { Value, ConvertError, Overflow };
struct ParseResult {
  Outcome outcome = Outcome::Value;
  double value = 0;
};

// The line read through the defined steps, each rounded by MPFR.  "1.5" -> {Value, 1.5}
//   "1e4999" -> {ConvertError}   "1e400" -> {Overflow}
ParseResult ReferenceParse(std::string_view text, char decimalSymbol);

// The value written through the defined steps, every digit of N.  -0.0 -> "-0.0000000000"
std::string ReferenceFormat(double value);

}  // namespace liftconv::mpfr
