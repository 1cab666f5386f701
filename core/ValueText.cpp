#include "core/ValueText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/DigitWords.h"
#include "core/Errors.h"
#include "core/Extended.h"
#include "core/PowersOfTen.h"
#include "core/UInt128.h"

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
// The stored fraction bits of a double; its integer bit is the next one up.
constexpr std::uint64_t DoubleFractionMask = (1ull << DoubleFractionBits) - 1;
constexpr std::uint64_t DoubleIntegerBit = DoubleFractionMask + 1;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

constexpr std::uint64_t EveryByte = 0x0101010101010101;
constexpr std::uint64_t HighBits = 0x80 * EveryByte;
constexpr std::uint64_t ZeroChars = 0x30 * EveryByte;  // "0" in every byte

constexpr std::size_t WordBytes = 8;

// Where the words of eight digit bytes come from, as little-endian words with zero bytes (not
// digits) past the text's end. A long text is loaded from memory: at wordLimit, eight bytes
// before its end, or nearer, shifted so that p's byte comes first (no branch on how much is left;
// a shift of 64 is made of two halves). A text shorter than a word is held whole in a register,
// put together once by overlapping loads (a copy through memory would stall every later load).
struct WordSource {
  const char* begin;
  const char* wordLimit;
  std::uint64_t shortText;
  bool isShort;

  explicit WordSource(std::string_view text)
      : begin(text.data()),
        wordLimit(text.size() >= WordBytes ? text.data() + text.size() - WordBytes : nullptr),
        shortText(text.size() >= WordBytes ? 0 : ShortTextWord(text)),
        isShort(text.size() < WordBytes) {}

  std::uint64_t Load(const char* p) const {
    if (isShort) return shortText >> (8 * (p - begin));
    const char* const from = std::min(p, wordLimit);
    std::uint64_t word;
    std::memcpy(&word, from, sizeof word);
    const auto half = static_cast<int>(4 * (p - from));
    return (word >> half) >> half;
  }

  static std::uint64_t ShortTextWord(std::string_view text) {
    const char* const s = text.data();
    const std::size_t n = text.size();
    auto byte = [s](std::size_t i) {
      return std::uint64_t{static_cast<unsigned char>(s[i])} << (8 * i);
    };
    if (n >= 4) {
      std::uint32_t low;
      std::uint32_t high;
      std::memcpy(&low, s, sizeof low);
      std::memcpy(&high, s + n - 4, sizeof high);
      return low | (std::uint64_t{high} << (8 * (n - 4)));
    }
    if (n == 0) return 0;
    return byte(0) | byte(n / 2) | byte(n - 1);
  }
};

// How many of the word's bytes, from the first, are digits (0 to 8).
int LeadingDigitCount(std::uint64_t word) {
  const std::uint64_t aboveNine = word + 0x46 * EveryByte;                 // high bit: byte >= 0x3A
  const std::uint64_t atLeastZero = (word | HighBits) - 0x30 * EveryByte;  // high bit: >= 0x30
  const std::uint64_t notDigit = (aboveNine | ~atLeastZero | word) & HighBits;
  // Without a branch for "all eight": the bit at 63 stops the count at 7, the comparison adds one.
  const int firstNonDigit = std::countr_zero(notDigit | (1ull << 63)) / 8;
  return firstNonDigit + static_cast<int>(notDigit == 0);
}

// The value of the first count (0..8) digit bytes of word: three multiplications instead of
// eight steps, after putting the digits last and filling in "0"s before them.
std::uint64_t LeadingDigitsValue(std::uint64_t word, int count) {
  // Count 8 shifts by 0 and fills nothing, count 0 leaves only "0"s (a shift of 64 is made of two
  // halves).
  const int half = 4 * (8 - count);
  word = ((word << half) << half) | ((ZeroChars >> (4 * count)) >> (4 * count));
  word -= ZeroChars;
  word = (word * 10 + (word >> 8)) & 0x00FF00FF00FF00FF;
  word = (word * 100 + (word >> 16)) & 0x0000FFFF0000FFFF;
  return (word * 10000 + (word >> 32)) & 0xFFFFFFFF;
}

