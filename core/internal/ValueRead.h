#pragma once
// Reading a value: the general steps for any line, and the shortcuts for the usual line that the
// dispatch in ValueText.cpp tries first. Private to core; the tests call each way on its own.

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/internal/BitCast.h"
#include "core/internal/ByteLanes.h"
#include "core/internal/DoubleFormat.h"
#include "core/internal/ExtendedShortcuts.h"

// The one-division read needs double arithmetic done in doubles (not in x87 registers).
#if FLT_EVAL_METHOD == 0
#define LIFTCONV_HAVE_ONE_DIVISION_READ 1
#else
#define LIFTCONV_HAVE_ONE_DIVISION_READ 0
#endif

namespace liftconv {

// Any line, by the defined steps as they stand: blanks, exponents, long digit runs, faults.
// Throws EConvertError or EOverflow as ParseLiftValue does.
double ParseAnyLine(std::string_view text, char decimalSymbol);

// 10^0 .. 10^19, every one below 2^64.
inline constexpr std::array<std::uint64_t, 20> SmallPowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{};
  std::uint64_t power = 1;
  for (std::uint64_t& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}();
// Any 19 digits make an integer below 10^19 < 2^64.
inline constexpr int MaxExactDigits = 19;

#if LIFTCONV_HAVE_ONE_DIVISION_READ
// 10^0 .. 10^19 as doubles, every one exact (5^19 has fewer than 53 bits).
inline constexpr std::array<double, SmallPowersOfTen.size()> DoublePowersOfTen = [] {
  std::array<double, SmallPowersOfTen.size()> powers{};
  for (std::size_t i = 0; i < powers.size(); ++i) {
    powers[i] = static_cast<double>(SmallPowersOfTen[i]);
  }
  return powers;
}();

// n / 10^f (f <= 19) by the hardware's division, where that is the same double as
// ScaleExactInteger(n, -f): false where it may not be, quotient then unset.
// With 0 < n < 2^53 both operands are exact doubles, and in the default rounding to nearest the
// division rounds once. Rounding to extended first changes that only where the exact quotient
// lies within half an extended unit (2^-12 of a double's unit) of a point half-way between two
// doubles: extended then lands on that point and its tie goes to the even double. The remainder
// R = n * 2^-E - M * 10^f of the double M * 2^E tells that: it is exact in 64 bits, as
// |R| <= 10^f / 2. (Below a power of two M * 2^E the doubles lie twice as close, but there both
// ways give the power itself: the hardware rounds to it whenever the exact quotient is within
// 10^f / 4, and a tie there goes to it too, its M being even.)
// Measured with core_bench (x86-64, Release with LTO, medians of 5 on a loaded 2-core machine):
// ScaleExactInteger's reciprocal division instead takes 3 to 6% more time per line in paired
// runs (56.2 against 54.8 ms, 57.0 against 53.6 ms): the smallest gain kept, at the noise's edge.
[[gnu::always_inline]] inline bool DivideOnce(std::uint64_t n, int f, double& quotient) {
  constexpr std::uint64_t ExactDoubleLimit = 2 * DoubleIntegerBit;  // 2^53
  if (n - 1 >= ExactDoubleLimit - 1) return false;  // zero, or not exact as a double
  const auto index = static_cast<std::size_t>(f);
  quotient = static_cast<double>(n) / DoublePowersOfTen[index];
  const auto bits = BitCast<std::uint64_t>(quotient);
  // -E, 0 and up here
  const auto up = DoubleLsbExponentOffset - static_cast<int>(bits >> DoubleFractionBits);
  const std::uint64_t m = (bits & DoubleFractionMask) | DoubleIntegerBit;
  const std::uint64_t power = SmallPowersOfTen[index];
  const std::uint64_t scaled = up < 64 ? n << up : 0;  // n * 2^-E, modulo 2^64
  const auto remainder = static_cast<std::int64_t>(scaled - m * power);
  const std::uint64_t twice =
      2 * static_cast<std::uint64_t>(remainder < 0 ? -remainder : remainder);
  const bool nearHalfway = power - twice <= (power >> 11) + 1;
  return !nearHalfway;
}
#endif

// The usual line: an optional sign, then at most 20 bytes of digits with at most one decimal
// symbol among them (at least one byte, at most 19 digits) and nothing else. Those digits make an
// exact integer n (a * 10 + d is exact at every step while it stays below 2^64, in extended as in
// 64 bits), and k = -(fraction digits) lies within the exact powers, so the value is n * 10^k
// with its one rounding. Such a number ends where the text ends, so it is read from there: the
// last 24 bytes, three words loaded at places that do not depend on the digits, every test done on
// all bytes at once, so that no jump waits on how long the parts are.
inline constexpr std::size_t TailWords = 3;
inline constexpr int TailBytes = static_cast<int>(WordBytes * TailWords);
inline constexpr std::size_t MaxOrdinaryBytes = MaxExactDigits + 1;

// The last 24 bytes of a text as words, each byte where it stands (the text's last byte is the top
// byte of the last word).
using Tail = std::array<std::uint64_t, TailWords>;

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
    // A word that lacks eight bytes or more lies wholly before the text: any shift will do.
    tail[k] = LoadWord(text.data() + from) << (8 * ((from - over) % WordBytes));
  }
  tail[TailWords - 1] = LoadWord(text.data() + size - WordBytes);
  return tail;
}

// Of a text of one to seven bytes: all of it in the last word.
inline Tail ShortTail(std::string_view text) {
  return {0, 0, ShortTextWord(text.data(), text.size()) << (8 * (WordBytes - text.size()))};
}

// For each count of leading tail bytes that are not the number's (4 to 23, the sign and what
// lies before the text), the number's bytes in each word.
inline constexpr std::array<Tail, TailBytes> NumberBytes = [] {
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

// The usual line read from the last `Words` words of its tail (the text no longer than those),
// or none when it is something else. The decimal symbol is neither a digit nor a blank (those the
// steps read otherwise).
// Measured with core_bench (x86-64, Release with LTO, medians of 5): the general reader instead
// takes about half as long again per line read and written (66 to 68 against 44 ms).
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
    n += DigitBytesToValue(word) * SmallPowersOfTen[WordBytes * (TailWords - 1 - k)];
  }
  const int fractionDigits = SumOfBytes(afterLanes) * pointCount;
#if LIFTCONV_HAVE_ONE_DIVISION_READ
  double quotient;
  if (DivideOnce(n, fractionDigits, quotient)) return negative ? -quotient : quotient;
#endif
  return ScaleExactInteger(n, -fractionDigits, negative);
}

// The usual line of any length, or none: the words it needs and no more.
[[gnu::always_inline]] inline std::optional<double> ParseOrdinaryLine(std::string_view text,
                                                                      char decimalSymbol) {
  if (text.size() > 2 * WordBytes) return ParseOrdinaryLine<3>(text, decimalSymbol);
  if (text.size() >= WordBytes) return ParseOrdinaryLine<2>(text, decimalSymbol);
  if (!text.empty()) return ParseOrdinaryLine<1>(text, decimalSymbol);
  return std::nullopt;
}

}  // namespace liftconv
