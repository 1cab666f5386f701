// An arbitrary line through ParseLiftValue and FormatLiftValue, held against the same steps done
// in the x87 unit's own 80-bit arithmetic: the same double bit for bit, the same failure kind, the
// same text. Both decimal symbols.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/Errors.h"
#include "core/ValueText.h"
#include "tests/core/X87Reference.h"

#if !LIFTCONV_HAVE_X87_REFERENCE
#error "The value text fuzz target needs long double in the x87 80-bit format"
#endif

namespace liftconv {
namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckLine(std::string_view line, char decimalSymbol) {
  const x87::ParseResult expected = x87::ReferenceParse(line, decimalSymbol);
  try {
    const double value = ParseLiftValue(line, decimalSymbol);
    Check(expected.outcome == x87::Outcome::Value);
    Check(std::bit_cast<std::uint64_t>(value) == std::bit_cast<std::uint64_t>(expected.value));
    Check(FormatLiftValue(value) == x87::ReferenceFormat(value));
  } catch (const EConvertError& e) {
    Check(expected.outcome == x87::Outcome::ConvertError);
    Check(e.Message() == "'" + std::string(line) + "' is not a valid floating point value");
  } catch (const EOverflow& e) {
    Check(expected.outcome == x87::Outcome::Overflow);
    Check(e.Message() == "Floating point overflow");
  }
}

}  // namespace
}  // namespace liftconv

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the decimal symbol ("," or ".") of the line that follows it.
  const char decimalSymbol = data[0] == ',' ? ',' : '.';
  const std::string_view line(reinterpret_cast<const char*>(data) + 1, size - 1);
  liftconv::CheckLine(line, decimalSymbol);

  // The line's first eight bytes, taken as a double, go straight through the writer too: the
  // parser alone reaches few of the doubles far from the usual range.
  if (line.size() >= sizeof(double)) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, line.data(), sizeof bits);
    const double value = std::bit_cast<double>(bits);
    if (std::isfinite(value)) {
      liftconv::Check(liftconv::FormatLiftValue(value) == liftconv::x87::ReferenceFormat(value));
    }
  }
  return 0;
}
