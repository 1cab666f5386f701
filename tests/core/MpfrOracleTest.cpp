// The extended type and the whole value text against MPFR, the portable reference, on every
// machine: each operation on seeded random operands (ties and the range's ends included), every
// power of ten, and whole lines read and values written.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "core/Errors.h"
#include "core/ValueText.h"
#include "core/internal/Extended.h"
#include "core/internal/PowersOfTen.h"
#include "tests/core/MpfrReference.h"
#include "tests/core/RandomScale.h"
#include "tests/core/ValueLines.h"

namespace liftconv {
namespace {

constexpr int MaxReportedErrors = 20;
constexpr std::uint64_t Top = 1ull << 63;

std::string Show(Extended x) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%s%04X %016llX", x.IsNegative() ? "-" : "+",
                x.BiasedExponent(), static_cast<unsigned long long>(x.Significand()));
  return buffer;
}

// Operands from every part of the range: subnormals, both ends, the middle; a quarter with short
// significands, so that products, quotients and sums often meet ties.
class Operands {
 public:
  explicit Operands(std::uint64_t seed) : random_(seed) {}
  Extended Next(bool negative) {
    const auto kind = random_() % 8;
    std::uint16_t exponent;
    if (kind == 0) {
      exponent = 0;
    } else if (kind == 1) {
      exponent = static_cast<std::uint16_t>(1 + random_() % 80);
    } else if (kind == 2) {
      exponent = static_cast<std::uint16_t>(0x7FFE - random_() % 80);
    } else {
      exponent = static_cast<std::uint16_t>(Extended::ExponentBias - 200 +
                                            static_cast<int>(random_() % 400));
    }
    std::uint64_t significand = random_();
    if (random_() % 4 == 0) significand &= ~0ull << (random_() % 64);
    significand = exponent == 0 ? significand >> 1 : significand | Top;
    return Extended::FromParts(negative, exponent, significand);
  }
  // A second operand near the first in size, where Add keeps bits of both.
  Extended Near(Extended a) {
    const int spread = static_cast<int>(random_() % 140) - 70;
    const int exponent = std::clamp(a.BiasedExponent() + spread, 1, 0x7FFE);
    return Extended::FromParts(a.IsNegative(), static_cast<std::uint16_t>(exponent),
                               random_() | Top);
  }
  std::uint64_t Bits() { return random_(); }

 private:
  std::mt19937_64 random_;
};

TEST(ExtendedOracle, OperationsMatchMpfrOnRandomOperands) {
  Operands operands(20261216);
  int failures = 0;
  auto check = [&](const char* what, Extended a, Extended b, Extended ours, Extended reference) {
    if (ours != reference && failures++ < MaxReportedErrors) {
      ADD_FAILURE() << what << " of " << Show(a) << ", " << Show(b) << ": " << Show(ours)
                    << " instead of " << Show(reference);
    }
  };
  for (int i = 0; i < testing::Scaled(100000); ++i) {
    const bool negative = (operands.Bits() & 1) != 0;
    const Extended a = operands.Next(negative);
    Extended b = operands.Next((operands.Bits() & 1) != 0);
    if (b.IsZero()) b = Extended::FromUInt64(3);
    check("multiply", a, b, Multiply(a, b), mpfr::Multiply(a, b));
    check("divide", a, b, Divide(a, b), mpfr::Divide(a, b));
    const Extended sameSign = operands.Next(negative);
    check("add", a, sameSign, Add(a, sameSign), mpfr::Add(a, sameSign));
    const Extended near = operands.Near(a);
    check("add near", a, near, Add(a, near), mpfr::Add(a, near));
    check("round to integer", a, a, RoundToInteger(a), mpfr::RoundToInteger(a));
    const DoubleConversion ours = ToDouble(a);
    const DoubleConversion reference = mpfr::ToDouble(a);
    if ((ours.overflow != reference.overflow ||
         std::bit_cast<std::uint64_t>(ours.value) !=
             std::bit_cast<std::uint64_t>(reference.value)) &&
        failures++ < MaxReportedErrors) {
      ADD_FAILURE() << "to double of " << Show(a);
    }
  }
  EXPECT_EQ(failures, 0);
}

