#pragma once
// The decimal digits of numbers below 10^8 as the bytes of a 64-bit word, for writing values
// without a division per digit. Within core only: the value text writes with it.

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace liftconv {

// The eight decimal digits of value < 10^8 as byte values 0 to 9, the first digit in the lowest
// byte: the order of a text in a little-endian word. The halves go into two 32-bit lanes, each
// lane into two 16-bit ones (x / 100), each of those into two bytes (y / 10), all lanes at once;
// every division is a multiplication by a scaled reciprocal that is exact over the lane's range,
// and no lane's product reaches into the next one.
inline std::uint64_t EightDigitValues(std::uint32_t value) {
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

struct DigitWordPair {
  std::uint64_t first;
  std::uint64_t second;
};

// EightDigitValues of two values below 10^8. With SSE2 both go through the 16-bit lanes of one
// register: half the instructions of two scalar runs, and the write of a value needs both.
inline DigitWordPair TwoEightDigitValues(std::uint32_t first, std::uint32_t second) {
#if defined(__SSE2__)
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
  return {EightDigitValues(first), EightDigitValues(second)};
#endif
}

}  // namespace liftconv
