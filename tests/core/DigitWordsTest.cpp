// The digit words the value text is written from: the paired conversion against plain division,
// and against the scalar one, for every four-digit half in both lanes.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "core/DigitWords.h"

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
  const DigitWordPair pair = TwoEightDigitValues(first, second);
  ASSERT_EQ(pair.first, DividedDigits(first)) << first << " (first of " << second << ")";
  ASSERT_EQ(pair.second, DividedDigits(second)) << second << " (second of " << first << ")";
  ASSERT_EQ(EightDigitValues(first), pair.first) << first;
}

TEST(DigitWords, EveryHalfInEveryLane) {
  // The lanes are converted independently, so every four-digit half as the high and as the low
  // half of both values covers them all.
  for (std::uint32_t half = 0; half < 10'000; ++half) {
    const std::uint32_t mirrored = 9'999 - half;
    ExpectPair(half * 10'000 + mirrored, mirrored * 10'000 + half);
    ExpectPair(half, half * 10'000);
  }
}

TEST(DigitWords, EdgesAndRandomValues) {
  for (std::uint32_t value : {0u, 1u, 9u, 10u, 99u, 100u, 9'999u, 10'000u, 10'001u, 9'999'999u,
                              10'000'000u, 12'345'678u, 99'999'999u}) {
    ExpectPair(value, 99'999'999 - value);
  }
  std::mt19937 random(8);
  std::uniform_int_distribution<std::uint32_t> below(0, 99'999'999);
  for (int i = 0; i < 100'000; ++i) ExpectPair(below(random), below(random));
}

}  // namespace
}  // namespace liftconv
