#pragma once
// 128-bit unsigned integers for the wide intermediate results of the extended type: a full
// 64 x 64 product, a 128 / 64 division, shifts and leading zeros. Compilers with a native
// 128-bit integer use it; the portable forms give the same results elsewhere.

#include <bit>
#include <cstdint>

namespace liftconv {

struct UInt128 {
  std::uint64_t high = 0;
  std::uint64_t low = 0;

  friend bool operator==(const UInt128&, const UInt128&) = default;
};

struct QuotientRemainder {
  std::uint64_t quotient = 0;
  std::uint64_t remainder = 0;
};

// The full product.  MultiplyFull(2^63, 4) -> {high 2, low 0}.
UInt128 MultiplyFull(std::uint64_t a, std::uint64_t b);

// dividend / divisor and its remainder; needs dividend.high < divisor (so the quotient fits).
//   DivideWide({1, 0}, 3) -> {quotient 0x5555555555555555, remainder 1}
QuotientRemainder DivideWide(UInt128 dividend, std::uint64_t divisor);

// The portable forms, used where the compiler has no 128-bit integer (and by the tests).
constexpr UInt128 MultiplyFullPortable(std::uint64_t a, std::uint64_t b);
constexpr QuotientRemainder DivideWidePortable(UInt128 dividend, std::uint64_t divisor);

// The same division by a divisor with its top bit set, through its precomputed reciprocal
// (Moeller and Granlund): two multiplications instead of a hardware divide, for divisors that
// are used again and again.  Reciprocal(d) = floor((2^128 - 1) / d) - 2^64.
constexpr std::uint64_t Reciprocal(std::uint64_t normalisedDivisor);
QuotientRemainder DivideWideByReciprocal(UInt128 dividend, std::uint64_t normalisedDivisor,
                                         std::uint64_t reciprocal);

// Shifts of 0 to 127 places.  ShiftLeft({0, 1}, 64) -> {1, 0}.
UInt128 ShiftLeft(UInt128 value, int places);
UInt128 ShiftRight(UInt128 value, int places);

// Leading zero bits: 128 for zero, 0 when the top bit is set.
int LeadingZeros(UInt128 value);

// value + addend, wrapping at 2^128.
UInt128 Add(UInt128 value, UInt128 addend);

// ---------------------------------------------------------------------------------------------

constexpr UInt128 MultiplyFullPortable(std::uint64_t a, std::uint64_t b) {
  constexpr std::uint64_t Mask32 = 0xFFFFFFFFu;
  const std::uint64_t aLow = a & Mask32, aHigh = a >> 32;
  const std::uint64_t bLow = b & Mask32, bHigh = b >> 32;
  const std::uint64_t lowLow = aLow * bLow;
  const std::uint64_t highLow = aHigh * bLow;
  const std::uint64_t lowHigh = aLow * bHigh;
  const std::uint64_t highHigh = aHigh * bHigh;
  const std::uint64_t middle = (lowLow >> 32) + (highLow & Mask32) + (lowHigh & Mask32);
  return {highHigh + (highLow >> 32) + (lowHigh >> 32) + (middle >> 32),
          (middle << 32) | (lowLow & Mask32)};
}

// Long division in two 32-bit digits (Knuth's algorithm D with a normalised divisor).
constexpr QuotientRemainder DivideWidePortable(UInt128 dividend, std::uint64_t divisor) {
  constexpr std::uint64_t Base = 1ull << 32;
  const int shift = std::countl_zero(divisor);
  const std::uint64_t d = divisor << shift;
  const std::uint64_t dHigh = d >> 32, dLow = d & 0xFFFFFFFFu;
  const std::uint64_t high =
      shift == 0 ? dividend.high : (dividend.high << shift) | (dividend.low >> (64 - shift));
  const std::uint64_t low = dividend.low << shift;
  const std::uint64_t low1 = low >> 32, low0 = low & 0xFFFFFFFFu;

  auto digit = [&](std::uint64_t top, std::uint64_t next) {
    // One quotient digit of (top * Base + next) / d, top < d.
    std::uint64_t q = top / dHigh;
    std::uint64_t r = top - q * dHigh;
    while (q >= Base || q * dLow > ((r << 32) | next)) {
      --q;
      r += dHigh;
      if (r >= Base) break;
    }
    return q;
  };
  const std::uint64_t q1 = digit(high, low1);
  const std::uint64_t rest = ((high << 32) | low1) - q1 * d;
  const std::uint64_t q0 = digit(rest, low0);
  const std::uint64_t remainder = ((rest << 32) | low0) - q0 * d;
  return {(q1 << 32) | q0, remainder >> shift};
}

#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 NativeUInt128;

inline UInt128 MultiplyFull(std::uint64_t a, std::uint64_t b) {
#if defined(__wasm__)
  // WebAssembly has no 64 x 64 -> 128 product: the compiler would call a library routine for
  // the whole 128 x 128 one; the four 32-bit pieces, inline, take less.
  return MultiplyFullPortable(a, b);
#else
  const NativeUInt128 product = static_cast<NativeUInt128>(a) * b;
  return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
#endif
}

inline QuotientRemainder DivideWide(UInt128 dividend, std::uint64_t divisor) {
#if defined(__x86_64__)
  // One divq: the quotient fits since high < divisor.
  std::uint64_t quotient, remainder;
  __asm__("divq %4"
          : "=a"(quotient), "=d"(remainder)
          : "a"(dividend.low), "d"(dividend.high), "r"(divisor));
  return {quotient, remainder};
#else
  const NativeUInt128 n = (static_cast<NativeUInt128>(dividend.high) << 64) | dividend.low;
  const auto quotient = static_cast<std::uint64_t>(n / divisor);
  return {quotient, dividend.low - quotient * divisor};
#endif
}
#else
inline UInt128 MultiplyFull(std::uint64_t a, std::uint64_t b) {
  return MultiplyFullPortable(a, b);
}
inline QuotientRemainder DivideWide(UInt128 dividend, std::uint64_t divisor) {
  return DivideWidePortable(dividend, divisor);
}
#endif

constexpr std::uint64_t Reciprocal(std::uint64_t normalisedDivisor) {
  return DivideWidePortable({~normalisedDivisor, ~0ull}, normalisedDivisor).quotient;
}

inline QuotientRemainder DivideWideByReciprocal(UInt128 dividend, std::uint64_t normalisedDivisor,
                                                std::uint64_t reciprocal) {
  const std::uint64_t d = normalisedDivisor;
  UInt128 q = MultiplyFull(reciprocal, dividend.high);
  q = Add(q, {dividend.high + 1, dividend.low});
  std::uint64_t quotient = q.high;
  std::uint64_t remainder = dividend.low - quotient * d;
  // The first correction is about as likely as not, so it is done with masks, not a branch.
  const std::uint64_t mask = 0 - static_cast<std::uint64_t>(remainder > q.low);
  quotient += mask;
  remainder += mask & d;
  if (remainder >= d) {  // rare
    ++quotient;
    remainder -= d;
  }
  return {quotient, remainder};
}

inline UInt128 ShiftLeft(UInt128 value, int places) {
  if (places == 0) return value;
  if (places >= 64) return {value.low << (places - 64), 0};
  return {(value.high << places) | (value.low >> (64 - places)), value.low << places};
}

inline UInt128 ShiftRight(UInt128 value, int places) {
  if (places == 0) return value;
  if (places >= 64) return {0, value.high >> (places - 64)};
  return {value.high >> places, (value.low >> places) | (value.high << (64 - places))};
}

inline int LeadingZeros(UInt128 value) {
  return value.high != 0 ? std::countl_zero(value.high) : 64 + std::countl_zero(value.low);
}

inline UInt128 Add(UInt128 value, UInt128 addend) {
  const std::uint64_t low = value.low + addend.low;
  return {value.high + addend.high + (low < value.low ? 1u : 0u), low};
}

}  // namespace liftconv
