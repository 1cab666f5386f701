#include "ValueText.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Errors.h"
#include "Extended.h"
#include "PowersOfTen.h"
#include "UInt128.h"

namespace liftconv {
namespace {

// The exponent is read digit by digit while it stays below this; the digit that reaches it is the
// last one taken.
constexpr long ExponentReadLimit = 500;
// While the digits read so far stay at or below this, ten times them plus a digit fits in 64 bits,
// where the extended steps a * 10 + d are exact.
constexpr std::uint64_t ExactAccumulatorLimit = (UINT64_MAX - 9) / 10;
// Up to 10^27 every power of ten is exact, so an integer read with one such scaling is rounded
// only once.
constexpr int ExactPowerOfTenLimit = 27;
constexpr int Decimals = 10;
constexpr std::uint64_t TenToTheDecimals = 10'000'000'000;
constexpr int DoubleFractionBits = 52;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

[[noreturn]] void ThrowNotAFloat(std::string_view text) {
  std::string message;
  message.reserve(text.size() + 40);
  message += '\'';
  message += text;
  message += "' is not a valid floating point value";
  throw EConvertError(std::move(message));
}

[[noreturn]] void ThrowOverflow() {
  throw EOverflow("Floating point overflow");
}

Extended Scale(Extended a, int m, bool up) {
  auto step = [&](int j) { a = up ? Multiply(a, PowerOfTen(j)) : Divide(a, PowerOfTen(j)); };
  if (m % PowerOfTenSmallCount != 0) step(m % PowerOfTenSmallCount);
  const int middle = (m / PowerOfTenSmallCount) % PowerOfTenMiddleCount;
  if (middle != 0) step(PowerOfTenSmallCount * middle);
  const int large = m / PowerOfTenLargeStep;
  if (large != 0) step(PowerOfTenLargeStep * large);
  return a;
}

// The double of an integer n < 2^64 scaled by 10^k, |k| <= 27: the one rounding to extended of
// the exact quotient or product, then the rounding to double, both done in integers here.
double ScaleExactInteger(std::uint64_t n, int k, bool negative) {
  Extended a = Extended::FromUInt64(n);
  if (k > 0) {
    a = Multiply(a, PowerOfTen(k));
  } else if (k < 0) {
    a = Divide(a, PowerOfTen(-k));
  }
  if (negative) a = a.Negated();
  return ToDouble(a).value;
}

// Two decimal digits per entry, for writing without a division per digit.
constexpr std::array<char, 200> DigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// Writes value as exactly `count` digits (count even) ending just before end.
void WriteDigits(char* end, std::uint64_t value, int count) {
  for (int i = 0; i < count; i += 2) {
    const std::size_t pair = static_cast<std::size_t>(value % 100) * 2;
    value /= 100;
    end -= 2;
    end[0] = DigitPairs[pair];
    end[1] = DigitPairs[pair + 1];
  }
}

// Writes value without leading zeros ("0" for zero) ending just before end; returns its start.
char* WriteInteger(char* end, std::uint64_t value) {
  while (value >= 100) {
    const std::size_t pair = static_cast<std::size_t>(value % 100) * 2;
    value /= 100;
    end -= 2;
    end[0] = DigitPairs[pair];
    end[1] = DigitPairs[pair + 1];
  }
  if (value >= 10) {
    end -= 2;
    end[0] = DigitPairs[static_cast<std::size_t>(value) * 2];
    end[1] = DigitPairs[static_cast<std::size_t>(value) * 2 + 1];
  } else {
    *--end = static_cast<char>('0' + value);
  }
  return end;
}

// The decimal digits of significand * 2^shift (shift > 0), for N beyond 64 bits.
std::string BigIntegerDigits(std::uint64_t significand, int shift) {
  constexpr std::uint64_t ChunkDivisor = 10'000'000'000'000'000'000ull;  // 10^19
  constexpr int ChunkDigits = 19;
  // Little-endian 64-bit words.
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

double ParseLiftValue(std::string_view text, char decimalSymbol) {
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p != end && *p == ' ') ++p;
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';

  // a = a * 10 + d for every digit: exactly in an integer while it fits, then in extended steps.
  std::uint64_t integer = 0;
  bool extendedMode = false;
  Extended a;
  const Extended ten = Extended::FromUInt64(10);
  auto takeDigit = [&](char c) {
    const auto d = static_cast<std::uint64_t>(c - '0');
    if (!extendedMode) {
      if (integer <= ExactAccumulatorLimit) {
        integer = integer * 10 + d;
        return;
      }
      extendedMode = true;
      a = Extended::FromUInt64(integer);
    }
    a = Add(Multiply(a, ten), Extended::FromUInt64(d));
  };

  bool mantissa = false;
  while (p != end && IsDigit(*p)) {
    takeDigit(*p++);
    mantissa = true;
  }
  long fractionDigits = 0;
  if (p != end && *p == decimalSymbol) {
    ++p;
    mantissa = true;
    while (p != end && IsDigit(*p)) {
      takeDigit(*p++);
      ++fractionDigits;
    }
  }
  if (!mantissa) ThrowNotAFloat(text);

  long exponent = 0;
  if (p != end && (*p == 'e' || *p == 'E')) {
    ++p;
    bool negativeExponent = false;
    if (p != end && (*p == '+' || *p == '-')) negativeExponent = *p++ == '-';
    while (p != end && IsDigit(*p) && exponent < ExponentReadLimit) {
      exponent = exponent * 10 + (*p++ - '0');
    }
    if (negativeExponent) exponent = -exponent;
  }
  while (p != end && *p == ' ') ++p;
  if (p != end) ThrowNotAFloat(text);

  const long k = exponent - fractionDigits;
  if (!extendedMode && k >= -ExactPowerOfTenLimit && k <= ExactPowerOfTenLimit) {
    return ScaleExactInteger(integer, static_cast<int>(k), negative);
  }

  if (!extendedMode) a = Extended::FromUInt64(integer);
  // A value beyond the range while reading its digits stays infinite through every later step;
  // checked here since the scaling below may set it to zero.
  const bool digitsOverflowed = a.IsInfinite();
  if (k <= -PowerOfTenLimit) {
    a = Extended();
  } else if (k != 0) {
    a = Scale(a, static_cast<int>(k < 0 ? -k : k), k > 0);
  }
  if (negative) a = a.Negated();
  if (digitsOverflowed || a.IsInfinite()) ThrowNotAFloat(text);
  const DoubleConversion result = ToDouble(a);
  if (result.overflow) ThrowOverflow();
  return result.value;
}

void AppendLiftValue(std::string& out, double value) {
  const bool negative = std::signbit(value);
  if (!std::isfinite(value)) {
    out += negative ? "-" : "";
    out += std::isnan(value) ? "nan" : "inf";
    return;
  }
  const Extended p = Multiply(Extended::FromDouble(std::fabs(value)), PowerOfTen(Decimals));
  const Extended n = RoundToInteger(p);
  const int topExponent = n.BiasedExponent() - Extended::ExponentBias;
  if (n.IsZero() || topExponent < 64) {
    const std::uint64_t whole = n.IsZero() ? 0 : n.Significand() >> (63 - topExponent);
    char buffer[32];
    char* const end = buffer + sizeof buffer;
    WriteDigits(end, whole % TenToTheDecimals, Decimals);
    end[-Decimals - 1] = '.';
    char* start = WriteInteger(end - Decimals - 1, whole / TenToTheDecimals);
    if (negative) *--start = '-';
    out.append(start, end);
    return;
  }
  // N beyond 64 bits: every digit of significand * 2^(topExponent - 63).
  const std::string digits = BigIntegerDigits(n.Significand(), topExponent - 63);
  if (negative) out += '-';
  out.append(digits, 0, digits.size() - Decimals);
  out += '.';
  out.append(digits, digits.size() - Decimals, Decimals);
}

std::string FormatLiftValue(double value) {
  std::string out;
  AppendLiftValue(out, value);
  return out;
}

}  // namespace liftconv
