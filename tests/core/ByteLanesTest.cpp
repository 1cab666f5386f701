// The byte lanes the value text is read and written with: the digit conversions both ways against
// plain division (the paired one, SSE2 where compiled, against the portable scalar one, for every
// four-digit half in both lanes), and words in text order on either byte order.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "core/internal/ByteLanes.h"

namespace liftconv {
namespace {

// The digits of value < 10^8 by division, the first in the lowest byte.
std::uint64_t DividedDigits(std::uint32_t value) {
  std::uint64_t word = 0;
  for (int place = 7; place >= 0; --place, value /= 10) {
    word |= std::uint64_t{value % 10} << (8 * place);
  }
  return word;
}

void ExpectPair(std::uint32_t first, std::uint32_t second) {
  const DigitBytePair pair = TwoValuesToDigitBytes(first, second);
  ASSERT_EQ(pair.first, DividedDigits(first)) << first << " (first of " << second << ")";
  ASSERT_EQ(pair.second, DividedDigits(second)) << second << " (second of " << first << ")";
  ASSERT_EQ(ValueToDigitBytes(first), pair.first) << first;
  ASSERT_EQ(DigitBytesToValue(pair.first), first);
  ASSERT_EQ(DigitBytesToValue(pair.second), second);
}

TEST(ByteLanes, EveryHalfInEveryLane) {
  // The lanes are converted independently, so every four-digit half as the high and as the low
  // half of both values covers them all.
  for (std::uint32_t half = 0; half < 10'000; ++half) {
    const std::uint32_t mirrored = 9'999 - half;
    ExpectPair(half * 10'000 + mirrored, mirrored * 10'000 + half);
    ExpectPair(half, half * 10'000);
  }
}

TEST(ByteLanes, EdgesAndRandomValues) {
  for (std::uint32_t value : {0u, 1u, 9u, 10u, 99u, 100u, 9'999u, 10'000u, 10'001u, 9'999'999u,
                              10'000'000u, 12'345'678u, 99'999'999u}) {
    ExpectPair(value, 99'999'999 - value);
  }
  std::mt19937 random(8);
  std::uniform_int_distribution<std::uint32_t> below(0, 99'999'999);
  for (int i = 0; i < 100'000; ++i) ExpectPair(below(random), below(random));
}

TEST(ByteLanes, WordsHoldTheTextInReadingOrderOnAnyByteOrder) {
  const char text[] = "12345678abc";
  EXPECT_EQ(LoadWord(text), 0x3837363534333231u);
  char back[8];
  StoreWord(back, 0x3837363534333231u);
  EXPECT_EQ(std::string(back, 8), "12345678");
  // Every length of a short text, the bytes after it zero.
  for (std::size_t n = 0; n < 8; ++n) {
    std::uint64_t expected = 0;
    for (std::size_t i = 0; i < n; ++i) {
      expected |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
    }
    EXPECT_EQ(ShortTextWord(text, n), expected) << n;
  }
  EXPECT_EQ(LeadingDigitCount(LoadWord(text)), 8);
  EXPECT_EQ(LeadingDigitCount(LoadWord(text + 4)), 4);
  EXPECT_EQ(LeadingDigitsValue(LoadWord(text + 4), 4), 5678u);
  EXPECT_EQ(LeadingDigitsValue(LoadWord(text), 8), 12345678u);
  EXPECT_EQ(LeadingDigitsValue(LoadWord(text), 0), 0u);
}

}  // namespace
}  // namespace liftconv