// 10^0 .. 10^19, every one below 2^64.
constexpr std::array<std::uint64_t, 20> SmallPowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{};
  std::uint64_t power = 1;
  for (std::uint64_t& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}();
// Any 19 digits make an integer below 10^19 < 2^64.
constexpr int MaxExactDigits = 19;

// The digits read so far as a = a * 10 + d per digit: in a 64-bit integer while that is exact,
// then in extended steps (which would give the same bits in the integer's range).
struct DigitAccumulator {
  std::uint64_t integer = 0;
  bool extendedMode = false;
  Extended a;

  // Takes the run of digits at p, in a text ending at end; returns where the run ends.
  [[gnu::always_inline]] const char* Take(const char* p, const char* end, const WordSource& words) {
    if constexpr (std::endian::native == std::endian::little) {
      // Eight digits at a time while integer * 10^8 + 10^8 stays below 2^64.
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

// Rounds the 64 bits of `kept` (integer bit set) to nearest even, given what lies below them:
// `half` the first bit below, `rest` any bit further down. Returns false on a carry out, when the
// value becomes 2^64 (the caller then holds 2^63 one exponent up).
// Without branches: the rounding direction is as good as random, and a mispredicted jump would
// cost more than the whole rounding.
bool RoundSignificand(std::uint64_t& kept, bool half, bool rest) {
  const std::uint64_t up =
      static_cast<std::uint64_t>(half) & (static_cast<std::uint64_t>(rest) | kept);
  kept += up & 1;
  return (kept | ((up & 1) ^ 1)) != 0;
}

// The double of the extended value significand * 2^(topExponent - 63), significand with its
// integer bit set and the value well inside the normal double range.
double NormalExtendedToDouble(std::uint64_t significand, int topExponent, bool negative) {
  constexpr int Dropped = 63 - DoubleFractionBits;
  constexpr std::uint64_t DroppedMask = (1ull << Dropped) - 1;
  constexpr std::uint64_t Half = 1ull << (Dropped - 1);
  const std::uint64_t low = significand & DroppedMask;
  std::uint64_t kept = significand >> Dropped;
  // Branch-free, and the carry may run into the exponent field.
  kept +=
      static_cast<std::uint64_t>(low > Half) | (static_cast<std::uint64_t>(low == Half) & kept & 1);
  const std::uint64_t bits =
      (static_cast<std::uint64_t>(negative) << 63) +
      (static_cast<std::uint64_t>(topExponent + 1022) << DoubleFractionBits) + kept;
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// 10^m for m = 0..27 (exact in extended) with the reciprocal of its significand, for dividing
// without a hardware divide. 10^m = 5^m * 2^m, and 5^27 still fits in 64 bits.
struct ExactPower {
  std::uint64_t significand;
  int topExponent;
  std::uint64_t reciprocal;
};
constexpr std::array<ExactPower, ExactPowerOfTenLimit + 1> ExactPowers = [] {
  std::array<ExactPower, ExactPowerOfTenLimit + 1> powers{};
  std::uint64_t five = 1;
  for (int m = 0; m <= ExactPowerOfTenLimit; ++m, five *= 5) {
    const int shift = std::countl_zero(five);
    const std::uint64_t significand = five << shift;
    powers[static_cast<std::size_t>(m)] = {significand, m + 63 - shift, Reciprocal(significand)};
  }
  return powers;
}();

// The double of an integer n < 2^64 scaled by 10^k, |k| <= 27: the power is exact, so this is
// the one rounding of the exact quotient or product to extended, then the rounding to double,
// done straight in integers (the same steps as Multiply / Divide and ToDouble, without their
// range handling, which these values never need).
[[gnu::always_inline]] inline double ScaleExactInteger(std::uint64_t n, int k, bool negative) {
  if (n == 0) return negative ? -0.0 : 0.0;
  const int shift = std::countl_zero(n);
  const std::uint64_t normalised = n << shift;
  int topExponent = 63 - shift;
  // k = 0 divides by 1 (significand 2^63): the quotient is n itself, the remainder zero, so it
  // takes the way of the fractions, which most lines go, instead of a jump of its own.
  const ExactPower& power = ExactPowers[static_cast<std::size_t>(k < 0 ? -k : k)];
  const std::uint64_t divisor = power.significand;
  const int powerExponent = power.topExponent;
  std::uint64_t significand;
  bool half;
  bool rest;
  if (k > 0) {
    const UInt128 product = MultiplyFull(normalised, divisor);
    topExponent += powerExponent;
    if ((product.high >> 63) != 0) {
      significand = product.high;
      half = (product.low >> 63) != 0;
      rest = (product.low << 1) != 0;
      ++topExponent;
    } else {
      significand = (product.high << 1) | (product.low >> 63);
      half = ((product.low >> 62) & 1) != 0;
      rest = (product.low << 2) != 0;
    }
  } else {
    // One 64-bit quotient digit with its integer bit set; the remainder decides the rounding.
    // Halved when it is not below the divisor; without a branch, as that is a coin toss.
    const auto halve = static_cast<std::uint64_t>(normalised >= divisor);
    const UInt128 dividend{normalised >> halve, (normalised & halve) << 63};
    const QuotientRemainder qr = DivideWideByReciprocal(dividend, divisor, power.reciprocal);
    significand = qr.quotient;
    topExponent -= powerExponent + 1 - static_cast<int>(halve);
    const std::uint64_t toHalf = divisor - qr.remainder;  // remainder vs divisor / 2
    half = qr.remainder >= toHalf;
    rest = qr.remainder != toHalf;  // only looked at when half is set
  }
  if (!RoundSignificand(significand, half, rest)) {
    significand = Extended::IntegerBit;
    ++topExponent;
  }
  return NormalExtendedToDouble(significand, topExponent, negative);
}

// 10^0 .. 10^19 as doubles, every one exact (5^19 has fewer than 53 bits).
constexpr std::array<double, SmallPowersOfTen.size()> DoublePowersOfTen = [] {
  std::array<double, SmallPowersOfTen.size()> powers{};
  for (std::size_t i = 0; i < powers.size(); ++i) {
    powers[i] = static_cast<double>(SmallPowersOfTen[i]);
  }
  return powers;
}();

// n / 10^f (f <= 19) by the hardware's division, where that is the same double as the two
// roundings, to extended and then to double. With 0 < n < 2^53 both operands are exact doubles, and
// where double arithmetic is done in doubles (FLT_EVAL_METHOD 0) in the default rounding to
// nearest, the division rounds once. Rounding to extended first changes that only where the
// quotient lies within half an extended unit (2^-12 of a double's unit) of a point half-way
// between two doubles. The remainder R = n * 2^-E - M * 10^f of the double M * 2^E tells that:
// it is exact in 64 bits, as |R| <= 10^f / 2. Near half-way, and where the double is a power of
// two (the unit below it is half as large), the caller takes the exact way.
[[gnu::always_inline]] inline bool DivideOnce(std::uint64_t n, int f, double& quotient) {
#if FLT_EVAL_METHOD == 0
  constexpr std::uint64_t ExactDoubleLimit = 2 * DoubleIntegerBit;  // 2^53
  if (n - 1 >= ExactDoubleLimit - 1) return false;  // zero, or not exact as a double
  const auto index = static_cast<std::size_t>(f);
  quotient = static_cast<double>(n) / DoublePowersOfTen[index];
  std::uint64_t bits;
  std::memcpy(&bits, &quotient, sizeof bits);
  const auto up = 1075 - static_cast<int>(bits >> DoubleFractionBits);  // -E, 0 and up here
  const std::uint64_t m = (bits & DoubleFractionMask) | DoubleIntegerBit;
  const std::uint64_t power = SmallPowersOfTen[index];
  const std::uint64_t scaled = up < 64 ? n << up : 0;  // n * 2^-E, modulo 2^64
  const auto remainder = static_cast<std::int64_t>(scaled - m * power);
  const std::uint64_t twice =
      2 * static_cast<std::uint64_t>(remainder < 0 ? -remainder : remainder);
  const bool nearHalfway = power - twice <= (power >> 11) + 1;
  const bool belowPowerOfTwo = (bits & DoubleFractionMask) == 0 && remainder != 0;
  return !nearHalfway && !belowPowerOfTwo;
#else
  (void)n, (void)f, (void)quotient;
  return false;
#endif
}

// The usual line: an optional sign, then at most 20 bytes of digits with at most one decimal
// symbol among them (at least one byte, at most 19 digits) and nothing else. Those digits make an
// exact integer n (a * 10 + d is exact at every step while it stays below 2^64, in extended as in
// 64 bits), and k = -(fraction digits) lies within the exact powers, so the value is n * 10^k
// with its one rounding. Such a number ends where the text ends, so it is read from there: the
// last 24 bytes, three words loaded at places that do not depend on the digits, every test done on
// all bytes at once, so that no jump waits on how long the parts are.
constexpr std::size_t TailWords = 3;
constexpr int TailBytes = static_cast<int>(WordBytes * TailWords);
constexpr std::size_t MaxOrdinaryBytes = MaxExactDigits + 1;

// The last 24 bytes of a text as words, each byte where it stands (the text's last byte is the top
// byte of the last word).
using Tail = std::array<std::uint64_t, TailWords>;

// x << (8 * bytes) for bytes 0 to 8, where 8 clears the word (a shift of 64 is made of two halves).
constexpr std::uint64_t ShiftUpBytes(std::uint64_t x, std::size_t bytes) {
  const auto half = static_cast<int>(4 * bytes);
  return (x << half) << half;
}

// The last `Words` words of the tail of a text of eight bytes or more: the last word straight
// from memory, the earlier ones from no further back than the start and shifted up by what they
// lack there. Bytes of a word that fall before the text may hold anything (even bytes of the
// text): they are never looked at.
template <std::size_t Words>
Tail LongTail(std::string_view text) {
  const std::size_t size = text.size();
  Tail tail{};
  for (std::size_t k = TailWords - Words; k + 1 < TailWords; ++k) {
    const std::size_t back = WordBytes * (TailWords - k);  // from the word's start to the end
    const std::size_t over = size - back;                  // wraps when the text is shorter
    const std::size_t from = over & (0 - static_cast<std::size_t>(size >= back));
    std::uint64_t word;
    std::memcpy(&word, text.data() + from, sizeof word);
    // A word that lacks eight bytes or more lies wholly before the text: any shift will do.
    tail[k] = word << (8 * ((from - over) % WordBytes));
  }
  std::memcpy(&tail[TailWords - 1], text.data() + size - WordBytes, WordBytes);
  return tail;
}

// Of a text of one to seven bytes: all of it in the last word.
Tail ShortTail(std::string_view text) {
  return {0, 0, WordSource::ShortTextWord(text) << (8 * (WordBytes - text.size()))};
}

// For each count of leading tail bytes that are not the number's (4 to 23, the sign and what
// lies before the text), the number's bytes in each word.
constexpr std::array<Tail, TailBytes> NumberBytes = [] {
  std::array<Tail, TailBytes> masks{};
  for (int outside = 0; outside < TailBytes; ++outside) {
    for (std::size_t k = 0; k < TailWords; ++k) {
      const int skipped = std::clamp(outside - static_cast<int>(WordBytes * k), 0, 8);
      masks[static_cast<std::size_t>(outside)][k] =
          ShiftUpBytes(~0ull, static_cast<std::size_t>(skipped));
    }
  }
  return masks;
}();

// The high bit of every byte that is not zero, exactly: no carry crosses a byte.
std::uint64_t NonZeroBytes(std::uint64_t word) {
  constexpr std::uint64_t Low7 = 0x7F * EveryByte;
  return (((word & Low7) + Low7) | word) & HighBits;
}

// The high bit of every byte that is not a digit. A carry out of a byte of 0xBA or more may mark
// the byte above it as well; the line then goes the slower way, which gives the same.
std::uint64_t NonDigitBytes(std::uint64_t word) {
  const std::uint64_t aboveNine = word + 0x46 * EveryByte;          // high bit: byte >= 0x3A
  const std::uint64_t atLeastZero = (word | HighBits) - ZeroChars;  // high bit: byte >= 0x30
  return (aboveNine | ~atLeastZero | word) & HighBits;
}

// The sum of the bytes (each lane small enough that the sum stays below 256).
int SumOfBytes(std::uint64_t lanes) {
  return static_cast<int>((lanes * EveryByte) >> 56);
}

// The value of eight digits given as byte values 0 to 9, the first in the lowest byte: pairs,
// then fours, then all eight, each step one multiplication for all lanes.
std::uint64_t EightDigitsValue(std::uint64_t digits) {
  digits = (digits * 10 + (digits >> 8)) & 0x00FF00FF00FF00FF;
  digits = (digits * 100 + (digits >> 16)) & 0x0000FFFF0000FFFF;
  return (digits * 10000 + (digits >> 32)) & 0xFFFFFFFF;
}

// The usual line read from the last `Words` words of its tail (the text no longer than those),
// or none when it is something else. The decimal symbol is neither a digit nor a blank (those the
// steps read otherwise).
template <std::size_t Words>
[[gnu::always_inline]] inline std::optional<double> ParseOrdinaryLine(std::string_view text,
                                                                      char decimalSymbol) {
  const bool negative = text[0] == '-';
  const std::size_t signBytes = negative || text[0] == '+' ? 1 : 0;
  // In the size's own type, so that no text is too long to be told apart.
  if (text.size() - signBytes - 1 >= MaxOrdinaryBytes) return std::nullopt;
  const int length = static_cast<int>(text.size() - signBytes);
  const Tail tail = Words == 1 ? ShortTail(text) : LongTail<Words>(text);
  const Tail& number = NumberBytes[static_cast<std::size_t>(TailBytes - length)];
  const std::uint64_t symbols = static_cast<unsigned char>(decimalSymbol) * EveryByte;
  constexpr std::size_t First = TailWords - Words;

  // Every byte of the number a digit or the symbol, the symbol at most once.
  Tail digits{};
  Tail points{};
  std::uint64_t strays = 0;
  std::uint64_t pointLanes = 0;
  for (std::size_t k = First; k < TailWords; ++k) {
    points[k] = NonDigitBytes(tail[k]) & number[k];
    strays |= points[k] & NonZeroBytes(tail[k] ^ symbols);
    pointLanes += points[k] >> 7;
    digits[k] = (tail[k] ^ ZeroChars) & number[k];  // a digit's value there; the symbol goes below
  }
  const int pointCount = SumOfBytes(pointLanes);
  if (strays != 0 || pointCount > 1 || length - pointCount > MaxExactDigits) return std::nullopt;

  // Out with the symbol: every byte up to it takes the one below it (the lowest a zero), the
  // bytes after it stay; without a symbol nothing moves. The digits then stand as the integer n,
  // the fraction digits being the bytes after the symbol's place.
  std::uint64_t before = 0;      // all bits once the symbol has been passed, going down
  std::uint64_t afterLanes = 0;  // one per byte after the symbol
  std::uint64_t n = 0;
  for (std::size_t k = TailWords; k-- > First;) {
    const std::uint64_t shifted = (digits[k] << 8) | (k == 0 ? 0 : digits[k - 1] >> 56);
    // The symbol's byte and those below it, in the word that holds it: 2 * mark - 1.
    const std::uint64_t upToPoint =
        before | ((points[k] << 1) - static_cast<std::uint64_t>(points[k] != 0));
    before |= 0 - static_cast<std::uint64_t>(points[k] != 0);
    afterLanes += (~upToPoint & HighBits) >> 7;
    const std::uint64_t word = digits[k] ^ ((digits[k] ^ shifted) & upToPoint);
    n += EightDigitsValue(word) * SmallPowersOfTen[WordBytes * (TailWords - 1 - k)];
  }
  const int fractionDigits = SumOfBytes(afterLanes) * pointCount;
  double quotient;
  if (DivideOnce(n, fractionDigits, quotient)) return negative ? -quotient : quotient;
  return ScaleExactInteger(n, -fractionDigits, negative);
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

constexpr std::uint64_t EightDigitLimit = 100'000'000;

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

// N for the double with these bits: p = |v| * 10^10 rounded to extended, then to an integer, ties
// to even; done in integers. None when N does not fit in 64 bits (or v is not finite).
std::optional<std::uint64_t> SmallRoundedProduct(std::uint64_t bits) {
  constexpr int ExponentFieldMax = 0x7FF;
  constexpr int LsbExponentOffset = 1075;  // exponent field - this = weight of the lowest bit
  const auto exponentField = static_cast<int>((bits >> DoubleFractionBits) & ExponentFieldMax);
  if (exponentField == ExponentFieldMax) return std::nullopt;
  // A subnormal double times 10^10 is far below one half.
  if (exponentField == 0) return 0;
  const std::uint64_t m = (bits & DoubleFractionMask) | DoubleIntegerBit;
  // The exact product has at most 87 bits; keep 64 of them, rounded.
  const UInt128 product = MultiplyFull(m, TenToTheDecimals);
  // m >= 2^52 makes it at least 2^85: 22 to 23 bits are dropped.
  const int dropped = 64 - std::countl_zero(product.high);
  std::uint64_t kept = (product.high << (64 - dropped)) | (product.low >> dropped);
  const std::uint64_t below = product.low << (64 - dropped);
  int lsbExponent = exponentField - LsbExponentOffset + dropped;
  if (!RoundSignificand(kept, (below >> 63) != 0, (below << 1) != 0)) {
    kept = Extended::IntegerBit;
    ++lsbExponent;
  }
  if (lsbExponent >= 0) {
    if (lsbExponent > std::countl_zero(kept)) return std::nullopt;
    return kept << lsbExponent;
  }
  const int places = -lsbExponent;
  if (places > 64) return 0;
  if (places == 64) return kept > Extended::IntegerBit ? 1 : 0;
  const std::uint64_t n = kept >> places;
  const std::uint64_t rest = kept << (64 - places);
  return n + ((rest >> 63) & (static_cast<std::uint64_t>((rest << 1) != 0) | n));
}

// N below this has at most eight digits before the point: the range of the 19-character texts.
constexpr std::uint64_t FixedTextLimit = EightDigitLimit * TenToTheDecimals;

// Sign, N / 10^10, ".", then N mod 10^10 as ten digits, for N < 10^18.
void AppendFixed(std::string& out, bool negative, std::uint64_t n) {
  // Both quotients straight from n, so that neither waits on the other.
  const std::uint64_t whole = n / TenToTheDecimals;
  const std::uint64_t firstEight = n / EightDigitLimit;
  const std::size_t firstTwo = firstEight - 100 * whole;
  const DigitWordPair digits =
      TwoEightDigitValues(static_cast<std::uint32_t>(whole),
                          static_cast<std::uint32_t>(n - EightDigitLimit * firstEight));
  const std::uint64_t lastChars = digits.second + ZeroChars;
  std::uint16_t pair;
  std::memcpy(&pair, &DigitPairs[2 * firstTwo], sizeof pair);
  // The whole digits without their leading zeros (zero bytes from the first on; a bit in the last
  // byte keeps the units digit), then the point, the first two decimals and five more, then the
  // last three decimals: three words, each stored where the one before it ends, so that the text
  // leaves in plain stores of registers.
  const int shift = std::countr_zero(digits.first | (1ull << 56)) & ~7;
  const std::uint64_t wholeChars = (digits.first + ZeroChars) >> shift;
  const std::size_t wholeLength = WordBytes - static_cast<std::size_t>(shift / 8);
  const std::uint64_t pointAndDecimals = '.' | (std::uint64_t{pair} << 8) | (lastChars << 24);
  const std::uint64_t lastDecimals = lastChars >> 40;
  // Room for the sign and the three words, cut back to the text afterwards; the sign is written in
  // any case, and written over when there is none.
  constexpr std::size_t Room = 1 + 3 * WordBytes;
  static constexpr char Blank[Room] = {};
  const std::size_t old = out.size();
  out.append(Blank, Room);
  char* const at = out.data() + old;
  at[0] = '-';
  char* const text = at + static_cast<std::size_t>(negative);
  std::memcpy(text, &wholeChars, sizeof wholeChars);
  std::memcpy(text + wholeLength, &pointAndDecimals, sizeof pointAndDecimals);
  std::memcpy(text + wholeLength + WordBytes, &lastDecimals, sizeof lastDecimals);
  out.resize(old + static_cast<std::size_t>(negative) + wholeLength + 1 + Decimals);
}

// Everything but the usual: nine digits or more before the point (N from 10^18 on, beyond 64 bits
// too), and values that are not finite.
[[gnu::noinline]] void AppendOtherValue(std::string& out, double value) {
  const bool negative = std::signbit(value);
  if (!std::isfinite(value)) {
    out += negative ? "-" : "";
    out += std::isnan(value) ? "nan" : "inf";
    return;
  }
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const std::optional<std::uint64_t> n = SmallRoundedProduct(bits);
  std::string digits;
  if (n) {
    digits = std::to_string(*n);
  } else {
    // Every digit of significand * 2^(topExponent - 63), the steps in extended.
    const Extended whole =
        RoundToInteger(Multiply(Extended::FromDouble(std::fabs(value)), PowerOfTen(Decimals)));
    const int topExponent = whole.BiasedExponent() - Extended::ExponentBias;
    digits = BigIntegerDigits(whole.Significand(), topExponent - 63);
  }
  // N >= 10^18 has more than ten digits.
  if (negative) out += '-';
  out.append(digits, 0, digits.size() - Decimals);
  out += '.';
  out.append(digits, digits.size() - Decimals, Decimals);
}

// Any line, by the steps as they stand: blanks, exponents, long digit runs, faults.
[[gnu::noinline]] double ParseAnyLine(std::string_view text, char decimalSymbol) {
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
  long fractionDigits = 0;
  if (p != end && *p == decimalSymbol) {
    ++p;
    mantissa = true;
    const char* const fractionStart = p;
    p = digits.Take(p, end, words);
    fractionDigits = p - fractionStart;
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

}  // namespace

double ParseLiftValue(std::string_view text, char decimalSymbol) {
  if constexpr (std::endian::native == std::endian::little) {
    if (!IsDigit(decimalSymbol) && decimalSymbol != ' ') {
      // As few words as the text needs: those of a shorter line would be wasted work.
      std::optional<double> value;
      if (text.size() > 2 * WordBytes) {
        value = ParseOrdinaryLine<3>(text, decimalSymbol);
      } else if (text.size() >= WordBytes) {
        value = ParseOrdinaryLine<2>(text, decimalSymbol);
      } else if (!text.empty()) {
        value = ParseOrdinaryLine<1>(text, decimalSymbol);
      }
      if (value) return *value;
    }
  }
  return ParseAnyLine(text, decimalSymbol);
}

void AppendLiftValue(std::string& out, double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  // Where N does not fit in 64 bits it counts as beyond the usual range.
  const std::uint64_t n = SmallRoundedProduct(bits).value_or(FixedTextLimit);
  if (n < FixedTextLimit) {
    AppendFixed(out, (bits >> 63) != 0, n);
  } else {
    AppendOtherValue(out, value);
  }
}

std::string FormatLiftValue(double value) {
  std::string out;
  AppendLiftValue(out, value);
  return out;
}

}  // namespace liftconv
