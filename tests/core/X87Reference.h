#pragma once
// The independent reference for the value text: the same defined steps carried out in the x87
// unit's own 80-bit long double. Only where long double is that format (x86 with GCC or Clang);
// elsewhere LIFTCONV_HAVE_X87_REFERENCE is 0 and the checked-in vectors stand in for it.

#include <cfloat>
#include <string>
#include <string_view>

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
#define LIFTCONV_HAVE_X87_REFERENCE 1
#else
#define LIFTCONV_HAVE_X87_REFERENCE 0
#endif

namespace liftconv::testing {
// Why the x87 tests skip elsewhere.
inline constexpr const char* NoX87Reason =
    "no x87 unit here: long double is not the 80-bit extended format, so the hardware reference "
    "is missing (MPFR checks the same steps on every machine)";
}  // namespace liftconv::testing

#if LIFTCONV_HAVE_X87_REFERENCE
namespace liftconv::x87 {

// Outcome of reading one line: a double, or the kind of failure.
enum class Outcome { Value, ConvertError, Overflow };
struct ParseResult {
  Outcome outcome = Outcome::Value;
  double value = 0;
};

// The line read through the defined steps in long double.  "1.5" -> {Value, 1.5}
//   "1e4999" -> {ConvertError}   "1e400" -> {Overflow}
ParseResult ReferenceParse(std::string_view text, char decimalSymbol);

// The value written through the defined steps in long double, every digit of N.
//   1.5 -> "1.5000000000"   -0.0 -> "-0.0000000000"
std::string ReferenceFormat(double value);

}  // namespace liftconv::x87
#endif
