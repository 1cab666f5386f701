#pragma once
// The fields of an IEEE 754 double, for the steps that take one apart or build one from its bits.
// Private to core.

#include <cstdint>

namespace liftconv {

inline constexpr int DoubleFractionBits = 52;
inline constexpr int DoubleExponentBias = 1023;
inline constexpr int DoubleMaxExponent = 1023;
inline constexpr int DoubleMinNormalExponent = -1022;
inline constexpr int DoubleSubnormalLsbExponent = -1074;
inline constexpr int DoubleExponentFieldMax = 0x7FF;  // infinities and NaNs
// The exponent field less this is the weight of the lowest significand bit of a normal double.
inline constexpr int DoubleLsbExponentOffset = DoubleExponentBias + DoubleFractionBits;
// The stored fraction bits; a normal double's integer bit is the next one up.
inline constexpr std::uint64_t DoubleFractionMask = (1ull << DoubleFractionBits) - 1;
inline constexpr std::uint64_t DoubleIntegerBit = DoubleFractionMask + 1;
inline constexpr std::uint64_t DoubleSignBit = 1ull << 63;
inline constexpr std::uint64_t DoubleInfinityBits = 0x7FF0000000000000ull;

}  // namespace liftconv
