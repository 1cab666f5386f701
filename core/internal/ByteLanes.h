#pragma once
// Eight text bytes in one 64-bit word, worked on in all lanes at once: the digit tests and digit
// values that read a line, and the digit bytes that write one. Private to core.
//
// A word always holds its text in reading order from the lowest byte up, whatever the machine's
// byte order: LoadWord and StoreWord swap the bytes on a big-endian machine, so every lane helper
// below means the same thing everywhere.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#define LIFTCONV_HAVE_SSE2_DIGITS 1
#else
#define LIFTCONV_HAVE_SSE2_DIGITS 0
#endif

namespace liftconv {

inline constexpr std::size_t WordBytes = 8;
inline constexpr std::uint64_t EveryByte = 0x0101010101010101;
inline constexpr std::uint64_t HighBits = 0x80 * EveryByte;
inline constexpr std::uint64_t ZeroChars = 0x30 * EveryByte;  // "0" in every byte

// The byte order of the text in a word, from the machine's own.
constexpr std::uint64_t TextOrder(std::uint64_t word) {
  if constexpr (std::endian::native == std::endian::little) {
    return word;
  } else {
    return __builtin_bswap64(word);
  }
}

// Eight bytes at p, the first in the lowest byte.
inline std::uint64_t LoadWord(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return TextOrder(word);
}

// The word's eight bytes to p, the lowest first.
inline void StoreWord(char* p, std::uint64_t word) {
  word = TextOrder(word);
  std::memcpy(p, &word, sizeof word);
}

// The first one to seven bytes of a text shorter than a word, held in a register: put together
// by overlapping loads (a copy through memory would stall every later load), zero bytes after.
inline std::uint64_t ShortTextWord(const char* s, std::size_t n) {
  auto byte = [s](std::size_t i) {
    return std::uint64_t{static_cast<unsigned char>(s[i])} << (8 * i);
  };
  if (n >= 4) {
    std::uint32_t low;
    std::uint32_t high;
    std::memcpy(&low, s, sizeof low);
    std::memcpy(&high, s + n - 4, sizeof high);
    if constexpr (std::endian::native != std::endian::little) {
      low = __builtin_bswap32(low);
      high = __builtin_bswap32(high);
    }
    return low | (std::uint64_t{high} << (8 * (n - 4)));
  }
  if (n == 0) return 0;
  return byte(0) | byte(n / 2) | byte(n - 1);
}

// x << (8 * bytes) for bytes 0 to 8, where 8 clears the word (a shift of 64 is made of two halves).
constexpr std::uint64_t ShiftUpBytes(std::uint64_t x, std::size_t bytes) {
  const auto half = static_cast<int>(4 * bytes);
  return (x << half) << half;
}

// The high bit of every byte that is not zero, exactly: no carry crosses a byte.
constexpr std::uint64_t NonZeroBytes(std::uint64_t word) {
  constexpr std::uint64_t Low7 = 0x7F * EveryByte;
  return (((word & Low7) + Low7) | word) & HighBits;
}

// The high bit of every byte that is not a digit. A carry out of a byte of 0xBA or more may mark
// the byte above it as well; callers only look at the first mark, or take the slower way then.
constexpr std::uint64_t NonDigitBytes(std::uint64_t word) {
  const std::uint64_t aboveNine = word + 0x46 * EveryByte;          // high bit: byte >= 0x3A
  const std::uint64_t atLeastZero = (word | HighBits) - ZeroChars;  // high bit: byte >= 0x30
  return (aboveNine | ~atLeastZero | word) & HighBits;
}

// How many of the word's bytes, from the first, are digits (0 to 8).
constexpr int LeadingDigitCount(std::uint64_t word) {
  const std::uint64_t notDigit = NonDigitBytes(word);
  // Without a branch for "all eight": the bit at 63 stops the count at 7, the comparison adds one.
  const int firstNonDigit = std::countr_zero(notDigit | (1ull << 63)) / 8;
  return firstNonDigit + static_cast<int>(notDigit == 0);
}

// The sum of the bytes (each lane small enough that the sum stays below 256).
constexpr int SumOfBytes(std::uint64_t lanes) {
  return static_cast<int>((lanes * EveryByte) >> 56);
}

// Digit bytes to their value: eight byte values 0 to 9, the first (most significant) digit in
// the lowest byte, to the number they spell. Pairs, then fours, then all eight, each step one
// multiplication for all lanes.   DigitBytesToValue(0x0807060504030201) -> 12345678
constexpr std::uint64_t DigitBytesToValue(std::uint64_t digits) {
  digits = (digits * 10 + (digits >> 8)) & 0x00FF00FF00FF00FF;
  digits = (digits * 100 + (digits >> 16)) & 0x0000FFFF0000FFFF;
  return (digits * 10000 + (digits >> 32)) & 0xFFFFFFFF;
}

// The value of the first count (0..8) digit characters of word: the digits put last, "0"s filled
// in before them, then DigitBytesToValue.
constexpr std::uint64_t LeadingDigitsValue(std::uint64_t word, int count) {
  // Count 8 shifts by 0 and fills nothing, count 0 leaves only "0"s.
  const auto missing = static_cast<std::size_t>(8 - count);
  word = ShiftUpBytes(word, missing) | ((ZeroChars >> (4 * count)) >> (4 * count));
  return DigitBytesToValue(word - ZeroChars);
}

// A value to its digit bytes, the inverse of DigitBytesToValue: the eight decimal digits of
// value < 10^8 as byte values 0 to 9, the first digit in the lowest byte.
//   ValueToDigitBytes(12345678) -> 0x0807060504030201
// The halves go into two 32-bit lanes, each lane into two 16-bit ones (x / 100), each of those
// into two bytes (y / 10), all lanes at once; every division is a multiplication by a scaled
// reciprocal that is exact over the lane's range, and no lane's product reaches into the next.
constexpr std::uint64_t ValueToDigitBytes(std::uint32_t value) {
  const std::uint64_t tenThousands = (value / 10'000) | (std::uint64_t{value % 10'000} << 32);
  // x / 100 = floor(x * 10486 / 2^20) for x < 10^4: the factor is 1/100 + 2.3e-7, which adds
  // less than 0.003 to a quotient whose fraction is at most 0.99. Products below 2^27.
  const std::uint64_t high = ((tenThousands * 10'486) >> 20) & 0x0000007F0000007F;
  const std::uint64_t hundreds = high | ((tenThousands - 100 * high) << 16);
  // y / 10 = floor(y * 103 / 2^10) for y < 100: the factor is 1/10 + 5.9e-4, which adds less
  // than 0.06 to a fraction of at most 0.9. Products below 2^14.
  const std::uint64_t tens = ((hundreds * 103) >> 10) & 0x000F000F000F000F;
  return tens | ((hundreds - 10 * tens) << 8);
}

struct DigitBytePair {
  std::uint64_t first;
  std::uint64_t second;
};

// ValueToDigitBytes of two values below 10^8. With SSE2 (x86-64) both go through the 16-bit lanes
// of one register: half the instructions of two scalar runs, and the write of a value needs both.
// Measured with core_bench (x86-64, Release with LTO, medians of 5 on a loaded 2-core machine):
// two scalar runs instead take about 11% more time per line read and written (49 against 44 ms
// for a million lines).
inline DigitBytePair TwoValuesToDigitBytes(std::uint32_t first, std::uint32_t second) {
#if LIFTCONV_HAVE_SSE2_DIGITS
  const __m128i values = _mm_set_epi64x(second, first);
  // The halves of four digits: x / 10^4 = x * ceil(2^45 / 10^4) >> 45 for x < 10^8.
  const __m128i high =
      _mm_srli_epi64(_mm_mul_epu32(values, _mm_set1_epi32(static_cast<int>(0xD1B71759u))), 45);
  const __m128i low = _mm_sub_epi32(values, _mm_mul_epu32(high, _mm_set1_epi32(10'000)));
  // 16-bit lanes: first's high and low half, then second's, each times four for the scaling below.
  const __m128i halves = _mm_slli_epi16(_mm_or_si128(high, _mm_slli_epi64(low, 16)), 2);
  // Each half y in four lanes, divided by 1000, 100, 10 and 1 in two high-half multiplications:
  // 4y * ceil(2^k / 10^i) >> 16, then by 2^(30 - k) >> 16, with k = 23, 19, 17, 15 (exact for
  // y < 10^4, as the tests check for every y); then each lane less ten times the one before it:
  // one digit a lane. (-32768 stands for 2^15 in an unsigned lane.)
  const __m128i divisors = _mm_setr_epi16(8389, 5243, 13108, -32768, 8389, 5243, 13108, -32768);
  const __m128i shifts =
      _mm_setr_epi16(1 << 7, 1 << 11, 1 << 13, -32768, 1 << 7, 1 << 11, 1 << 13, -32768);
  auto digits = [&](__m128i twoHalves) {
    const __m128i spread = _mm_unpacklo_epi32(twoHalves, twoHalves);
    const __m128i prefixes = _mm_mulhi_epu16(_mm_mulhi_epu16(spread, divisors), shifts);
    const __m128i tens = _mm_slli_epi64(_mm_mullo_epi16(prefixes, _mm_set1_epi16(10)), 16);
    return _mm_sub_epi16(prefixes, tens);
  };
  const __m128i packed = _mm_packus_epi16(digits(_mm_unpacklo_epi16(halves, halves)),
                                          digits(_mm_unpackhi_epi16(halves, halves)));
  return {static_cast<std::uint64_t>(_mm_cvtsi128_si64(packed)),
          static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(packed, packed)))};
#else
  return {ValueToDigitBytes(first), ValueToDigitBytes(second)};
#endif
}

}  // namespace liftconv
