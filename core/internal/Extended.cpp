#include "core/internal/Extended.h"

#include <bit>
#include <utility>

#include "core/internal/BitCast.h"
#include "core/internal/DoubleFormat.h"
#include "core/internal/UInt128.h"

namespace liftconv {
namespace {

// A finite nonzero magnitude as significand * 2^lsbExponent.
struct Unpacked {
  std::uint64_t significand;
  int lsbExponent;
};

Unpacked Unpack(Extended x) {
  const int biased = x.BiasedExponent() == 0 ? 1 : x.BiasedExponent();
  return {x.Significand(), biased - Extended::ExponentBias - (Extended::SignificandBits - 1)};
}

// The same, shifted so that the integer bit is set (subnormals get an exponent below the range).
Unpacked UnpackNormalised(Extended x) {
  Unpacked u = Unpack(x);
  const int shift = std::countl_zero(u.significand);
  u.significand <<= shift;
  u.lsbExponent -= shift;
  return u;
}

// The bits of value shifted right by places (1..128), rounded to nearest, ties to even; sticky
// says that nonzero bits lie below value's lowest bit. The caller makes sure the kept part fits
// in 64 bits; carry is set when rounding up overflows them (the kept part is then 0).
struct Rounded {
  std::uint64_t kept;
  bool carry;
};

Rounded ShiftRightRounded(UInt128 value, int places, bool sticky) {
  std::uint64_t kept;
  bool half;
  bool rest;
  if (places > 128) {
    kept = 0;
    half = false;
    rest = true;
  } else if (places == 128) {
    kept = 0;
    half = (value.high >> 63) != 0;
    rest = (value.high << 1) != 0 || value.low != 0 || sticky;
  } else {
    kept = ShiftRight(value, places).low;
    const UInt128 below = ShiftLeft(value, 128 - places);  // the dropped bits, at the top
    half = (below.high >> 63) != 0;
    rest = (below.high << 1) != 0 || below.low != 0 || sticky;
  }
  if (half && (rest || (kept & 1) != 0)) {
    ++kept;
    return {kept, kept == 0};
  }
  return {kept, false};
}

// Rounds (wide + a sticky tail) * 2^lsbExponent to the extended format: normal, subnormal, zero
// or infinity. Callers give at least 66 significant bits whenever sticky is set.
Extended RoundPack(bool negative, int lsbExponent, UInt128 wide, bool sticky) {
  const int zeros = LeadingZeros(wide);
  if (zeros == 128) return Extended::FromParts(negative, 0, 0);
  const int top = 127 - zeros;
  const int topExponent = lsbExponent + top;
  const bool subnormal = topExponent < Extended::MinNormalExponent;
  const int drop = subnormal ? Extended::SubnormalLsbExponent - lsbExponent
                             : top - (Extended::SignificandBits - 1);
  int biased = subnormal ? 0 : topExponent + Extended::ExponentBias;
  std::uint64_t significand;
  if (drop <= 0) {
    significand = wide.low << -drop;
  } else {
    const Rounded r = ShiftRightRounded(wide, drop, sticky);
    significand = r.kept;
    if (r.carry) {
      significand = Extended::IntegerBit;
      ++biased;
    }
  }
  // A subnormal that rounds up into the integer bit is the smallest normal value.
  if (biased == 0 && (significand & Extended::IntegerBit) != 0) biased = 1;
  if (biased >= Extended::InfinityExponent) return Extended::Infinity(negative);
  return Extended::FromParts(negative, static_cast<std::uint16_t>(biased), significand);
}

}  // namespace

Extended Extended::FromUInt64(std::uint64_t value) {
  if (value == 0) return Extended();
  const int shift = std::countl_zero(value);
  return FromParts(false, static_cast<std::uint16_t>(ExponentBias + 63 - shift), value << shift);
}

Extended Extended::FromDouble(double value) {
  const auto bits = BitCast<std::uint64_t>(value);
  const bool negative = (bits >> 63) != 0;
  const auto exponentField =
      static_cast<int>((bits >> DoubleFractionBits) & DoubleExponentFieldMax);
  const std::uint64_t fraction = bits & DoubleFractionMask;
  if (exponentField == DoubleExponentFieldMax) return Infinity(negative);
  if (exponentField == 0) {
    if (fraction == 0) return FromParts(negative, 0, 0);
    const int shift = std::countl_zero(fraction);
    const int topExponent = DoubleSubnormalLsbExponent + 63 - shift;
    return FromParts(negative, static_cast<std::uint16_t>(topExponent + ExponentBias),
                     fraction << shift);
  }
  const int topExponent = exponentField - DoubleExponentBias;
  return FromParts(negative, static_cast<std::uint16_t>(topExponent + ExponentBias),
                   ((fraction | DoubleIntegerBit) << (63 - DoubleFractionBits)));
}

Extended Multiply(Extended a, Extended b) {
  const bool negative = a.IsNegative() != b.IsNegative();
  if (a.IsInfinite() || b.IsInfinite()) return Extended::Infinity(negative);
  if (a.IsZero() || b.IsZero()) return Extended::FromParts(negative, 0, 0);
  const Unpacked x = Unpack(a);
  const Unpacked y = Unpack(b);
  return RoundPack(negative, x.lsbExponent + y.lsbExponent,
                   MultiplyFull(x.significand, y.significand), false);
}

Extended Divide(Extended a, Extended b) {
  const bool negative = a.IsNegative() != b.IsNegative();
  if (a.IsInfinite() || b.IsZero()) return Extended::Infinity(negative);
  if (a.IsZero() || b.IsInfinite()) return Extended::FromParts(negative, 0, 0);
  const Unpacked x = UnpackNormalised(a);
  const Unpacked y = UnpackNormalised(b);
  // Two 64-bit quotient digits of x * 2^s / y, with s chosen so that the first digit fits.
  const bool halve = x.significand >= y.significand;
  const UInt128 dividend =
      halve ? UInt128{x.significand >> 1, x.significand << 63} : UInt128{x.significand, 0};
  const int s = halve ? 63 : 64;
  const QuotientRemainder first = DivideWide(dividend, y.significand);
  const QuotientRemainder second = DivideWide({first.remainder, 0}, y.significand);
  return RoundPack(negative, x.lsbExponent - y.lsbExponent - s - 64,
                   {first.quotient, second.quotient}, second.remainder != 0);
}

Extended Add(Extended a, Extended b) {
  const bool negative = a.IsNegative() && b.IsNegative();
  if (a.IsInfinite() || b.IsInfinite()) return Extended::Infinity(negative);
  if (b.IsZero()) return a.IsZero() ? Extended::FromParts(negative, 0, 0) : a;
  if (a.IsZero()) return b;
  Unpacked x = Unpack(a);
  Unpacked y = Unpack(b);
  if (x.lsbExponent < y.lsbExponent) std::swap(x, y);
  // x at bits 62..125 leaves room for the carry and 62 bits of y below x's lowest bit.
  constexpr int Room = 62;
  const UInt128 wideX = ShiftLeft({0, x.significand}, Room);
  const int shift = Room - (x.lsbExponent - y.lsbExponent);
  UInt128 wideY;
  bool sticky = false;
  if (shift >= 0) {
    wideY = ShiftLeft({0, y.significand}, shift);
  } else if (shift > -64) {
    wideY = {0, y.significand >> -shift};
    sticky = (y.significand << (64 + shift)) != 0;
  } else {
    wideY = {0, 0};
    sticky = true;
  }
  return RoundPack(negative, x.lsbExponent - Room, Add(wideX, wideY), sticky);
}

Extended RoundToInteger(Extended a) {
  if (a.IsInfinite() || a.IsZero()) return a;
  const Unpacked x = Unpack(a);
  if (x.lsbExponent >= 0) return a;
  const int drop = -x.lsbExponent;
  const Rounded r = ShiftRightRounded({0, x.significand}, drop, false);
  // drop >= 1, so the kept part and a carry out of it fit in 64 bits.
  if (r.kept == 0) return Extended::FromParts(a.IsNegative(), 0, 0);
  const Extended magnitude = Extended::FromUInt64(r.kept);
  return a.IsNegative() ? magnitude.Negated() : magnitude;
}

DoubleConversion ToDouble(Extended a) {
  const std::uint64_t signBit = a.IsNegative() ? DoubleSignBit : 0;
  auto make = [signBit](std::uint64_t magnitude) { return BitCast<double>(signBit | magnitude); };
  if (a.IsInfinite()) return {make(DoubleInfinityBits), true};
  if (a.IsZero()) return {make(0), false};
  const Unpacked x = UnpackNormalised(a);
  const int topExponent = x.lsbExponent + 63;
  if (topExponent > DoubleMaxExponent) return {make(DoubleInfinityBits), true};
  // Keep 53 bits, or fewer down to the subnormal grid. A normal result carries its integer bit
  // into the exponent field, which is why the field is one less here; a subnormal one, or one
  // that rounds up to the smallest normal, needs no exponent at all.
  const bool subnormal = topExponent < DoubleMinNormalExponent;
  const int drop = subnormal ? DoubleSubnormalLsbExponent - x.lsbExponent : 63 - DoubleFractionBits;
  const Rounded r = ShiftRightRounded({0, x.significand}, drop, false);
  const std::uint64_t exponentField =
      subnormal
          ? 0
          : static_cast<std::uint64_t>(topExponent + DoubleExponentBias - 1) << DoubleFractionBits;
  const std::uint64_t magnitude = exponentField + r.kept;
  if (magnitude >= DoubleInfinityBits) return {make(DoubleInfinityBits), true};
  return {make(magnitude), false};
}

}  // namespace liftconv
