#pragma once
// Fused shortcuts through the extended steps for the usual values: each gives the bits that the
// general operations of Extended.h give for the same inputs, done straight in integers without
// their range handling, which these inputs never need. Private to core; the tests hold every one
// against the general operations.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/internal/BitCast.h"
#include "core/internal/DoubleFormat.h"
#include "core/internal/Extended.h"
#include "core/internal/UInt128.h"

namespace liftconv {

// Up to 10^27 every power of ten is exact in extended (5^27 < 2^64).
inline constexpr int ExactPowerOfTenLimit = 27;
inline constexpr int Decimals = 10;
inline constexpr std::uint64_t TenToTheDecimals = 10'000'000'000;

// Rounds the 64 bits of `kept` (integer bit set) to nearest even, given what lies below them:
// `half` the first bit below, `rest` any bit further down. Returns false on a carry out, when the
// value becomes 2^64 (the caller then holds 2^63 one exponent up).
//   kept 0x...01, half, no rest -> 0x...02 (the tie goes to even)
// Without branches: the rounding direction is as good as random, and a mispredicted jump would
// cost more than the whole rounding.
constexpr bool RoundSignificand(std::uint64_t& kept, bool half, bool rest) {
  const std::uint64_t up =
      static_cast<std::uint64_t>(half) & (static_cast<std::uint64_t>(rest) | kept);
  kept += up & 1;
  return (kept | ((up & 1) ^ 1)) != 0;
}

// ToDouble of the extended value significand * 2^(topExponent - 63), significand with its integer
// bit set and the value well inside the normal double range (-1022 < topExponent < 1023).
//   (2^63, 0, false) -> 1.0
inline double NormalExtendedToDouble(std::uint64_t significand, int topExponent, bool negative) {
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
      (static_cast<std::uint64_t>(topExponent + DoubleExponentBias - 1) << DoubleFractionBits) +
      kept;
  return BitCast<double>(bits);
}

// 10^m for m = 0..27 (exact in extended) with the reciprocal of its significand, for dividing
// without a hardware divide. 10^m = 5^m * 2^m.
struct ExactPower {
  std::uint64_t significand;
  int topExponent;
  std::uint64_t reciprocal;
};
inline constexpr std::array<ExactPower, ExactPowerOfTenLimit + 1> ExactPowers = [] {
  std::array<ExactPower, ExactPowerOfTenLimit + 1> powers{};
  std::uint64_t five = 1;
  for (int m = 0; m <= ExactPowerOfTenLimit; ++m, five *= 5) {
    const int shift = std::countl_zero(five);
    const std::uint64_t significand = five << shift;
    powers[static_cast<std::size_t>(m)] = {significand, m + 63 - shift, Reciprocal(significand)};
  }
  return powers;
}();

// ToDouble(n * 10^k) or ToDouble(n / 10^-k) in extended, for an integer n < 2^64 and |k| <= 27:
// the power is exact, so this is the one rounding of the exact product or quotient to extended,
// then the rounding to double.   (25, -1, false) -> 2.5   (92021, 27, false) -> 9.2021e31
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

// N for the double with these bits: RoundToInteger(Multiply(|v|, 10^10)), done in integers. None
// when N does not fit in 64 bits (or v is not finite).
//   bits of 1.5 -> 15000000000    bits of 1e-11 -> 0    bits of 1e300 -> none
inline std::optional<std::uint64_t> SmallRoundedProduct(std::uint64_t bits) {
  const auto exponentField =
      static_cast<int>((bits >> DoubleFractionBits) & DoubleExponentFieldMax);
  if (exponentField == DoubleExponentFieldMax) return std::nullopt;
  // A subnormal double times 10^10 is far below one half.
  if (exponentField == 0) return 0;
  const std::uint64_t m = (bits & DoubleFractionMask) | DoubleIntegerBit;
  // The exact product has at most 87 bits; keep 64 of them, rounded.
  const UInt128 product = MultiplyFull(m, TenToTheDecimals);
  // m >= 2^52 makes it at least 2^85: 22 to 23 bits are dropped.
  const int dropped = 64 - std::countl_zero(product.high);
  std::uint64_t kept = (product.high << (64 - dropped)) | (product.low >> dropped);
  const std::uint64_t below = product.low << (64 - dropped);
  int lsbExponent = exponentField - DoubleLsbExponentOffset + dropped;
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

}  // namespace liftconv