TEST(ExtendedOracle, EveryPowerOfTenMatchesMpfr) {
  for (int j = 0; j < PowerOfTenLimit; ++j) {
    const bool inTable = j < PowerOfTenSmallCount ||
                         (j < PowerOfTenLargeStep && j % PowerOfTenSmallCount == 0) ||
                         j % PowerOfTenLargeStep == 0;
    if (!inTable) continue;
    EXPECT_EQ(Show(PowerOfTen(j)), Show(mpfr::PowerOfTen(j))) << "10^" << j;
  }
}

// What a line gives, in the vector file's terms: the double's bits and text, or the error.
std::string OursFor(const testing::ValueLine& line) {
  try {
    const double value = ParseLiftValue(line.text, line.decimalSymbol);
    return testing::BitsOutcome(value) + " " + FormatLiftValue(value);
  } catch (const EConvertError&) {
    return testing::ConvertErrorOutcome;
  } catch (const EOverflow&) {
    return testing::OverflowOutcome;
  }
}

std::string ReferenceFor(const testing::ValueLine& line) {
  const mpfr::ParseResult result = mpfr::ReferenceParse(line.text, line.decimalSymbol);
  switch (result.outcome) {
    case mpfr::Outcome::ConvertError:
      return testing::ConvertErrorOutcome;
    case mpfr::Outcome::Overflow:
      return testing::OverflowOutcome;
    case mpfr::Outcome::Value:
      break;
  }
  return testing::BitsOutcome(result.value) + " " + mpfr::ReferenceFormat(result.value);
}

TEST(ValueTextOracle, RandomLinesMatchMpfr) {
  testing::ValueLineSource source(0x3F9A11);
  int errors = 0;
  for (int i = 0; i < testing::Scaled(60000) && errors < MaxReportedErrors; ++i) {
    const testing::ValueLine line = source.Next();
    const std::string ours = OursFor(line);
    const std::string reference = ReferenceFor(line);
    if (ours != reference) {
      ADD_FAILURE() << "line '" << line.text << "' (" << line.decimalSymbol << "): " << ours
                    << " instead of " << reference;
      ++errors;
    }
  }
}

// Integers times a power of ten that pass 64 bits, among them the lines whose product lies just
// past a half-way point of extended: the sticky bits below it decide the double.
TEST(ValueTextOracle, IntegerTimesPowerOfTenMatchesMpfr) {
  for (const char* text : {"92021e27", "3765104e23", "18446744073709551615e27", "1e27", "7e26"}) {
    EXPECT_EQ(OursFor({text, '.'}), ReferenceFor({text, '.'})) << text;
  }
  std::mt19937_64 random(0x1E27);
  int errors = 0;
  for (int i = 0; i < testing::Scaled(20000) && errors < MaxReportedErrors; ++i) {
    const std::string text =
        std::to_string(random() >> (random() % 40)) + "e" + std::to_string(1 + random() % 27);
    const std::string ours = OursFor({text, '.'});
    const std::string reference = ReferenceFor({text, '.'});
    if (ours != reference) {
      ADD_FAILURE() << text << ": " << ours << " instead of " << reference;
      ++errors;
    }
  }
}

TEST(ValueTextOracle, RandomDoublesWriteAsMpfr) {
  std::mt19937_64 random(0x5EED2);
  int errors = 0;
  for (int i = 0; i < testing::Scaled(30000) && errors < MaxReportedErrors; ++i) {
    double value;
    if (i % 4 == 0) {
      std::uint64_t bits = random();
      if ((bits & 0x7FF0000000000000) == 0x7FF0000000000000) bits &= ~0x4000000000000000ull;
      value = std::bit_cast<double>(bits);
    } else {
      // (n + 1/2) / 10^10 for n up to 10^18, nudged by a few units in the last place.
      const auto n = static_cast<double>(random() % 1'000'000'000'000'000'000ull);
      value = (n + 0.5) / 1e10;
      for (auto steps = random() % 5; steps > 0; --steps) {
        value = std::nextafter(value, (random() & 1) != 0 ? 0.0 : 1e300);
      }
      if ((random() & 1) != 0) value = -value;
    }
    const std::string ours = FormatLiftValue(value);
    const std::string reference = mpfr::ReferenceFormat(value);
    if (ours != reference) {
      ADD_FAILURE() << testing::BitsOutcome(value) << ": " << ours << " instead of " << reference;
      ++errors;
    }
  }
}

}  // namespace
}  // namespace liftconv
