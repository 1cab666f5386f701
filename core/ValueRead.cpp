// Reading a value by the defined steps, for any line (see core/internal/ValueRead.h).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Errors.h"
#include "core/internal/ByteLanes.h"
#include "core/internal/Extended.h"
#include "core/internal/ExtendedShortcuts.h"
#include "core/internal/PowersOfTen.h"
#include "core/internal/ValueRead.h"

namespace liftconv {
namespace {

// The exponent is read digit by digit while it stays below this; the digit that reaches it is the
// last one taken.
constexpr long ExponentReadLimit = 500;
// While the digits read so far stay at or below this, ten times them plus a digit fits in 64 bits,
// where the extended steps a * 10 + d are exact.
constexpr std::uint64_t ExactAccumulatorLimit = (UINT64_MAX - 9) / 10;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Where the words of eight digit bytes come from, with zero bytes (not digits) past the text's
// end. A long text is loaded from memory: at wordLimit, eight bytes before its end, or nearer,
// shifted so that p's byte comes first (no branch on how much is left; a shift of 64 is made of
// two halves). A text shorter than a word is held whole in a register.
struct WordSource {
  const char* begin;
  const char* wordLimit;
  std::uint64_t shortText;
  bool isShort;

  explicit WordSource(std::string_view text)
      : begin(text.data()),
        wordLimit(text.size() >= WordBytes ? text.data() + text.size() - WordBytes : nullptr),
        shortText(text.size() >= WordBytes ? 0 : ShortTextWord(text.data(), text.size())),
        isShort(text.size() < WordBytes) {}

  std::uint64_t Load(const char* p) const {
    if (isShort) return shortText >> (8 * (p - begin));
    const char* const from = std::min(p, wordLimit);
    const auto half = static_cast<int>(4 * (p - from));
    return (LoadWord(from) >> half) >> half;
  }
};

// The digits read so far as a = a * 10 + d per digit: in a 64-bit integer while that is exact,
// then in extended steps (which would give the same bits in the integer's range).
struct DigitAccumulator {
  std::uint64_t integer = 0;
  bool extendedMode = false;
  Extended a;

  // Takes the run of digits at p, in a text ending at end; returns where the run ends.
  // Eight digits at a time while integer * 10^8 + 10^8 stays below 2^64.
  // Measured on a million usual lines with a blank before and after, read alone (x86-64, Release
  // with LTO, medians of 5): digit by digit instead takes 55 to 58 against about 42 ms.
  [[gnu::always_inline]] const char* Take(const char* p, const char* end, const WordSource& words) {
    constexpr std::uint64_t WordLimit = 100'000'000'000;
    while (!extendedMode && integer < WordLimit) {
      const std::uint64_t word = words.Load(p);
      const int count = LeadingDigitCount(word);
      if (count == 0) return p;
      integer = integer * SmallPowersOfTen[static_cast<std::size_t>(count)] +
                LeadingDigitsValue(word, count);
      p += count;
      if (count < 8) return p;
    }
    return p != end && IsDigit(*p) ? TakeOneByOne(p, end) : p;
  }

  // The rest of a long run, digit by digit.
  [[gnu::noinline]] const char* TakeOneByOne(const char* p, const char* end) {
    for (; p != end && IsDigit(*p); ++p) {
      const auto d = static_cast<std::uint64_t>(*p - '0');
      if (!extendedMode) {
        if (integer <= ExactAccumulatorLimit) {
          integer = integer * 10 + d;
          continue;
        }
        extendedMode = true;
        a = Extended::FromUInt64(integer);
      }
      a = Add(Multiply(a, PowerOfTen(1)), Extended::FromUInt64(d));
    }
    return p;
  }
};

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

}  // namespace

double ParseAnyLine(std::string_view text, char decimalSymbol) {
  const char* p = text.data();
  const char* const end = p + text.size();
  const WordSource words(text);
  while (p != end && *p == ' ') ++p;
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';

  // a = a * 10 + d for every digit: exactly in an integer while it fits, then in extended steps.
  DigitAccumulator digits;
  const char* const integerStart = p;
  p = digits.Take(p, end, words);
  bool mantissa = p != integerStart;
  std::ptrdiff_t fractionDigits = 0;  // a pointer difference: 64 bits also where long has 32
  if (p != end && *p == decimalSymbol) {
    ++p;
    mantissa = true;
    const char* const fractionStart = p;
    p = digits.Take(p, end, words);
    fractionDigits = p - fractionStart;
  }
  if (!mantissa) ThrowNotAFloat(text);

  std::ptrdiff_t exponent = 0;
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

  const std::ptrdiff_t k = exponent - fractionDigits;
  if (!digits.extendedMode && k >= -ExactPowerOfTenLimit && k <= ExactPowerOfTenLimit) {
    return ScaleExactInteger(digits.integer, static_cast<int>(k), negative);
  }

  Extended a = digits.extendedMode ? digits.a : Extended::FromUInt64(digits.integer);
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

}  // namespace liftconv
