#pragma once
// Doubles as short text for people and back, the same text with every standard library:
// std::to_chars and std::from_chars where the library has them for floating point, and a
// portable answer from the C library's exact printf and strtod where it does not (the
// WebAssembly toolchain's). Always with a point, whatever the locale. The tables' value text is
// core/ValueText.h, not this.

#include <string>
#include <string_view>

namespace liftconv {

// The shortest text that reads back as the same double, in fixed or exponent form, whichever is
// shorter (fixed on a tie), as std::to_chars(value) writes it.
//   0.1 -> "0.1"     36 -> "36"     1e21 -> "1e+21"     1e5 -> "1e+05"     -0.0 -> "-0"
std::string ShortestDoubleText(double value);

// The value rounded to `places` decimals (to nearest, ties to even on the exact binary value),
// as std::to_chars(value, fixed, places) writes it.
//   (2.345, 2) -> "2.35" (2.345 is above 2.345 in binary)     (-0.001, 2) -> "-0.00"
std::string FixedDoubleText(double value, int places);

// The value with at most `precision` significant digits, in fixed or exponent form and without
// trailing zeros, as std::to_chars(value, general, precision) and printf's "%.*g" write it.
//   (143.20000000000002, 12) -> "143.2"     (1e21, 12) -> "1e+21"     (0.0001, 12) -> "0.0001"
std::string GeneralDoubleText(double value, int precision);

// The double nearest to a decimal text as ShortestDoubleText or FixedDoubleText write it; 0 for
// a text that is not one.
//   "0.1" -> 0.1     "1e+21" -> 1e21
double ReadDoubleText(std::string_view text);

}  // namespace liftconv
