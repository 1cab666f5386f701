// The dispatch: the usual line and the usual value take their shortcuts, everything else the
// general steps (core/ValueRead.cpp, core/ValueWrite.cpp), which give the same for the usual ones.
#include "core/ValueText.h"

#include <bit>
#include <cstdint>
#include <optional>
#include <string>

#include "core/internal/BitCast.h"
#include "core/internal/ExtendedShortcuts.h"
#include "core/internal/ValueRead.h"
#include "core/internal/ValueWrite.h"

namespace liftconv {

double ParseLiftValue(std::string_view text, char decimalSymbol) {
  // A digit or a blank as the symbol is read by the general steps alone.
  const bool symbolApart = (decimalSymbol < '0' || decimalSymbol > '9') && decimalSymbol != ' ';
  if (symbolApart) {
    if (const std::optional<double> value = ParseOrdinaryLine(text, decimalSymbol)) return *value;
  }
  return ParseAnyLine(text, decimalSymbol);
}

void AppendLiftValue(std::string& out, double value) {
  const auto bits = BitCast<std::uint64_t>(value);
  // Where N does not fit in 64 bits it counts as beyond the usual range.
  const std::uint64_t n = SmallRoundedProduct(bits).value_or(FixedTextLimit);
  if (n < FixedTextLimit) {
    AppendFixed(out, (bits >> 63) != 0, n);
  } else {
    AppendAnyValue(out, value);
  }
}

std::string FormatLiftValue(double value) {
  std::string out;
  AppendLiftValue(out, value);
  return out;
}

}  // namespace liftconv
