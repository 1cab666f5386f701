// Writing a value by the defined steps, for any double (see core/internal/ValueWrite.h).
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/internal/Extended.h"
#include "core/internal/PowersOfTen.h"
#include "core/internal/UInt128.h"
#include "core/internal/ValueWrite.h"

namespace liftconv {
namespace {

// Writes value as exactly `count` digits (count even) ending just before end.
void WriteDigits(char* end, std::uint64_t value, int count) {
  for (int i = 0; i < count; i += 2) {
    const auto pair = static_cast<std::size_t>(value % 100) * 2;
    value /= 100;
    end -= 2;
    end[0] = DigitPairs[pair];
    end[1] = DigitPairs[pair + 1];
  }
}

// The decimal digits of the integer significand * 2^shift ("0" for zero).
std::string IntegerDigits(std::uint64_t significand, int shift) {
  if (shift <= 0) return std::to_string(shift <= -64 ? 0 : significand >> -shift);
  constexpr std::uint64_t ChunkDivisor = 10'000'000'000'000'000'000ull;  // 10^19
  constexpr int ChunkDigits = 19;
  // Least significant word first.
  std::vector<std::uint64_t> words(static_cast<std::size_t>(shift / 64 + 2), 0);
  const auto wordShift = static_cast<std::size_t>(shift / 64);
  const int bitShift = shift % 64;
  words[wordShift] = significand << bitShift;
  if (bitShift != 0) words[wordShift + 1] = significand >> (64 - bitShift);
  while (!words.empty() && words.back() == 0) words.pop_back();

  std::vector<std::uint64_t> chunks;  // 19 digits each, least significant first
  while (!words.empty()) {
    std::uint64_t remainder = 0;
    for (std::size_t i = words.size(); i-- > 0;) {
      const QuotientRemainder qr = DivideWide({remainder, words[i]}, ChunkDivisor);
      words[i] = qr.quotient;
      remainder = qr.remainder;
    }
    chunks.push_back(remainder);
    while (!words.empty() && words.back() == 0) words.pop_back();
  }
  std::string digits = std::to_string(chunks.back());
  for (std::size_t i = chunks.size() - 1; i-- > 0;) {
    char buffer[ChunkDigits + 1];  // WriteDigits fills pairs: 20 digits, the first always 0
    WriteDigits(buffer + ChunkDigits + 1, chunks[i], ChunkDigits + 1);
    digits.append(buffer + 1, ChunkDigits);
  }
  return digits;
}

}  // namespace

void AppendAnyValue(std::string& out, double value) {
  const bool negative = std::signbit(value);
  if (!std::isfinite(value)) {
    out += negative ? "-" : "";
    out += std::isnan(value) ? "nan" : "inf";
    return;
  }
  const Extended n =
      RoundToInteger(Multiply(Extended::FromDouble(std::fabs(value)), PowerOfTen(Decimals)));
  std::string digits =
      n.IsZero() ? "0"
                 : IntegerDigits(n.Significand(), n.BiasedExponent() - Extended::ExponentBias - 63);
  // At least one digit before the point.
  if (digits.size() <= Decimals) digits.insert(0, Decimals + 1 - digits.size(), '0');
  if (negative) out += '-';
  out.append(digits, 0, digits.size() - Decimals);
  out += '.';
  out.append(digits, digits.size() - Decimals, Decimals);
}

}  // namespace liftconv
