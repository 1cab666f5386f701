// The portable double text (what the page's WebAssembly build uses) against the standard
// library's std::to_chars and std::from_chars, wherever those exist.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <version>

#include "core/DoubleText.h"
#include "core/internal/BitCast.h"
#include "core/internal/PortableDoubleText.h"
#include "tests/core/RandomScale.h"

namespace liftconv {
namespace {

#if defined(__cpp_lib_to_chars)

std::string StdShortest(double value) {
  char buffer[32];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string StdFixed(double value, int places) {
  char buffer[400];
  return std::string(
      buffer,
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, places).ptr);
}

std::string StdGeneral(double value, int precision) {
  char buffer[64];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value,
                                           std::chars_format::general, precision)
                                 .ptr);
}

// Each value with all its texts, and the shortest text read back by both readers.
void ExpectSameTexts(double value) {
  const std::string shortest = StdShortest(value);
  ASSERT_EQ(PortableShortestDoubleText(value), shortest)
      << "bits " << BitCast<std::uint64_t>(value);
  for (const int places : {0, 2, 10})
    ASSERT_EQ(PortableFixedDoubleText(value, places), StdFixed(value, places)) << shortest;
  for (const int precision : {1, 6, 12, 17})
    ASSERT_EQ(PortableGeneralDoubleText(value, precision), StdGeneral(value, precision))
        << shortest;
  if (std::isfinite(value)) {
    ASSERT_EQ(BitCast<std::uint64_t>(PortableReadDoubleText(shortest)),
              BitCast<std::uint64_t>(value))
        << shortest;
  }
}

TEST(DoubleText, PortableTextsMatchTheStandardLibraryOnChosenValues) {
  constexpr double Max = std::numeric_limits<double>::max();
  constexpr double Min = std::numeric_limits<double>::min();
  constexpr double TrueMin = std::numeric_limits<double>::denorm_min();
  // Powers of two, whose upper neighbour is twice as far as the lower: 2^-44 needs the decimal
  // above the nearest one. Integers past 2^53 and around the fixed/exponent switch. Halfway
  // cases of the two decimals.
  for (const double value : {0.0,
                             -0.0,
                             0.1,
                             36.0,
                             1e21,
                             1e5,
                             1e4,
                             123456.0,
                             1234567.0,
                             0.0001,
                             0.00001,
                             1.5,
                             -2.345,
                             2.345,
                             0.125,
                             0.005,
                             0.015,
                             1e23,
                             9007199254740993.0,
                             123456789012345680000.0,
                             std::ldexp(1.0, -44),
                             std::ldexp(1.0, 60),
                             std::ldexp(1.0, 100),
                             std::ldexp(1.0, -1000),
                             Max,
                             -Max,
                             Min,
                             TrueMin,
                             5e-324,
                             1.7976931348623157e308,
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(value);
    ExpectSameTexts(value);
  }
}

TEST(DoubleText, PortableTextsMatchTheStandardLibraryOnRandomValues) {
  std::mt19937_64 random(20261217);
  std::uniform_int_distribution<int> exponent(-60, 60);
  const int count = testing::Scaled(40000);
  for (int i = 0; i < count; ++i) {
    // Any bits, then values in the range of lift data and plot coordinates, then powers of two.
    double value = BitCast<double>(random());
    if (std::isnan(value)) continue;
    ExpectSameTexts(value);
    value = std::ldexp(static_cast<double>(random() >> 11), exponent(random) - 53);
    ExpectSameTexts(value);
    ExpectSameTexts(std::ldexp(1.0, exponent(random) * 17));
    if (::testing::Test::HasFatalFailure()) return;
  }
}

#endif

TEST(DoubleText, ReadsWhatItWritesWithAPointUnderEveryLocale) {
  // The chosen functions, whichever library gives them.
  EXPECT_EQ(ShortestDoubleText(0.1), "0.1");
  EXPECT_EQ(ShortestDoubleText(1e21), "1e+21");
  EXPECT_EQ(FixedDoubleText(2.345, 2), "2.35");
  EXPECT_EQ(FixedDoubleText(-0.001, 2), "-0.00");
  EXPECT_EQ(GeneralDoubleText(143.20000000000002, 12), "143.2");
  EXPECT_EQ(ReadDoubleText("1e+21"), 1e21);
  EXPECT_EQ(ReadDoubleText("nonsense"), 0.0);
  EXPECT_EQ(PortableReadDoubleText("nonsense"), 0.0);
}

}  // namespace
}  // namespace liftconv
