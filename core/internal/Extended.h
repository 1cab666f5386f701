#pragma once
// The 80-bit extended format, carried out exactly in integers so that every machine gets the same
// bits: sign, 15-bit biased exponent, 64-bit significand with an explicit integer bit, subnormals
// and infinity. Every operation rounds to nearest, ties to even, as the x87 unit does at its full
// 64-bit precision. Only what the value text needs: multiply, divide, add of values of one sign,
// exact conversions in, rounding to double and to an integer.

#include <cstdint>

namespace liftconv {

class Extended {
 public:
  static constexpr int ExponentBias = 16383;
  static constexpr std::uint16_t InfinityExponent = 0x7FFF;  // biased; also the range's end
  static constexpr int SignificandBits = 64;
  static constexpr std::uint64_t IntegerBit = 1ull << 63;
  // Unbiased exponent of the integer bit of the smallest normal value (2^-16382), and the weight
  // of a subnormal's lowest bit (2^-16445).
  static constexpr int MinNormalExponent = 1 - ExponentBias;
  static constexpr int SubnormalLsbExponent = MinNormalExponent - (SignificandBits - 1);

  constexpr Extended() = default;  // +0

  // From its fields as the x87 unit stores them; a normal value has the integer bit set, a
  // subnormal (biased exponent 0) has it clear.
  //   FromParts(false, 16383, 1 << 63) -> 1.0      FromParts(true, 16384, 3 << 62) -> -3.0
  static constexpr Extended FromParts(bool negative, std::uint16_t biasedExponent,
                                      std::uint64_t significand) {
    Extended x;
    x.negative_ = negative;
    x.biasedExponent_ = biasedExponent;
    x.significand_ = significand;
    return x;
  }
  static constexpr Extended Infinity(bool negative) {
    return FromParts(negative, InfinityExponent, IntegerBit);
  }

  // Exact:  FromUInt64(10) -> 10.0   FromDouble(0.1) -> 0x3FFB CCCCCCCCCCCCD000
  static Extended FromUInt64(std::uint64_t value);
  static Extended FromDouble(double value);

  constexpr bool IsNegative() const { return negative_; }
  constexpr std::uint16_t BiasedExponent() const { return biasedExponent_; }
  constexpr std::uint64_t Significand() const { return significand_; }
  constexpr bool IsZero() const { return biasedExponent_ == 0 && significand_ == 0; }
  constexpr bool IsInfinite() const { return biasedExponent_ == InfinityExponent; }
  constexpr Extended Negated() const {
    return FromParts(!negative_, biasedExponent_, significand_);
  }

  friend constexpr bool operator==(const Extended&, const Extended&) = default;

 private:
  bool negative_ = false;
  std::uint16_t biasedExponent_ = 0;
  std::uint64_t significand_ = 0;
};

// a * b, rounded. A result beyond the range is infinity, below it a subnormal or zero.
//   3 * 0.1 (from double) -> 0x3FFD 9999999999999C00 (exact here); 2^16383 * 2 -> infinity
// Infinity times anything is infinity (a zero factor does not arise in the value text).
Extended Multiply(Extended a, Extended b);

// a / b, rounded; b must not be zero.  1 / 3 -> 0x3FFD AAAAAAAAAAAAAAAB
Extended Divide(Extended a, Extended b);

// a + b, rounded; a and b have the same sign (or one is zero).  2^64 + 1 -> 2^64 (a tie, even)
Extended Add(Extended a, Extended b);

// a rounded to an integer, ties to even.  2.5 -> 2.0   3.5 -> 4.0   -0.4 -> -0.0
Extended RoundToInteger(Extended a);

// a rounded to a double; subnormal doubles are rounded correctly, and a value whose rounding goes
// beyond the largest double sets overflow (infinity in, overflow out).
//   0x3FFF 8000000000000400 (1 + 2^-53, a tie) -> 1.0     2^1024 -> overflow
struct DoubleConversion {
  double value = 0;
  bool overflow = false;
};
DoubleConversion ToDouble(Extended a);

}  // namespace liftconv
