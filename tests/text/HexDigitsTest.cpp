// The hex writer, held against the C library's own %x and %X.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "text/HexDigits.h"

namespace liftconv {
namespace {

std::string Written(std::uint32_t value, int digits, HexLetters letters) {
  std::string out = "#";  // appended to, never replaced
  AppendHexDigits(out, value, digits, letters);
  return out;
}

TEST(AppendHexDigits, AsPrintfWritesTheLowestDigits) {
  const std::uint32_t values[] = {0,        0x1b,     0x7f,       0xab,       0xff,
                                  0x0a3f00, 0xff8000, 0x12345678, 0xfedcba98, 0xffffffff};
  for (const std::uint32_t value : values) {
    for (int digits = 1; digits <= 8; ++digits) {
      // The digits kept: the value's lowest `digits` hex digits.
      const std::uint32_t kept =
          digits == 8 ? value : value & ((std::uint32_t{1} << (4 * digits)) - 1);
      char lower[16], upper[16];
      std::snprintf(lower, sizeof lower, "#%0*x", digits, static_cast<unsigned>(kept));
      std::snprintf(upper, sizeof upper, "#%0*X", digits, static_cast<unsigned>(kept));
      SCOPED_TRACE(::testing::Message() << std::hex << value << " in " << std::dec << digits);
      EXPECT_EQ(Written(value, digits, HexLetters::Lower), lower);
      EXPECT_EQ(Written(value, digits, HexLetters::Upper), upper);
    }
  }
  EXPECT_EQ(Written(0xab, 10, HexLetters::Lower), "#00000000ab");
  EXPECT_EQ(Written(0xab, 0, HexLetters::Lower), "#");
}

}  // namespace
}  // namespace liftconv
