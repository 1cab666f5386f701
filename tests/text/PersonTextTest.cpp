// Text for people: names and lines quoted for the terminal and JSON, numbers rounded for
// reading, and paragraphs wrapped to a width.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <utility>

#include "text/PersonNumbers.h"
#include "text/ShownText.h"
#include "text/WrappedText.h"

namespace liftconv {
namespace {

TEST(ShownText, TerminalAndJsonText) {
  // text -> on the terminal, in a JSON string
  const std::pair<std::string, std::pair<std::string, std::string>> rows[] = {
      {"a\tb\x1b[2J", {"a\\x09b\\x1b[2J", "a\tb\x1b[2J"}},
      {"caf\xC3\xA9", {"caf\xC3\xA9", "caf\xC3\xA9"}},
      {"x\xFF", {"x\\xff", "x\\xff"}},
      {"\xC2\x9B\xC2\xA0", {"\\xc2\\x9b\xC2\xA0", "\xC2\x9B\xC2\xA0"}},  // C1 CSI, NBSP
      {std::string("\x7f\0", 2), {"\\x7f\\x00", std::string("\x7f\0", 2)}},
  };
  for (const auto& [text, shown] : rows) {
    SCOPED_TRACE(text);
    EXPECT_EQ(TerminalText(text), shown.first);
    EXPECT_EQ(JsonText(text), shown.second);
  }
}

TEST(ShownText, QuotedName) {
  // name -> as the terminal shows it
  const std::pair<std::string, std::string> rows[] = {
      {"cam1.txt", "cam1.txt"},
      {"d/_-.,+:@%=^~x", "d/_-.,+:@%=^~x"},
      {"caf\xC3\xA9.txt", "caf\xC3\xA9.txt"},
      {"my cam.txt", "'my cam.txt'"},
      {"", "''"},
      {"a\nb.txt", "'a\\x0ab.txt'"},
      {"it's", "'it\\x27s'"},
      {"a\\b", "'a\\x5cb'"},
      {"\x1b[31m", "'\\x1b[31m'"},
      {"\xC2\x85", "'\\xc2\\x85'"},
      {"x\xFF", "'x\\xff'"},
  };
  for (const auto& [name, quoted] : rows) EXPECT_EQ(QuotedName(name), quoted) << name;
}

TEST(PersonNumbers, ShortPersonAndCounted) {
  EXPECT_EQ(ShortNumber(1.5), "1.5");
  EXPECT_EQ(ShortNumber(0.1), "0.1");
  EXPECT_EQ(ShortNumber(36), "36");
  EXPECT_EQ(ShortNumber(1e21), "1e+21");
  // 0.1 + 0.2 is 0.30000000000000004: exact for ShortNumber, rounded to 12 digits for people.
  EXPECT_EQ(ShortNumber(0.1 + 0.2), "0.30000000000000004");
  EXPECT_EQ(PersonNumber(0.1 + 0.2), "0.3");
  EXPECT_EQ(PersonNumber(143.20000000000002), "143.2");
  EXPECT_EQ(PersonNumber(359.59999999999997), "359.6");
  // degrees -> as told: one degree as its number shows
  const std::pair<double, std::string> degrees[] = {{1, "1 degree"},        {1 + 1e-13, "1 degree"},
                                                    {0.25, "0.25 degrees"}, {261, "261 degrees"},
                                                    {-1, "-1 degrees"},     {10, "10 degrees"}};
  for (const auto& [value, text] : degrees) EXPECT_EQ(PersonDegrees(value), text);
  // count -> with its noun
  const std::pair<std::size_t, std::string> counts[] = {
      {0, "0 lines"},
      {1, "1 line"},
      {2, "2 lines"},
      {std::numeric_limits<std::size_t>::max(),
       std::to_string(std::numeric_limits<std::size_t>::max()) + " lines"}};
  for (const auto& [count, text] : counts) EXPECT_EQ(Plural(count, " line", " lines"), text);
}

TEST(PersonNumbers, FixedAsTheCLibraryRoundsThemButNeverMinusZero) {
  // value, places -> shown
  const std::tuple<double, int, std::string> rows[] = {
      {7.50104, 4, "7.5010"}, {-0.00004, 4, "0.0000"}, {-0.0, 0, "0"},
      {-0.4, 0, "0"},         {-35.44, 1, "-35.4"},    {2.345, 2, "2.35"},
      {0.125, 2, "0.12"},     {-0.6, 0, "-1"},         {1e21, 1, "1000000000000000000000.0"},
  };
  for (const auto& [value, places, shown] : rows)
    EXPECT_EQ(FixedPersonNumber(value, places), shown);
  // The C library's "%.*f" is the reference, sign of a zero aside: seeded lifts and degrees.
  std::mt19937_64 random(35);
  std::uniform_real_distribution<double> spread(-400, 400);
  for (int i = 0; i < 20000; ++i) {
    const double value = spread(random) / (i % 3 == 0 ? 1000 : 1);
    const int places = i % 5;
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", places, value);
    std::string expected = text;
    if (expected.find_first_not_of("-0.") == std::string::npos && expected[0] == '-')
      expected.erase(0, 1);
    ASSERT_EQ(FixedPersonNumber(value, places), expected) << value << " " << places;
  }
}

TEST(WrappedText, WordsFillEachLine) {
  // paragraph, width, indent, start -> lines
  const std::tuple<std::string, std::size_t, std::size_t, std::size_t, std::string> rows[] = {
      {"a bb ccc dd", 6, 0, 0, "a bb\nccc dd"},  {"a bb ccc", 8, 2, 4, "a bb\n  ccc"},
      {"abcdefgh ij", 4, 0, 0, "abcdefgh\nij"},  // too long a word stands alone
      {"  a   bb  ", 80, 0, 0, "a bb"},          {"", 10, 2, 0, ""},
      {"aaaa bbbb", 9, 0, 0, "aaaa bbbb"},  // exactly the width
      {"aaaa bbbbb", 9, 3, 0, "aaaa\n   bbbbb"},
  };
  for (const auto& [paragraph, width, indent, start, lines] : rows)
    EXPECT_EQ(WrapText(paragraph, width, indent, start), lines) << paragraph;
}

}  // namespace
}  // namespace liftconv
