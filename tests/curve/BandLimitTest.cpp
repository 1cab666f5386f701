// A curve kept to its long waves: the cosines of the transform kept or left out whole.
#include "curve/BandLimit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "tests/support/RigCurves.h"

namespace liftconv {
namespace {

// Wave k of a curve of n lines on line j: cos(pi k (j + 1/2) / n), of 2 n / k lines.
double Wave(std::size_t k, std::size_t j, std::size_t n) {
  return std::cos(std::numbers::pi * static_cast<double>(k) * (static_cast<double>(j) + 0.5) /
                  static_cast<double>(n));
}

TEST(BandLimited, KeepsTheLongWavesWholeAndLeavesTheShortOnesOut) {
  // A sum of waves: those of `shortest` lines and longer come out as they went in, the others
  // not at all. 100 lines: wave 20 is 10 lines long, wave 21 shorter.
  // shortest wave, the waves that remain
  constexpr std::size_t n = 100;
  const std::vector<std::pair<std::size_t, double>> waves = {{0, 3},    {2, 2},    {20, -0.75},
                                                             {21, 0.5}, {40, 0.5}, {99, 0.25}};
  std::vector<double> curve(n, 0.0);
  for (const auto& [k, amplitude] : waves)
    for (std::size_t j = 0; j < n; ++j) curve[j] += amplitude * Wave(k, j, n);
  struct Case {
    double shortest;
    std::size_t longestLeftOut;  // waves from k up are left out; n: none
  };
  for (const Case c : {Case{10, 21}, Case{10.5, 20}, Case{200, 1}, Case{5, 41}, Case{2.2, 91}}) {
    SCOPED_TRACE(c.shortest);
    const std::vector<double> limited = BandLimited(curve, c.shortest);
    ASSERT_EQ(limited.size(), n);
    for (std::size_t j = 0; j < n; ++j) {
      double kept = 0;
      for (const auto& [k, amplitude] : waves)
        if (k < c.longestLeftOut) kept += amplitude * Wave(k, j, n);
      EXPECT_NEAR(limited[j], kept, 1e-12) << j;
    }
  }
}

TEST(BandLimited, IsAProjection) {
  // Run again on what it gave, it gives the same: what it left out it never puts back.
  const std::vector<double> noisy =
      testing::WithNoise(testing::CosineLobe(361, 1, 10, 180, 150), 0.5, 3);
  const std::vector<double> once = BandLimited(noisy, 10);
  const std::vector<double> twice = BandLimited(once, 10);
  double change = 0, removed = 0;
  for (std::size_t j = 0; j < once.size(); ++j) {
    change = std::max(change, std::fabs(twice[j] - once[j]));
    removed = std::max(removed, std::fabs(noisy[j] - once[j]));
  }
  EXPECT_LT(change, 1e-12);
  EXPECT_GT(removed, 0.5);  // it did take the short waves out
}

TEST(BandLimited, AShortestWaveThatKeepsEveryWaveGivesTheCurveAsItIs) {
  // lines, shortest wave -> every wave kept (2 n / shortest >= n - 1)
  struct Case {
    std::size_t lines;
    double shortest;
    bool every;
  };
  const Case cases[] = {{360, 2, true},
                        {360, 10, false},
                        {360, 0, true},
                        {1, 10, true},
                        {0, 10, true},
                        {360, -1, true},
                        {360, 2.002, true},
                        {360, 2.01, false},
                        {5, 2.5, true},
                        {5, 2.6, false},
                        {360, std::nan(""), true},
                        {2, 10, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(KeepsEveryWave(c.lines, c.shortest), c.every) << c.lines << " " << c.shortest;
  }
  const std::vector<double> curve = {0.3, -1, 7, 2.5, 0};
  EXPECT_EQ(BandLimited(curve, 2), curve);
  EXPECT_EQ(BandLimited({}, 10), std::vector<double>{});
  EXPECT_EQ(BandLimited({4}, 10), std::vector<double>{4});
}

}  // namespace
}  // namespace liftconv
