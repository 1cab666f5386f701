// The dispatch: the usual line and the usual value take their shortcuts, everything else the
// general steps (core/ValueRead.cpp, core/ValueWrite.cpp), which give the same for the usual ones.
#include "core/ValueText.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "core/LineBreak.h"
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

namespace {

// The value's text written at `at` when it is a usual one (N below FixedTextLimit), with up to
// FixedRoom bytes from `at` written over: the end of the text. Null for any other value.
char* WriteUsualValue(char* at, double value) {
  const auto bits = BitCast<std::uint64_t>(value);
  // Where N does not fit in 64 bits it counts as beyond the usual range.
  const std::uint64_t n = SmallRoundedProduct(bits).value_or(FixedTextLimit);
  return n < FixedTextLimit ? WriteFixed(at, (bits >> 63) != 0, n) : nullptr;
}

}  // namespace

void AppendLiftValue(std::string& out, double value) {
  const std::size_t old = out.size();
  out.resize(old + FixedRoom);
  if (const char* end = WriteUsualValue(out.data() + old, value)) {
    out.resize(static_cast<std::size_t>(end - out.data()));
    return;
  }
  out.resize(old);
  AppendAnyValue(out, value);
}

void AppendLiftValueLines(std::string& out, std::span<const double> values) {
  // Room for a block of usual lines is made at once and each line is stored straight into it, so
  // that no line costs a call of the string's own (in WebAssembly, where the standard library is
  // not inlined, those calls were a tenth of a large file's time).
  constexpr std::size_t BlockLines = 256;
  constexpr std::size_t LineRoom = FixedRoom + LineBreak.size();
  std::size_t i = 0;
  while (i < values.size()) {
    const std::size_t end = i + std::min(BlockLines, values.size() - i);
    const std::size_t old = out.size();
    out.resize(old + (end - i) * LineRoom);
    char* at = out.data() + old;
    for (; i < end; ++i) {
      char* const textEnd = WriteUsualValue(at, values[i]);
      if (textEnd == nullptr) break;
      std::memcpy(textEnd, LineBreak.data(), LineBreak.size());
      at = textEnd + LineBreak.size();
    }
    out.resize(static_cast<std::size_t>(at - out.data()));
    // A value beyond the usual range ends the block: its longer text is written the general way.
    if (i < end) {
      AppendAnyValue(out, values[i++]);
      out += LineBreak;
    }
  }
}

std::string FormatLiftValue(double value) {
  std::string out;
  AppendLiftValue(out, value);
  return out;
}

}  // namespace liftconv
