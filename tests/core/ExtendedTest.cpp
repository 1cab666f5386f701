// The exact extended type and its 128-bit helpers, held against bit patterns worked out by hand
// (built from sign, exponent and significand, not from literals) and, where long double is the
// x87 format, against the hardware.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/internal/Extended.h"
#include "core/internal/PowersOfTen.h"
#include "core/internal/UInt128.h"
#include "tests/core/MpfrReference.h"
#include "tests/core/X87Reference.h"

namespace liftconv {
namespace {

// The tests build operands from sign, exponent and significand, run them through the arithmetic
// and compare the results as text from Show, so a wrong sign of zero or a single wrong last bit
// fails and is readable. Fixed tables pin ties, carries and the ends of the range, while seeded
// random loops set one route against another: portable against native 128-bit helpers, and the
// software type against the hardware. The power-of-ten table is checked twice, against big-integer
// arithmetic and against long double literals, both in the order that TableExponents lists. Tests
// that need the x87 format report themselves as skipped where it is not available.
constexpr std::uint16_t Bias = Extended::ExponentBias;

// sign, unbiased exponent of the integer bit, significand.
Extended X(bool negative, int exponent, std::uint64_t significand) {
  // The significand is passed on as given, so a normal value must bring its own integer bit. The
  // exponent must stay in the normal range, because the cast would wrap a sum below zero into a
  // large exponent.
  return Extended::FromParts(negative, static_cast<std::uint16_t>(exponent + Bias), significand);
}
Extended Pos(int exponent, std::uint64_t significand) {
  return X(false, exponent, significand);
}
// With exponent field 0 the significand counts units of the smallest subnormal, the same unit that
// exponent field 1 uses. So Subnormal(Top >> 1) is exactly half of SmallestNormal.
Extended Subnormal(std::uint64_t significand) {
  return Extended::FromParts(false, 0, significand);
}

// The bytes are copied so that subnormals and chosen last bits arrive exactly, with no decimal
// literal to be rounded.
double DoubleFromBits(std::uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}
// Comparing bits rather than doubles keeps -0.0 apart from 0.0, which == would call equal.
std::uint64_t BitsOf(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Gives the sign, four hex digits of biased exponent and sixteen of significand, so One reads
// "+3FFF 8000000000000000". Since the sign is always printed, zero and negative zero give
// different texts.
std::string Show(Extended x) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%s%04X %016llX", x.IsNegative() ? "-" : "+",
                x.BiasedExponent(), static_cast<unsigned long long>(x.Significand()));
  return buffer;
}

// The explicit integer bit of the significand, worth 2^exponent. The bits below it are the
// fraction, so 0xC000000000000000 stands for 1.5 and Three is 1.5 * 2.
constexpr std::uint64_t Top = 1ull << 63;
const Extended One = Pos(0, Top);
const Extended Two = Pos(1, Top);
const Extended Three = Pos(1, 0xC000000000000000);
// Exponent field 0x7FFE is the highest for a finite value; 0x7FFF belongs to infinity and NaN.
const Extended Largest = Extended::FromParts(false, 0x7FFE, ~0ull);
const Extended SmallestNormal = Extended::FromParts(false, 1, Top);

TEST(UInt128, PortableFormsAgreeWithTheCompilersOnRandomOperands) {
  std::mt19937_64 random(20261216);
  for (int i = 0; i < 20000; ++i) {
    // The random shift gives operands of every length from 64 bits down. Unshifted draws would
    // nearly all be close to 64 bits long and seldom leave the high half of a product empty.
    const std::uint64_t a = random() >> (random() % 64);
    const std::uint64_t b = random() >> (random() % 64);
    ASSERT_EQ(MultiplyFullPortable(a, b), MultiplyFull(a, b)) << a << " * " << b;
    // A divisor of zero has no quotient, so it is replaced by one.
    const std::uint64_t divisor = b == 0 ? 1 : b;
    // The high half is reduced below the divisor because only then does the quotient fit in 64
    // bits.
    const UInt128 dividend{a % divisor, random()};
    const QuotientRemainder portable = DivideWidePortable(dividend, divisor);
    const QuotientRemainder native = DivideWide(dividend, divisor);
    ASSERT_EQ(portable.quotient, native.quotient);
    ASSERT_EQ(portable.remainder, native.remainder);
    // quotient * divisor + remainder rebuilds the dividend.
    const UInt128 back = Add(MultiplyFull(native.quotient, divisor), {0, native.remainder});
    ASSERT_EQ(back, dividend);
    ASSERT_LT(native.remainder, divisor);
    // The reciprocal route, for a divisor with its top bit set.
    const std::uint64_t normalised = divisor | Top;
    // Setting the top bit changed the divisor, so the high half is reduced again, against the new
    // one, to keep the quotient within 64 bits.
    const UInt128 wide{dividend.high % normalised, dividend.low};
    const QuotientRemainder byReciprocal =
        DivideWideByReciprocal(wide, normalised, Reciprocal(normalised));
    const QuotientRemainder byDivide = DivideWide(wide, normalised);
    ASSERT_EQ(byReciprocal.quotient, byDivide.quotient);
    ASSERT_EQ(byReciprocal.remainder, byDivide.remainder);
  }
}

TEST(UInt128, KnownProductsQuotientsAndShifts) {
  // (2^64 - 1)^2 = 2^128 - 2^65 + 1, which leaves 2^64 - 2 in the high half and 1 in the low half.
  EXPECT_EQ(MultiplyFullPortable(~0ull, ~0ull), (UInt128{~0ull - 1, 1}));
  EXPECT_EQ(MultiplyFullPortable(Top, 4), (UInt128{2, 0}));
  // The dividend is 2^64, one more than 3 * 0x5555555555555555.
  const QuotientRemainder third = DivideWidePortable({1, 0}, 3);
  EXPECT_EQ(third.quotient, 0x5555555555555555u);
  EXPECT_EQ(third.remainder, 1u);
  // The high half is one below the divisor, the most that is allowed. With d = 2^64 - 1 the
  // dividend is d * d + (d - 1), so quotient and remainder both reach their largest values.
  const QuotientRemainder big = DivideWidePortable({~0ull - 1, ~0ull}, ~0ull);
  EXPECT_EQ(big.quotient, ~0ull);
  EXPECT_EQ(big.remainder, ~0ull - 1);
  EXPECT_EQ(ShiftLeft({0, 1}, 64), (UInt128{1, 0}));
  EXPECT_EQ(ShiftLeft({0, 3}, 127), (UInt128{Top, 0}));
  EXPECT_EQ(ShiftRight({Top, 0}, 127), (UInt128{0, 1}));
  // Bit 64 crosses into the low half as its top bit, while the 2 already there becomes 1.
  EXPECT_EQ(ShiftRight({1, 2}, 1), (UInt128{0, Top | 1}));
  // Zero has no leading one, and the expected count is the full width.
  EXPECT_EQ(LeadingZeros({0, 0}), 128);
  EXPECT_EQ(LeadingZeros({0, 1}), 127);
  EXPECT_EQ(LeadingZeros({Top, 0}), 0);
}

// One row for the multiply, divide and add tables; the text in what names the row when its check
// fails.
struct BinaryCase {
  const char* what;
  Extended a;
  Extended b;
  Extended expected;
};

TEST(Extended, MultiplyRoundsToNearestEvenAndMeetsTheRangeEnds) {
  // In the first tie 3 * (2^63 + 1) = 3 * 2^63 + 3 needs 65 bits, so the last kept bit is worth 2
  // and the low part is 1.5 units: it goes to the even 2. With 2^63 + 3 the low part is 9, or 4.5
  // units, and goes to 4. Among the subnormals the unit is fixed, so 3/4 of the smallest one
  // rounds up to 1 unit and half of it ties to 0.
  const std::vector<BinaryCase> cases = {
      // what                              a                          b            expected
      {"exact", Three, Three, Pos(3, 0x9000000000000000)},
      {"tie, odd kept part rounds up", Three, Pos(63, Top | 1), Pos(64, 0xC000000000000002)},
      {"tie, even kept part stays", Three, Pos(63, Top | 3), Pos(64, 0xC000000000000004)},
      {"below half", Pos(63, Top | 1), Pos(63, Top | 1), Pos(126, Top | 2)},
      {"all ones squared", Pos(0, ~0ull), Pos(0, ~0ull), Pos(1, ~0ull - 1)},
      {"sign", Three.Negated(), Two, X(true, 2, 0xC000000000000000)},
      {"overflow to infinity", Largest, Two, Extended::Infinity(false)},
      {"largest stays", Largest, One, Largest},
      {"into the subnormals", SmallestNormal, Pos(-1, Top), Subnormal(Top >> 1)},
      {"smallest subnormal times 3/4 rounds up", Subnormal(1), Pos(-1, 0xC000000000000000),
       Subnormal(1)},
      {"smallest subnormal halved is a tie to zero", Subnormal(1), Pos(-1, Top), Subnormal(0)},
      {"subnormal times subnormal underflows to zero", Subnormal(Top >> 1), Subnormal(Top >> 1),
       Subnormal(0)},
      {"subnormal back up to normal", Subnormal(Top >> 1), Two, SmallestNormal},
      {"infinity stays", Extended::Infinity(false), Pos(-100, Top), Extended::Infinity(false)},
  };
  for (const BinaryCase& c : cases) {
    EXPECT_EQ(Show(Multiply(c.a, c.b)), Show(c.expected)) << c.what;
  }
}

TEST(Extended, DivideRoundsToNearestEvenAndMeetsTheRangeEnds) {
  // When the dividend's significand is below the divisor's, the quotient of the two lies under 1
  // and the exponent drops by one more: 1/3 is 1 / (1.5 * 2), which ends at exponent -2 rather
  // than -1. For 1.5 / 1.25 = 1.2 no such step is needed. Among the subnormals the tie is judged
  // at the fixed unit, so 3 units halved are 1.5 and go to 2.
  const std::vector<BinaryCase> cases = {
      // what                          a                   b          expected
      {"1/3 rounds up", One, Three, Pos(-2, 0xAAAAAAAAAAAAAAAB)},
      {"2/3", Two, Three, Pos(-1, 0xAAAAAAAAAAAAAAAB)},
      {"exact", Pos(3, 0x9000000000000000), Three, Three},
      {"dividend significand above the divisor's", Pos(0, 0xC000000000000000),
       Pos(0, 0xA000000000000000), Pos(0, 0x999999999999999A)},
      {"1/10 rounds up", One, Pos(3, 0xA000000000000000), Pos(-4, 0xCCCCCCCCCCCCCCCD)},
      {"sign", One.Negated(), Three, X(true, -2, 0xAAAAAAAAAAAAAAAB)},
      {"overflow", Largest, Pos(-1, Top), Extended::Infinity(false)},
      {"to a subnormal", SmallestNormal, Pos(2, Top), Subnormal(Top >> 2)},
      {"subnormal tie to even (1.5 -> 2)", Subnormal(3), Two, Subnormal(2)},
      {"subnormal tie to even (0.5 -> 0)", Subnormal(1), Two, Subnormal(0)},
      {"subnormal dividend", Subnormal(6), Three, Subnormal(2)},
      // 1 / (1 - 2^-64) = 1 + 2^-64 + 2^-128 + ...: the 128 quotient bits end exactly on the half
      // bit, and only the remainder says that the value lies above the tie.
      {"the remainder lifts a tie", One, Pos(-1, ~0ull), Pos(0, Top | 1)},
  };
  for (const BinaryCase& c : cases) {
    EXPECT_EQ(Show(Divide(c.a, c.b)), Show(c.expected)) << c.what;
  }
}

TEST(Extended, AddRoundsToNearestEven) {
  const Extended twoTo64 = Pos(64, Top);
  // At 2^64 the last significand bit is worth 2, so adding 1 is exactly half a unit and adding 3
  // is one and a half. The row to infinity adds half a unit to Largest, whose last bit is odd: the
  // tie rounds up and the carry leaves the range. Both operands of each row have the same sign.
  const std::vector<BinaryCase> cases = {
      // what                                a         b                    expected
      {"exact", One, Two, Three},
      {"2^64 + 1 is a tie, even stays", twoTo64, One, twoTo64},
      {"2^64 + 3 is a tie, odd rounds up", twoTo64, Three, Pos(64, Top | 2)},
      {"2^64 + 1.5 is above half", twoTo64, Pos(0, 0xC000000000000000), Pos(64, Top | 1)},
      {"far below only sets sticky", Pos(64, Top | 1), Pos(-100, Top), Pos(64, Top | 1)},
      // 2^64 + 1 + 2^-63: the half bit with sticky bits shifted out below it, so above the tie.
      {"sticky bits past the room lift a tie", twoTo64, Pos(0, Top | 1), Pos(64, Top | 1)},
      {"carry into the exponent", Pos(0, ~0ull), Pos(-64, Top), Pos(1, Top)},
      {"two subnormals into the smallest normal", Subnormal(Top - 1), Subnormal(1), SmallestNormal},
      {"negative pair", One.Negated(), Two.Negated(), Three.Negated()},
      {"to infinity", Largest, Pos(16383 - 64, Top), Extended::Infinity(false)},
      {"zero", Extended(), Three, Three},
  };
  for (const BinaryCase& c : cases) {
    EXPECT_EQ(Show(Add(c.a, c.b)), Show(c.expected)) << c.what;
  }
  // The sum of two negative zeros is negative zero, which a comparison by value could not tell
  // from positive zero.
  EXPECT_EQ(Show(Add(Extended().Negated(), Extended().Negated())), Show(Extended().Negated()));
}

TEST(Extended, RoundToIntegerGoesToTheEvenNeighbourOnTies) {
  struct Case {
    Extended in;
    Extended expected;
  };
  // At exponent 62 the last significand bit is worth one half, so this is the highest exponent at
  // which a fraction can remain; from 63 on the value must come back unchanged. Results that round
  // to zero keep the sign of the input.
  const std::vector<Case> cases = {
      // in                               expected
      {Pos(1, 0xA000000000000000), Two},                        // 2.5 -> 2
      {Pos(1, 0xE000000000000000), Pos(2, Top)},                // 3.5 -> 4
      {Pos(-1, Top), Extended()},                               // 0.5 -> 0
      {Pos(0, 0xC000000000000000), Two},                        // 1.5 -> 2
      {Pos(-1, Top | 1), One},                                  // just above 0.5 -> 1
      {X(true, -2, 0xCCCCCCCCCCCCCCCD), Extended().Negated()},  // -0.4 -> -0
      {Pos(62, Top | 1), Pos(62, Top)},                         // 2^62 + 0.5 -> 2^62
      {Pos(62, Top | 3), Pos(62, Top | 4)},                     // 2^62 + 1.5 -> 2^62 + 2
      {Pos(63, ~0ull), Pos(63, ~0ull)},                         // already an integer
      {Pos(-16000, Top), Extended()},                           // far below
      {Subnormal(5), Extended()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Show(RoundToInteger(c.in)), Show(c.expected)) << Show(c.in);
  }
}

TEST(Extended, ToDoubleRoundsOnceWithSubnormalsAndOverflow) {
  struct Case {
    const char* what;
    Extended in;
    std::uint64_t bits;
    bool overflow;
  };
  // A normal double keeps 53 of the 64 significand bits, so 0x800 is the last kept bit and 0x400
  // is the half. Below 2^-1022 more bits fall away, and rounding to 53 bits first would go wrong:
  // 2^-1075 plus its last bit would shrink to exactly 2^-1075, tie to zero and miss the expected
  // smallest subnormal.
  const std::uint64_t maxDouble = 0x7FEFFFFFFFFFFFFF;
  const std::vector<Case> cases = {
      // what                                  in                              bits     overflow
      {"one", One, 0x3FF0000000000000, false},
      {"1 + 2^-53 is a tie to even", Pos(0, Top | 0x400), 0x3FF0000000000000, false},
      {"1 + 3 * 2^-53 is a tie to odd: up", Pos(0, Top | 0xC00), 0x3FF0000000000002, false},
      {"1 + 2^-53 + a little", Pos(0, Top | 0x401), 0x3FF0000000000001, false},
      {"all ones carry to 2", Pos(0, ~0ull), 0x4000000000000000, false},
      {"negative", Three.Negated(), 0xC008000000000000, false},
      {"largest double", Pos(1023, ~0ull << 11), maxDouble, false},
      {"just below the overflow tie", Pos(1023, 0xFFFFFFFFFFFFFBFF), maxDouble, false},
      {"the overflow tie", Pos(1023, ~0ull << 10), 0x7FF0000000000000, true},
      {"2^1024", Pos(1024, Top), 0x7FF0000000000000, true},
      {"infinity", Extended::Infinity(true), 0xFFF0000000000000, true},
      {"smallest normal", Pos(-1022, Top), 0x0010000000000000, false},
      {"largest subnormal rounds up to normal", Pos(-1023, ~0ull), 0x0010000000000000, false},
      {"subnormal", Pos(-1030, Top), 0x0000100000000000, false},
      {"1.5 * 2^-1074 is a tie: up to even", Pos(-1074, 0xC000000000000000), 2, false},
      {"2.5 * 2^-1074 is a tie: down to even", Pos(-1073, 0xA000000000000000), 2, false},
      {"2^-1075 is a tie to zero", Pos(-1075, Top), 0, false},
      {"above 2^-1075 is the smallest", Pos(-1075, Top | 1), 1, false},
      {"far below", Pos(-5000, Top), 0, false},
      {"an extended subnormal", Subnormal(~0ull), 0, false},
      {"negative zero", Extended().Negated(), 0x8000000000000000, false},
  };
  for (const Case& c : cases) {
    const DoubleConversion result = ToDouble(c.in);
    EXPECT_EQ(BitsOf(result.value), c.bits) << c.what;
    // The flag is expected both when a finite value rounds past the largest double and when the
    // input is already infinite.
    EXPECT_EQ(result.overflow, c.overflow) << c.what;
  }
}

TEST(Extended, ExactConversionsIn) {
  EXPECT_EQ(Show(Extended::FromUInt64(10)), Show(Pos(3, 0xA000000000000000)));
  EXPECT_EQ(Show(Extended::FromUInt64(~0ull)), Show(Pos(63, ~0ull)));
  EXPECT_EQ(Show(Extended::FromUInt64(0)), Show(Extended()));
  // The double's 53-bit significand 0x1999999999999A moves up by 11 bits, and the new low bits are
  // zero. The result is the double's value, not a closer approximation of one tenth.
  EXPECT_EQ(Show(Extended::FromDouble(0.1)), Show(Pos(-4, 0xCCCCCCCCCCCCD000)));
  EXPECT_EQ(Show(Extended::FromDouble(-0.0)), Show(Extended().Negated()));
  // Subnormal doubles become normal here, since the extended exponent reaches much lower. The
  // smallest is a lone integer bit at 2^-1074; the largest has 52 one bits, which move up by 12.
  EXPECT_EQ(Show(Extended::FromDouble(DoubleFromBits(1))), Show(Pos(-1074, Top)));
  EXPECT_EQ(Show(Extended::FromDouble(DoubleFromBits(0x000FFFFFFFFFFFFF))),
            Show(Pos(-1023, 0xFFFFFFFFFFFFF000)));
  // Every double comes back unchanged.
  std::mt19937_64 random(7);
  for (int i = 0; i < 10000; ++i) {
    const std::uint64_t bits = random();
    // An exponent field of all ones means infinity or NaN, so those patterns are left out of the
    // round trip.
    if ((bits & 0x7FF0000000000000) == 0x7FF0000000000000) continue;
    ASSERT_EQ(BitsOf(ToDouble(Extended::FromDouble(DoubleFromBits(bits))).value), bits);
  }
}

// 10^j as an exact big integer (32-bit words, least significant first), rounded to 64 bits.
Extended ExactPowerOfTen(int j) {
  std::vector<std::uint32_t> words{1};
  for (int i = 0; i < j; ++i) {
    std::uint64_t carry = 0;
    for (std::uint32_t& w : words) {
      // A word times 10 plus a carry of at most 9 fits easily in 64 bits.
      const std::uint64_t t = std::uint64_t{w} * 10 + carry;
      w = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    // A word is added only when it is not zero, so the highest word always holds a set bit and the
    // search for the top bit below must end.
    if (carry != 0) words.push_back(static_cast<std::uint32_t>(carry));
  }
  // Positions below bit 0 read as zero, which fills up the significand of powers shorter than 64
  // bits. For j = 0 the only set bit is bit 0, and the 63 places after it are such zeros.
  auto bit = [&](int index) {
    return index >= 0 && ((words[static_cast<std::size_t>(index / 32)] >> (index % 32)) & 1) != 0;
  };
  int top = static_cast<int>(words.size()) * 32 - 1;
  while (!bit(top)) --top;
  std::uint64_t significand = 0;
  for (int i = 0; i < 64; ++i) significand = (significand << 1) | (bit(top - i) ? 1 : 0);
  // The first bit past the 64 kept ones is the half; any set bit further down puts the value above
  // the tie.
  const bool half = bit(top - 64);
  bool rest = false;
  for (int i = top - 65; i >= 0 && !rest; --i) rest = bit(i);
  int exponent = top;
  if (half && (rest || (significand & 1) != 0)) {
    // Rounding up a significand of all ones wraps it to zero, which stands for 2^64: the integer
    // bit alone, one exponent higher.
    if (++significand == 0) {
      significand = Top;
      ++exponent;
    }
  }
  return Pos(exponent, significand);
}

std::vector<int> TableExponents() {
  std::vector<int> exponents;
  for (int j = 0; j < PowerOfTenSmallCount; ++j) exponents.push_back(j);
  // Counting starts at 1 here and in the next loop, because multiple 0 is 10^0, which the first
  // loop has already listed.
  for (int i = 1; i < PowerOfTenMiddleCount; ++i) exponents.push_back(PowerOfTenSmallCount * i);
  for (int i = 1; i < PowerOfTenLargeCount; ++i) exponents.push_back(PowerOfTenLargeStep * i);
  return exponents;
}

TEST(PowersOfTen, EveryEntryIsTheExactPowerRoundedToNearest) {
  const std::vector<int> exponents = TableExponents();
  // 32 small, 15 middle and 9 large exponents. The fixed number keeps the loop from passing on a
  // list that has lost entries.
  ASSERT_EQ(exponents.size(), 56u);
  for (const int j : exponents) {
    EXPECT_EQ(Show(PowerOfTen(j)), Show(ExactPowerOfTen(j))) << "10^" << j;
  }
}

#if LIFTCONV_HAVE_X87_REFERENCE
// Only the first ten bytes hold the value, the significand in eight and the sign with the exponent
// in two. The rest of a long double is padding and is ignored.
Extended FromLongDouble(long double value) {
  unsigned char bytes[sizeof value];
  std::memcpy(bytes, &value, sizeof value);
  std::uint64_t significand;
  std::uint16_t signAndExponent;
  std::memcpy(&significand, bytes, 8);
  std::memcpy(&signAndExponent, bytes + 8, 2);
  return Extended::FromParts((signAndExponent >> 15) != 0,
                             static_cast<std::uint16_t>(signAndExponent & 0x7FFF), significand);
}

long double ToLongDouble(Extended x) {
  long double value = 0;
  // Zeroed so that the padding past the ten written bytes has a defined value when the whole
  // object is copied.
  unsigned char bytes[sizeof value] = {};
  const std::uint64_t significand = x.Significand();
  const auto signAndExponent =
      static_cast<std::uint16_t>((x.IsNegative() ? 0x8000 : 0) | x.BiasedExponent());
  std::memcpy(bytes, &significand, 8);
  std::memcpy(bytes + 8, &signAndExponent, 2);
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

#endif

TEST(PowersOfTen, EveryEntryMatchesTheCompilersLongDoubleLiteral) {
#if !LIFTCONV_HAVE_X87_REFERENCE
  GTEST_SKIP() << testing::NoX87Reason;
#else
  // The order must be that of TableExponents, because the two lists are paired by index.
  const long double literals[] = {
      1e0L,    1e1L,    1e2L,    1e3L,    1e4L,    1e5L,   1e6L,   1e7L,   1e8L,    1e9L,
      1e10L,   1e11L,   1e12L,   1e13L,   1e14L,   1e15L,  1e16L,  1e17L,  1e18L,   1e19L,
      1e20L,   1e21L,   1e22L,   1e23L,   1e24L,   1e25L,  1e26L,  1e27L,  1e28L,   1e29L,
      1e30L,   1e31L,   1e32L,   1e64L,   1e96L,   1e128L, 1e160L, 1e192L, 1e224L,  1e256L,
      1e288L,  1e320L,  1e352L,  1e384L,  1e416L,  1e448L, 1e480L, 1e512L, 1e1024L, 1e1536L,
      1e2048L, 1e2560L, 1e3072L, 1e3584L, 1e4096L, 1e4608L};
  const std::vector<int> exponents = TableExponents();
  // Stops the test before the loop could index past the end of the shorter list.
  ASSERT_EQ(exponents.size(), std::size(literals));
  for (std::size_t i = 0; i < exponents.size(); ++i) {
    EXPECT_EQ(Show(PowerOfTen(exponents[i])), Show(FromLongDouble(literals[i])))
        << "10^" << exponents[i];
  }
#endif
}

// The hardware's own multiply, divide and add on random operands, subnormals included.
TEST(Extended, OperationsMatchTheX87UnitOnRandomOperands) {
#if !LIFTCONV_HAVE_X87_REFERENCE
  GTEST_SKIP() << testing::NoX87Reason;
#else
  std::mt19937_64 random(42);
  // One draw in eight is subnormal, one lies within 80 exponents of the bottom, one within 80 of
  // the top, and the rest are within about 200 of exponent 0. Results therefore leave the range at
  // either end, while many sums still have operands that overlap.
  auto operand = [&]() {
    const int kind = static_cast<int>(random() % 8);
    std::uint16_t exponent;
    if (kind == 0)
      exponent = 0;  // subnormal
    else if (kind == 1)
      exponent = static_cast<std::uint16_t>(1 + random() % 80);
    else if (kind == 2)
      exponent = static_cast<std::uint16_t>(0x7FFE - random() % 80);
    else
      exponent = static_cast<std::uint16_t>(Bias - 200 + static_cast<int>(random() % 400));
    std::uint64_t significand = random();
    if (random() % 4 == 0) significand &= ~0ull << (random() % 64);  // short, for ties
    // Keeps the encoding regular: the shift clears the integer bit for exponent 0, and every other
    // exponent gets it set.
    significand = exponent == 0 ? significand >> 1 : significand | Top;
    return Extended::FromParts(false, exponent, significand);
  };
  int failures = 0;
  for (int i = 0; i < 100000 && failures < 10; ++i) {
    const Extended a = operand();
    Extended b = operand();
    // A subnormal draw can come out as zero, which may not be the divisor. A zero in a is left as
    // it is.
    if (b.IsZero()) b = One;
    const long double la = ToLongDouble(a), lb = ToLongDouble(b);
    const Extended results[] = {Multiply(a, b), Divide(a, b), Add(a, b), RoundToInteger(a)};
    // In the same order as the results above. The nearbyint call follows the current rounding
    // mode, which by default is to nearest with ties to even.
    const long double expected[] = {la * lb, la / lb, la + lb, std::nearbyint(la)};
    for (int op = 0; op < 4; ++op) {
      if (Show(results[op]) != Show(FromLongDouble(expected[op]))) {
        ADD_FAILURE() << "operation " << op << " on " << Show(a) << ", " << Show(b) << ": "
                      << Show(results[op]) << " instead of " << Show(FromLongDouble(expected[op]));
        ++failures;
      }
    }
    const DoubleConversion d = ToDouble(a);
    // The cast rounds the 64-bit significand straight to double, so both sides round once. Values
    // flagged as overflowing are not compared.
    if (!d.overflow && BitsOf(d.value) != BitsOf(static_cast<double>(la))) {
      ADD_FAILURE() << "to double " << Show(a);
      ++failures;
    }
  }
#endif
}

// A result just below the smallest normal value that rounds up reaches the integer bit: the x87
// unit then stores the smallest normal value (exponent 1, integer bit set), never the integer bit
// with exponent 0. Compared bit for bit with the worked value, MPFR and, where it is there, the
// hardware; results that stay subnormal beside them.
TEST(Extended, RoundingUpOutOfTheSubnormalsGivesTheSmallestNormal) {
  // This value is 2^63 - 1 units, one unit below SmallestNormal.
  const Extended largestSubnormal = Subnormal(Top - 1);
  struct Case {
    const char* what;
    bool divide;
    Extended a;
    Extended b;
    Extended expected;
  };
  // The tie lies between 2^63 - 1, which is odd, and 2^63, so it goes up into the normal range. In
  // the division row, (2^63 - 1) / (1 - 2^-64) is about 2^63 - 1/2 - 2^-65 units; that is short of
  // the half, so the result stays subnormal.
  const std::vector<Case> cases = {
      // what, divide (else multiply), a, b, expected
      {"largest subnormal * (1 + 2^-63): 2^63 - 2^-63 units, up", false, largestSubnormal,
       Pos(0, Top | 1), SmallestNormal},
      {"negative", false, largestSubnormal.Negated(), Pos(0, Top | 1), SmallestNormal.Negated()},
      {"smallest normal * (1 - 2^-64): 2^63 - 1/2 units, a tie to even, up", false, SmallestNormal,
       Pos(-1, ~0ull), SmallestNormal},
      {"smallest normal * (1 - 2^-63): exactly the largest subnormal", false, SmallestNormal,
       Pos(-1, ~0ull - 1), largestSubnormal},
      {"largest subnormal / (1 - 2^-64): just below the tie, down", true, largestSubnormal,
       Pos(-1, ~0ull), largestSubnormal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Extended ours = c.divide ? Divide(c.a, c.b) : Multiply(c.a, c.b);
    EXPECT_EQ(Show(ours), Show(c.expected));
#if LIFTCONV_HAVE_MPFR
    EXPECT_EQ(Show(ours), Show(c.divide ? mpfr::Divide(c.a, c.b) : mpfr::Multiply(c.a, c.b)));
#endif
#if LIFTCONV_HAVE_X87_REFERENCE
    const long double a = ToLongDouble(c.a);
    const long double b = ToLongDouble(c.b);
    EXPECT_EQ(Show(ours), Show(FromLongDouble(c.divide ? a / b : a * b)));
#endif
  }
}

}  // namespace
}  // namespace liftconv
