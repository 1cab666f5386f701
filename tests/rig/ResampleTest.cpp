// Resampling a curve to a whole step of angle with the shape-preserving cubic.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "rig/Resample.h"
#include "tests/support/RigCurves.h"

namespace liftconv {
namespace {

TEST(Resample, CountsFromTheFirstLineToTheLast) {
  // lines, degrees per line, step -> values
  struct Case {
    std::size_t lines;
    double degrees, step;
    std::size_t count;
  };
  // 361 lines at 0.1, step 0.3: 36 / 0.3 is 119.99999999999999 in doubles. More steps than a
  // size counts (2^64 and more) give the most a size holds, not a count that wrapped round.
  const Case cases[] = {
      {900, 0.4, 1, 360},
      {901, 0.4, 1, 361},
      {5, 0.5, 0.25, 9},
      {5, 0.5, 2, 2},
      {5, 0.5, 3, 0},
      {1, 1, 1, 0},
      {2, 1, 1, 2},
      {271, 1, 0.1, 2701},
      {361, 0.1, 0.3, 121},
      {271, 1, 1e-17, SIZE_MAX},
      {271, 1, 1e-300, SIZE_MAX},
      {2, 0x1p64, 1, SIZE_MAX},  // exactly 2^64 steps: a count past the largest size
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResampledCount(c.lines, c.degrees, c.step), c.count)
        << c.lines << " lines at " << c.degrees << ", step " << c.step;
  }
}

TEST(Resample, PinsTheCubicAtKnotsAndBetweenThem) {
  const LiftProfile lift = {0, 1, 3, 2, 0};
  // At the lines: their values, exactly.
  EXPECT_EQ(ResampleLift(lift, 1, 1), lift);
  EXPECT_EQ(ResampleLift(lift, 0.5, 0.5), lift);
  // Midway, the Hermite cubic with slopes 1, 4/3, 0, -4/3, -2 (harmonic means of the
  // neighbouring secants, 0 at the peak where they change sign, one-sided at the ends).
  const std::vector<double> expected = {0, 11.0 / 24, 1, 13.0 / 6, 3, 8.0 / 3, 2, 13.0 / 12, 0};
  const LiftProfile half = ResampleLift(lift, 1, 0.5);
  ASSERT_EQ(half.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_NEAR(half[k], expected[k], 1e-15) << k;
  // Twice the angle per line, the same curve stretched.
  const LiftProfile stretched = ResampleLift(lift, 2, 1);
  ASSERT_EQ(stretched.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    EXPECT_NEAR(stretched[k], expected[k], 1e-15) << k;
  }
  // Four lines, the fewest the cubic takes: slopes 1, 4/3, 0, -3. Joined straight, the
  // midpoints would be 0.5, 2 and 1.5.
  const std::vector<double> four = {0, 11.0 / 24, 1, 13.0 / 6, 3, 15.0 / 8, 0};
  const LiftProfile fewest = ResampleLift({0, 1, 3, 0}, 1, 0.5);
  ASSERT_EQ(fewest.size(), four.size());
  for (std::size_t k = 0; k < four.size(); ++k) EXPECT_NEAR(fewest[k], four[k], 1e-15) << k;
}

TEST(Resample, NeverOvershootsASteporADwell) {
  const LiftProfile lift = {0, 0, 0, 0, 5, 5, 5, 5, 0, 0, 0};
  const LiftProfile fine = ResampleLift(lift, 1, 0.1);
  ASSERT_EQ(fine.size(), 101u);
  for (std::size_t k = 0; k < fine.size(); ++k) {
    EXPECT_GE(fine[k], 0) << k;
    EXPECT_LE(fine[k], 5) << k;
  }
  for (std::size_t k = 0; k <= 30; ++k) EXPECT_EQ(fine[k], 0) << k;  // the dwell stays at zero
  EXPECT_TRUE(std::is_sorted(fine.begin() + 30, fine.begin() + 41));
}

TEST(Resample, TooFewLinesForTheCubicAreJoinedStraight) {
  EXPECT_EQ(ResampleLift({0, 4, 2}, 1, 0.5), (LiftProfile{0, 2, 4, 3, 2}));
  EXPECT_EQ(ResampleLift({1, 3}, 2, 0.5), (LiftProfile{1, 1.5, 2, 2.5, 3}));
}

TEST(Resample, AFineCurveResampledAgreesWithOneSampledAtTheStep) {
  // A cosine lobe of 10 mm over 240 degrees: sampled at 0.4 degrees and brought to 1 degree,
  // against the same lobe sampled at 1 degree. The cubic's error at 0.4 degrees is of the order
  // of the curvature's change over a step; 2e-5 mm is below any dial's reading.
  constexpr double Tolerance = 2e-5;
  const LiftProfile resampled = ResampleLift(testing::CosineLobe(900, 0.4), 0.4, 1);
  const LiftProfile direct = testing::CosineLobe(360, 1);
  ASSERT_EQ(resampled.size(), direct.size());
  double worst = 0;
  for (std::size_t k = 0; k < direct.size(); ++k) {
    worst = std::max(worst, std::fabs(resampled[k] - direct[k]));
  }
  EXPECT_LT(worst, Tolerance);
  EXPECT_GT(worst, 0);  // the lines between knots are interpolated, not copied
}

}  // namespace
}  // namespace liftconv

namespace liftconv {
namespace {

// Ten million values are the most a resampling makes; one more is refused before any is made.
TEST(Resample, TenMillionValuesAreTheBound) {
  EXPECT_TRUE(WithinResampleBound(10'000'000));
  EXPECT_FALSE(WithinResampleBound(10'000'001));
}

}  // namespace
}  // namespace liftconv
