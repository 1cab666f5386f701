// Text for people: names and lines quoted for the terminal and JSON, and numbers rounded for
// reading.
#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <string>
#include <utility>

#include "text/MarkupText.h"
#include "text/PersonNumbers.h"
#include "text/ShownText.h"

namespace liftconv {
namespace {

TEST(ShownText, TerminalAndJsonText) {
  // text -> on the terminal, in a JSON string
  const std::pair<std::string, std::pair<std::string, std::string>> rows[] = {
      {"a\tb\x1b[2J", {"a\\x09b\\x1b[2J", "a\tb\x1b[2J"}},
      {"caf\xC3\xA9", {"caf\xC3\xA9", "caf\xC3\xA9"}},
      {"x\xFF", {"x\\xff", "x\\xff"}},
      {"\xC2\x9B\xC2\xA0", {"\\xc2\\x9b\xC2\xA0", "\xC2\x9B\xC2\xA0"}},    // C1 CSI, NBSP
      {"\xC2\x80\xC2\x9F", {"\\xc2\\x80\\xc2\\x9f", "\xC2\x80\xC2\x9F"}},  // the first and last C1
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

// The bidirectional controls reorder what follows them ("abc" U+202E "txt.exe" reads
// "abcexe.txt"): escaped byte by byte wherever a name is shown, their neighbours left as they are.
TEST(ShownText, BidirectionalControlsAreEscapedWhereverNamesAreShown) {
  // name -> on the terminal and in markup, quoted for the terminal
  struct Row {
    std::string name;
    std::string shown;
    std::string quoted;
  };
  const Row rows[] = {
      {"abc\xE2\x80\xAEtxt.exe", "abc\\xe2\\x80\\xaetxt.exe", "'abc\\xe2\\x80\\xaetxt.exe'"},
      {"a\xE2\x80\xAAz", "a\\xe2\\x80\\xaaz", "'a\\xe2\\x80\\xaaz'"},  // U+202A, the first
      {"a\xE2\x80\xAFz", "a\xE2\x80\xAFz", "a\xE2\x80\xAFz"},          // U+202F, after them
      {"a\xE2\x81\xA5z", "a\xE2\x81\xA5z", "a\xE2\x81\xA5z"},          // U+2065, before
      {"a\xE2\x81\xA6z", "a\\xe2\\x81\\xa6z", "'a\\xe2\\x81\\xa6z'"},  // U+2066, an isolate
      {"a\xE2\x81\xA9z", "a\\xe2\\x81\\xa9z", "'a\\xe2\\x81\\xa9z'"},  // U+2069, the last
      {"a\xE2\x81\xAAz", "a\xE2\x81\xAAz", "a\xE2\x81\xAAz"},          // U+206A, after
      {"a\xE3\x80\xAEz", "a\xE3\x80\xAEz", "a\xE3\x80\xAEz"},          // U+302E: E3 80 AE
      {"\xE2\x80\xAE", "\\xe2\\x80\\xae", "'\\xe2\\x80\\xae'"},
      {"\xE2\x80", "\\xe2\\x80", "'\\xe2\\x80'"},  // cut short: not UTF-8
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(TerminalText(row.name), row.shown);
    EXPECT_EQ(QuotedName(row.name), row.quoted);
    EXPECT_EQ(EscapeMarkup(row.name), row.shown);
  }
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

}  // namespace
}  // namespace liftconv
