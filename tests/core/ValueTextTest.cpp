// Reading and writing one lift value: the worked examples, the failures and their messages, and
// the edges of the written range.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/ValueText.h"

namespace liftconv {
namespace {

std::uint64_t BitsOf(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}
double FromBits(std::uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

TEST(ValueText, WorkedExamplesReadAndWriteBack) {
  struct Case {
    const char* line;
    std::string written;
  };
  const std::vector<Case> cases = {
      // line                 written
      {"1.5", "1.5000000000"},
      {"-0.25", "-0.2500000000"},
      {"  12.5  ", "12.5000000000"},
      {"+3", "3.0000000000"},
      {"007", "7.0000000000"},
      {"5.", "5.0000000000"},
      {".5", "0.5000000000"},
      {".", "0.0000000000"},
      {"-.", "-0.0000000000"},
      {"-0", "-0.0000000000"},
      {"0.1", "0.1000000000"},
      {"1e3", "1000.0000000000"},
      {"1E+3", "1000.0000000000"},
      {"2.5e-1", "0.2500000000"},
      {"1e", "1.0000000000"},
      {"1e+", "1.0000000000"},
      {"1E-", "1.0000000000"},
      {".e5", "0.0000000000"},
      {"1e-5", "0.0000100000"},
      {"3.14159265358979", "3.1415926536"},
      {"0.123456789012", "0.1234567890"},
      {"6e-11", "0.0000000001"},
      {"4e-11", "0.0000000000"},
      {"-1e-12", "-0.0000000000"},
      {"1e-400", "0.0000000000"},
      {"-1e-400", "-0.0000000000"},
      // The extended product lands on the half-way point and goes to the even neighbour.
      {"18.03240813695", "18.0324081370"},
      {"30.61505848985", "30.6150584898"},
      // Leading zeros do not count against the exact digits; many digits are taken one by one.
      {"0000000000000000000000012.5", "12.5000000000"},
      {"123456789012345678901234567890e-29", "1.2345678901"},
  };
  for (const Case& c : cases) {
    for (const char symbol : {'.', ','}) {
      std::string line = c.line;
      for (char& ch : line) {
        if (ch == '.') ch = symbol;
      }
      EXPECT_EQ(FormatLiftValue(ParseLiftValue(line, symbol)), c.written)
          << "'" << line << "' with '" << symbol << "'";
    }
  }
}

TEST(ValueText, ReadsThroughExtendedNotStraightToDouble) {
  // 14.40950723 rounds to extended first; the double next to the correctly rounded one results.
  EXPECT_EQ(BitsOf(ParseLiftValue("14.40950723")), 0x402CD1AAEE80A6AEu);
  EXPECT_EQ(BitsOf(14.40950723), 0x402CD1AAEE80A6AFu);
  EXPECT_EQ(BitsOf(ParseLiftValue("-0")), 0x8000000000000000u);
  EXPECT_EQ(BitsOf(ParseLiftValue("-.")), 0x8000000000000000u);
  EXPECT_EQ(BitsOf(ParseLiftValue("-1e-400")), 0x8000000000000000u);
  // A subnormal double, and the largest double, read exactly.
  EXPECT_EQ(BitsOf(ParseLiftValue("4.9406564584124654e-324")), 1u);
  EXPECT_EQ(ParseLiftValue("1.7976931348623157e308"), std::numeric_limits<double>::max());
}

std::string Quoted(const std::string& text) {
  return "'" + text + "' is not a valid floating point value";
}

TEST(ValueText, MalformedLinesFailWithTheLineQuotedExactly) {
  const std::vector<std::string> lines = {
      "",
      "   ",
      "+",
      "-",
      "e5",
      "\t1",
      "1\t",
      "- 1",
      "1 e5",
      "1 000",
      "0x1A",
      "INF",
      "NAN",
      "--1",
      "+-1",
      "1.2.3",
      "1e5.5",
      "1,5",
      "1e++5",
      "1ee5",
      "1e5000",
      "1e-5000",
      "12a",
      "1.5x",
      "1e 5",
      "\xB1"
      "1",
      // Beyond the extended range while scaling, and while reading the digits themselves even
      // though the exponent then scales the value down to zero: by division, or (past 10^-5119)
      // straight to zero.
      "1e4999",
      "-1e4999",
      "1" + std::string(4940, '0'),
      std::string(4940, '1') + "e-499",
      "1." + std::string(5200, '0'),
  };
  for (const std::string& line : lines) {
    try {
      ParseLiftValue(line, '.');
      ADD_FAILURE() << "'" << line << "' was accepted";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), Quoted(line));
    }
  }
}

TEST(ValueText, TheDecimalSymbolIsTheOnlyPointAccepted) {
  EXPECT_EQ(FormatLiftValue(ParseLiftValue("1,5", ',')), "1.5000000000");
  EXPECT_EQ(FormatLiftValue(ParseLiftValue("-,", ',')), "-0.0000000000");
  for (const char* line : {"1.5", "1,5.0", "1,2,3"}) {
    EXPECT_THROW(ParseLiftValue(line, ','), EConvertError) << line;
  }
  EXPECT_THROW(ParseLiftValue("1,5", '.'), EConvertError);
}

TEST(ValueText, BeyondTheDoubleRangeIsAnOverflow) {
  for (const char* line : {"1e400", "1e0500", "-1e400", "1.7976931348623159e308", "2e308"}) {
    try {
      ParseLiftValue(line);
      ADD_FAILURE() << line << " was accepted";
    } catch (const EOverflow& e) {
      EXPECT_EQ(e.Message(), "Floating point overflow") << line;
    }
  }
}

TEST(ValueText, WrittenRangeEndsAtNineteenCharacters) {
  struct Case {
    double value;
    const char* written;
  };
  const double below1e8 = std::nextafter(1e8, 0.0);
  const double aboveMinus1e7 = std::nextafter(-1e7, 0.0);
  const std::vector<Case> cases = {
      // value                      written
      {below1e8, "99999999.9999999851"},
      {aboveMinus1e7, "-9999999.9999999981"},
      {0.0, "0.0000000000"},
      {-0.0, "-0.0000000000"},
      {-4e-11, "-0.0000000000"},
      {5e-11, "0.0000000001"},  // the double lies just above the half-way point
      {FromBits(1), "0.0000000000"},
      {-FromBits(1), "-0.0000000000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatLiftValue(c.value), c.written) << c.value;
  }
  EXPECT_EQ(FormatLiftValue(below1e8).size(), 19u);
  EXPECT_EQ(FormatLiftValue(aboveMinus1e7).size(), 19u);
}

TEST(ValueText, EveryCountOfWholeDigitsWithEitherSign) {
  // The written text moves by the count of leading zeros among eight whole digits; the longest,
  // "-" and eight digits, fills all the room it is written into.
  std::string digits;
  for (char next = '1'; next <= '8'; ++next) {
    digits += next;
    const double value = std::stod(digits) + 0.25;
    EXPECT_EQ(FormatLiftValue(value), digits + ".2500000000");
    EXPECT_EQ(FormatLiftValue(-value), "-" + digits + ".2500000000");
  }
  std::string out = "x";
  AppendLiftValue(out, -99999999.5);
  AppendLiftValue(out, 7.0);
  EXPECT_EQ(out, "x-99999999.50000000007.0000000000");
}

TEST(ValueText, BeyondTheRangeEveryDigitIsWritten) {
  struct Case {
    double value;
    std::string written;
  };
  const std::vector<Case> cases = {
      // value      written (N from p = value * 10^10 rounded to extended)
      {1e8, "100000000.0000000000"},
      {-1e7, "-10000000.0000000000"},
      {1e20, "100000000000000000002.4696061952"},
      {-1e20, "-100000000000000000002.4696061952"},
      {std::ldexp(1.0, 80), "1208925819614629174706176.0000000000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatLiftValue(c.value), c.written) << c.value;
  }
  // The largest double: 309 digits before the point, none of them filler.
  const std::string largest = FormatLiftValue(std::numeric_limits<double>::max());
  EXPECT_EQ(largest.size(), 309u + 11u);
  EXPECT_EQ(largest.substr(0, 20), "17976931348623157081");
}

TEST(ValueText, AppendAddsToWhatIsThere) {
  std::string out = "x";
  AppendLiftValue(out, 1.5);
  AppendLiftValue(out, -0.25);
  EXPECT_EQ(out, "x1.5000000000-0.2500000000");
}

TEST(ValueText, ValueLinesAreEachValuesTextAndABreak) {
  // Lines are written a block of 256 at a time; a value beyond the usual range ends a block.
  // Such values first, last, at either side of a block's end and twice in a row; the longest
  // usual texts between them. Both the whole run, which ends in such a value, and its first 600,
  // which end in a usual one.
  std::vector<double> values;
  for (int i = 0; i < 700; ++i) values.push_back((i % 2 ? -99999999.5 : 0.125) + i);
  for (const std::size_t at : {0u, 255u, 256u, 300u, 301u, 511u, 699u})
    values[at] = at % 2 ? -1e20 : std::numeric_limits<double>::max();
  for (const std::size_t count : {values.size(), std::size_t{600}}) {
    const std::span<const double> run(values.data(), count);
    std::string expected = "x";
    for (const double value : run) expected += FormatLiftValue(value) + "\r\n";
    std::string out = "x";
    AppendLiftValueLines(out, run);
    EXPECT_EQ(out, expected) << count;
  }
  std::string out = "x";
  AppendLiftValueLines(out, {});
  EXPECT_EQ(out, "x");
}

}  // namespace
}  // namespace liftconv
