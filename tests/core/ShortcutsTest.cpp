// Every shortcut of the value text against the general extended steps it stands for, on every
// machine: the fused steps, the reciprocal division, the usual line's read (with its one-division
// way where compiled) and the usual value's write. Inputs are seeded random ones and the
// near-half-way ones where a shortcut's rounding or guard decides the result.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "core/ValueText.h"
#include "core/internal/Extended.h"
#include "core/internal/ExtendedShortcuts.h"
#include "core/internal/PowersOfTen.h"
#include "core/internal/UInt128.h"
#include "core/internal/ValueRead.h"
#include "core/internal/ValueWrite.h"
#include "tests/core/RandomScale.h"

namespace liftconv {
namespace {

constexpr int MaxReportedErrors = 20;
constexpr std::uint64_t Top = 1ull << 63;

std::uint64_t BitsOf(double value) {
  return std::bit_cast<std::uint64_t>(value);
}

// n * 10^k (or n / 10^-k) by the general steps: one rounding to extended, then to double.
double GeneralScale(std::uint64_t n, int k, bool negative) {
  const Extended a = Extended::FromUInt64(n);
  Extended scaled = k >= 0 ? Multiply(a, PowerOfTen(k)) : Divide(a, PowerOfTen(-k));
  if (negative) scaled = scaled.Negated();
  return ToDouble(scaled).value;
}

// The text n / 10^f, "0." and leading zeros as needed.
std::string DecimalLine(std::uint64_t n, int f) {
  std::string line = std::to_string(n);
  const auto decimals = static_cast<std::size_t>(f);
  if (line.size() <= decimals) line.insert(0, decimals + 1 - line.size(), '0');
  if (f > 0) line.insert(line.size() - decimals, ".");
  return line;
}

TEST(Shortcuts, RoundSignificandTiesToEvenAndCarriesOut) {
  struct Case {
    std::uint64_t kept;
    bool half;
    bool rest;
    std::uint64_t expected;
    bool noCarry;
  };
  const Case cases[] = {
      // kept           half   rest   expected        no carry out
      {Top | 2, false, true, Top | 2, true},  // below half: down
      {Top | 2, true, false, Top | 2, true},  // tie, even: stays
      {Top | 3, true, false, Top | 4, true},  // tie, odd: up
      {Top | 2, true, true, Top | 3, true},   // above half: up
      {~0ull, true, true, 0, false},          // up out of 64 bits
      {~0ull, false, true, ~0ull, true},
  };
  for (const Case& c : cases) {
    std::uint64_t kept = c.kept;
    EXPECT_EQ(RoundSignificand(kept, c.half, c.rest), c.noCarry) << std::hex << c.kept;
    EXPECT_EQ(kept, c.expected) << std::hex << c.kept;
  }
}

TEST(Shortcuts, NormalExtendedToDoubleIsToDouble) {
  std::mt19937_64 random(0xD0);
  for (int i = 0; i < testing::Scaled(200000); ++i) {
    std::uint64_t significand = random() | Top;
    // A quarter on or next to the double's tie, where the rounding decides.
    if (i % 4 == 0) significand = (significand & ~0x7FFull) | (0x3FF + random() % 3);
    const int topExponent = static_cast<int>(random() % 2040) - 1020;
    const bool negative = (random() & 1) != 0;
    const Extended x = Extended::FromParts(
        negative, static_cast<std::uint16_t>(topExponent + Extended::ExponentBias), significand);
    ASSERT_EQ(BitsOf(NormalExtendedToDouble(significand, topExponent, negative)),
              BitsOf(ToDouble(x).value))
        << std::hex << significand << " * 2^" << std::dec << topExponent;
  }
}

TEST(Shortcuts, ReciprocalDivisionIsTheWideDivisionForEveryHighWord) {
  // The high word drawn uniformly below the divisor: about one in 170 needs the second correction.
  std::mt19937_64 random(0x2C0);
  for (int i = 0; i < testing::Scaled(100000); ++i) {
    const std::uint64_t divisor = random() | Top;
    const UInt128 dividend{random() % divisor, random()};
    const QuotientRemainder expected = DivideWidePortable(dividend, divisor);
    const QuotientRemainder ours = DivideWideByReciprocal(dividend, divisor, Reciprocal(divisor));
    ASSERT_EQ(ours.quotient, expected.quotient) << std::hex << divisor;
    ASSERT_EQ(ours.remainder, expected.remainder) << std::hex << divisor;
  }
}

TEST(Shortcuts, ScaleExactIntegerIsTheGeneralStepsOnRandomIntegers) {
  std::mt19937_64 random(0x5CA1E);
  int errors = 0;
  for (int i = 0; i < testing::Scaled(200000) && errors < MaxReportedErrors; ++i) {
    const std::uint64_t n = random() >> (random() % 64);
    const int k =
        static_cast<int>(random() % (2 * ExactPowerOfTenLimit + 1)) - ExactPowerOfTenLimit;
    const bool negative = (random() & 1) != 0;
    if (BitsOf(ScaleExactInteger(n, k, negative)) != BitsOf(GeneralScale(n, k, negative))) {
      ADD_FAILURE() << n << " * 10^" << k;
      ++errors;
    }
  }
}

// Products n * 10^k whose 64 kept bits end on a double's half-way point, with the next bit set
// and more below: rounded up in extended they leave the tie, so the double rounds up; without the
// bits below the tie would stay and go to the even double. Found by a search over n, in both
// shapes of the product (its top bit set or not).
TEST(Shortcuts, ScaleExactIntegerKeepsTheStickyBitsOfProducts) {
  std::mt19937_64 random(0x571C);
  int found = 0;
  int errors = 0;
  const int tries = testing::Scaled(400000);
  for (int i = 0; i < tries && errors < MaxReportedErrors; ++i) {
    const int k = 1 + static_cast<int>(random() % ExactPowerOfTenLimit);
    const std::uint64_t n = random() | Top;
    const UInt128 product = MultiplyFull(n, ExactPowers[static_cast<std::size_t>(k)].significand);
    const int shift = (product.high >> 63) != 0 ? 0 : 1;
    const UInt128 aligned = ShiftLeft(product, shift);
    // Kept bits ending in 1 followed by ten zeros (an even double's tie), then half, then more.
    const bool tie = (aligned.high & 0xFFF) == 0x400;
    const bool halfAndMore = (aligned.low >> 63) != 0 && (aligned.low << 1) != 0;
    if (!tie || !halfAndMore) continue;
    ++found;
    if (BitsOf(ScaleExactInteger(n, k, false)) != BitsOf(GeneralScale(n, k, false))) {
      ADD_FAILURE() << n << "e" << k;
      ++errors;
    }
  }
  EXPECT_GT(found, 5) << "the search met too few products next to a tie";
}

TEST(Shortcuts, SmallRoundedProductIsTheGeneralSteps) {
  std::mt19937_64 random(0x10E10);
  int errors = 0;
  for (int i = 0; i < testing::Scaled(200000) && errors < MaxReportedErrors; ++i) {
    double value;
    if (i % 2 == 0) {
      value = std::bit_cast<double>(random() & ~(1ull << 63));
    } else {
      // Around the half-way points of the tenth decimal.
      value = (static_cast<double>(random() % 1'000'000'000'000'000'000ull) + 0.5) / 1e10;
      for (auto steps = random() % 5; steps > 0; --steps) value = std::nextafter(value, 0.0);
    }
    if (!std::isfinite(value)) continue;
    const Extended n = RoundToInteger(Multiply(Extended::FromDouble(value), PowerOfTen(Decimals)));
    const std::optional<std::uint64_t> ours = SmallRoundedProduct(BitsOf(value));
    // N by the general steps, none where it does not fit in 64 bits.
    const int top = n.BiasedExponent() - Extended::ExponentBias;
    std::optional<std::uint64_t> general;
    if (n.IsZero()) {
      general = 0;
    } else if (top < 64) {
      general = n.Significand() >> (63 - top);
    }
    if (ours != general) {
      ADD_FAILURE() << std::hex << BitsOf(value);
      ++errors;
    }
  }
}

// The usual line's read against the general steps for it, on lines n / 10^f whose quotient lies
// next to a half-way point of doubles. Where extended lands exactly on the half-way point its tie
// decides, which a single rounding would not: about one line in 2000 here, so many are read.
TEST(Shortcuts, UsualLinesNextToHalfWayReadAsTheGeneralSteps) {
  std::mt19937_64 random(0xD0B1E);
  int onTheTie = 0;
  int errors = 0;
  for (int i = 0; i < testing::Scaled(1'000'000) && errors < MaxReportedErrors; ++i) {
    const int f = 4 + static_cast<int>(random() % 16);
    const std::uint64_t n = random() % (1ull << 53);
    const Extended quotient = Divide(Extended::FromUInt64(n), PowerOfTen(f));
    onTheTie += static_cast<int>((quotient.Significand() & 0x7FF) == 0x400);
    const std::string line = DecimalLine(n, f);
    const double general = ToDouble(quotient).value;
    if (BitsOf(ParseLiftValue(line)) != BitsOf(general) ||
        BitsOf(ParseAnyLine(line, '.')) != BitsOf(general)) {
      ADD_FAILURE() << line;
      ++errors;
    }
  }
  EXPECT_GT(onTheTie, 20);
}

// Quotients next to a power of two, where the doubles below lie twice as close as above.
TEST(Shortcuts, UsualLinesNextToPowersOfTwoReadAsTheGeneralSteps) {
  for (int f = 1; f <= 15; ++f) {
    for (int j = -f; j < 60; ++j) {
      // 2^j * 10^f = 5^f * 2^(f + j), an integer here.
      std::uint64_t five = 1;
      for (int p = 0; p < f; ++p) five *= 5;
      const int up = f + j;
      if (up >= 64 || (five >> (63 - up)) != 0) break;  // 2^j * 10^f must stay below 2^53
      const std::uint64_t base = five << up;
      if (base >= (1ull << 53)) break;
      for (std::uint64_t delta = 0; delta <= 3; ++delta) {
        for (const std::uint64_t n : {base + delta, base - delta}) {
          if (n == 0 || n >= (1ull << 53)) continue;
          const std::string line = DecimalLine(n, f);
          EXPECT_EQ(BitsOf(ParseLiftValue(line)), BitsOf(GeneralScale(n, -f, false))) << line;
        }
      }
    }
  }
}

TEST(Shortcuts, OneDivisionReadIsTheExactScalingWhereItIsTaken) {
#if LIFTCONV_HAVE_ONE_DIVISION_READ
  std::mt19937_64 random(0x1D1);
  int taken = 0;
  int refused = 0;
  for (int i = 0; i < testing::Scaled(1'000'000); ++i) {
    const int f = static_cast<int>(random() % 20);
    const std::uint64_t n = random() >> (random() % 64);
    double quotient = 0;
    if (!DivideOnce(n, f, quotient)) {
      ++refused;
      continue;
    }
    ++taken;
    ASSERT_EQ(BitsOf(quotient), BitsOf(ScaleExactInteger(n, -f, false))) << DecimalLine(n, f);
  }
  EXPECT_GT(taken, 0);
  EXPECT_GT(refused, 0);
#else
  GTEST_SKIP() << "double arithmetic is not done in doubles here (FLT_EVAL_METHOD "
               << FLT_EVAL_METHOD << "), so the usual line is read without the one division";
#endif
}

TEST(Shortcuts, UsualValuesWriteAsTheGeneralSteps) {
  std::mt19937_64 random(0xF1);
  int errors = 0;
  for (int i = 0; i < testing::Scaled(200000) && errors < MaxReportedErrors; ++i) {
    // Below 10^8 with every count of whole digits, half of them near a half-way point.
    const auto whole = static_cast<double>(random() % 100'000'000 >> (random() % 27));
    double value = whole + static_cast<double>(random() % 10'000'000'000) / 1e10;
    if (i % 2 == 0) value = whole + (static_cast<double>(random() % 10'000'000'000) + 0.5) / 1e10;
    if ((random() & 1) != 0) value = -value;
    const std::optional<std::uint64_t> n = SmallRoundedProduct(BitsOf(value));
    if (!n || *n >= FixedTextLimit) continue;
    char room[FixedRoom];
    const std::string ours(room, WriteFixed(room, std::signbit(value), *n));
    std::string general;
    AppendAnyValue(general, value);
    if (ours != general) {
      ADD_FAILURE() << ours << " instead of " << general;
      ++errors;
    }
  }
}

}  // namespace
}  // namespace liftconv
