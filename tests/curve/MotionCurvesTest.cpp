// Velocity, acceleration and jerk of a curve, their smoothing, and the figures read off them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "curve/MotionCurves.h"
#include "tests/support/RigCurves.h"

namespace liftconv {
namespace {

TEST(DeriveMotion, CentralDifferencesWithTheirEndRules) {
  const MotionCurves m = DeriveMotion({0, 1, 3, 2, 0}, std::nullopt);
  EXPECT_EQ(m.velocity, (std::vector<double>{1, 1.5, 0.5, -1.5, -2}));
  EXPECT_EQ(m.acceleration, (std::vector<double>{1, 1, -3, -1, -1}));
  EXPECT_EQ(m.jerk, (std::vector<double>{0, -2, -1, 1, 0}));

  // Per degree: at 0.5 degrees a line, velocity doubles and acceleration quadruples.
  const MotionCurves d = DeriveMotion({0, 1, 3, 2, 0}, 0.5);
  EXPECT_EQ(d.velocity, (std::vector<double>{2, 3, 1, -3, -4}));
  EXPECT_EQ(d.acceleration, (std::vector<double>{4, 4, -12, -4, -4}));
  EXPECT_EQ(d.jerk, (std::vector<double>{0, -16, -8, 8, 0}));

  // Short curves.
  EXPECT_EQ(DeriveMotion({5}, std::nullopt).velocity, std::vector<double>{0});
  const MotionCurves two = DeriveMotion({1, 4}, std::nullopt);
  EXPECT_EQ(two.velocity, (std::vector<double>{3, 3}));
  EXPECT_EQ(two.acceleration, (std::vector<double>{0, 0}));
  EXPECT_EQ(two.jerk, (std::vector<double>{0, 0}));
}

TEST(DeriveMotion, ExactOnAQuadraticWithOrWithoutSmoothing) {
  // y = x^2 at x = 0, 0.5, 1, ... : v = 2x and a = 2 inside, whatever the smoothing window.
  std::vector<double> y;
  for (int i = 0; i < 21; ++i) y.push_back(0.25 * i * i);
  for (const std::size_t window : {std::size_t{1}, std::size_t{5}, std::size_t{9}}) {
    SCOPED_TRACE(window);
    const MotionCurves m = DeriveMotion(y, 0.5, window);
    for (std::size_t i = 1; i + 1 < y.size(); ++i) {
      EXPECT_NEAR(m.velocity[i], static_cast<double>(i), 1e-12) << i;
      EXPECT_NEAR(m.acceleration[i], 2, 1e-11) << i;
    }
  }
}

TEST(DeriveMotion, SmoothingWeighsTheWindowAndNarrowsAtTheEnds) {
  // Savitzky-Golay over 5 points: (-3, 12, 17, 12, -3) / 35; lines 2 and 6 have room for 3
  // points only, which keep the value. The velocity shows the smoothed lift.
  const MotionCurves m = DeriveMotion({0, 0, 0, 9, 0, 0, 0}, std::nullopt, 5);
  const std::vector<double> smoothed = {0, 0, 108.0 / 35, 153.0 / 35, 108.0 / 35, 0, 0};
  for (std::size_t i = 1; i + 1 < smoothed.size(); ++i) {
    EXPECT_NEAR(m.velocity[i], (smoothed[i + 1] - smoothed[i - 1]) / 2, 1e-12) << i;
  }
  // A wider window narrows the same way: over 7 points, the line two in from the start has room
  // for 5 and takes their weights (108/35 here), so the velocity one line in is half of that.
  const MotionCurves wide = DeriveMotion({0, 0, 0, 9, 0, 0, 0, 0, 0}, std::nullopt, 7);
  EXPECT_NEAR(wide.velocity[1], 108.0 / 35 / 2, 1e-12);
  // Noise is damped: alternating +-1 has acceleration 4 unsmoothed, a quarter of it over 7 points.
  std::vector<double> zigzag;
  for (int i = 0; i < 40; ++i) zigzag.push_back(i % 2 == 0 ? 1 : -1);
  EXPECT_EQ(std::fabs(DeriveMotion(zigzag, std::nullopt).acceleration[20]), 4);
  EXPECT_LT(std::fabs(DeriveMotion(zigzag, std::nullopt, 7).acceleration[20]), 1);
}

TEST(DeriveMotion, AWindowWiderThanTheCurveSmoothsAsTheWidestThatFits) {
  // Seven lines fit seven points at most. The widest window the options allow, or a window no
  // memory could hold the weights of, gives what seven give, curves and figures alike.
  const LiftProfile lift = {0, 1, 4, 9, 5, 2, 0};
  const MotionCurves widest = DeriveMotion(lift, std::nullopt, 7);
  SummaryOptions options;
  const LiftSummary summary = SummarizeLift(lift, *FindPeak(lift), options);
  const MotionFigures widestFigures = SummarizeMotion(lift, summary, 7);
  EXPECT_NE(widest.velocity, DeriveMotion(lift, std::nullopt, 5).velocity);
  for (const std::size_t window : {std::size_t{9}, SIZE_MAX, std::size_t{999999}}) {
    SCOPED_TRACE(window);
    const MotionCurves m = DeriveMotion(lift, std::nullopt, window);
    EXPECT_EQ(m.velocity, widest.velocity);
    EXPECT_EQ(m.acceleration, widest.acceleration);
    EXPECT_EQ(m.jerk, widest.jerk);
    const MotionFigures f = SummarizeMotion(lift, summary, window);
    EXPECT_EQ(f.openingVelocity.value, widestFigures.openingVelocity.value);
    EXPECT_EQ(f.negativeAcceleration.value, widestFigures.negativeAcceleration.value);
  }
}

TEST(SummarizeMotion, FiguresOfAHandMadeCurve) {
  //                        line: 1  2  3  4  5
  const LiftProfile lift = {0, 1, 3, 2, 0};
  SummaryOptions options;
  options.checkingHeights = {2, 9};
  options.degreesPerLine = 2;
  const LiftSummary summary = SummarizeLift(lift, 2, options);
  const MotionFigures f = SummarizeMotion(lift, summary);
  // v per degree {0.5, 0.75, 0.25, -0.75, -1}; a {0.25, 0.25, -0.75, -0.25, -0.25}
  EXPECT_EQ(f.openingVelocity.value, 0.75);
  EXPECT_EQ(f.openingVelocity.line, 2u);
  EXPECT_EQ(f.openingVelocity.degrees, 2.0);
  EXPECT_EQ(f.closingVelocity.value, -1);
  EXPECT_EQ(f.closingVelocity.line, 5u);
  EXPECT_EQ(f.positiveAcceleration.value, 0.25);
  EXPECT_EQ(f.positiveAcceleration.line, 1u);  // the first of equal extremes
  EXPECT_EQ(f.negativeAcceleration.value, -0.75);
  EXPECT_EQ(f.negativeAcceleration.line, 3u);
  EXPECT_EQ(f.negativeAcceleration.degrees, 4.0);
  // From crossing to crossing, 2 degrees a line: above zero from line 1 to line 5 (0 to 8
  // degrees), 2 x (0.5 + 2 + 2.5 + 1) = 12; at 2 from midway between lines 2 and 3 (3 degrees)
  // to line 4 (6 degrees), 2 x ((2 + 3) / 2 x 0.5 + (3 + 2) / 2) = 7.5.
  EXPECT_EQ(f.areaAboveZero, 12.0);
  ASSERT_EQ(f.areaAtHeights.size(), 2u);
  EXPECT_EQ(f.areaAtHeights[0], 7.5);
  EXPECT_EQ(f.areaAtHeights[1], std::nullopt);  // 9 is not reached
  EXPECT_EQ(f.intensity, 5.0);                  // 8 degrees - 3 degrees

  // Per line, without a checking height: no intensity.
  const MotionFigures plain = SummarizeMotion(lift, SummarizeLift(lift, 2));
  EXPECT_EQ(plain.areaAboveZero, 6.0);
  EXPECT_EQ(plain.openingVelocity.degrees, std::nullopt);
  EXPECT_EQ(plain.intensity, std::nullopt);
}

TEST(SummarizeMotion, IntensityReadsAsTheDegreesTyped) {
  // 0.4 degrees a line: above zero from line 5 to line 146 (1.6 to 58 degrees), at 2 from line
  // 33 to line 116 (12.8 to 46): 56.4 - 33.2 = 23.2, not 23.199999999999996.
  LiftProfile lift(150, 0.0);
  for (std::size_t i = 5; i < 145; ++i) lift[i] = 1;
  for (std::size_t i = 32; i < 116; ++i) lift[i] = 2;
  lift[70] = 3;
  SummaryOptions options;
  options.checkingHeights = {2};
  options.degreesPerLine = 0.4;
  const MotionFigures f = SummarizeMotion(lift, SummarizeLift(lift, *FindPeak(lift), options));
  EXPECT_EQ(f.intensity, 23.2);
}

TEST(SummarizeMotion, TheSameExtremesAsTheDerivedCurves) {
  // The figures are worked out without the curves; held against the curves' own extremes, on
  // noisy lobes of every short length and a long one, with and without smoothing.
  const auto extreme = [](const std::vector<double>& f, bool largest) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < f.size(); ++i) {
      if (largest ? f[i] > f[best] : f[i] < f[best]) best = i;
    }
    return std::pair{f[best], best + 1};
  };
  const auto pair = [](const MotionExtreme& e) { return std::pair{e.value, e.line}; };
  for (const std::size_t lines : {1u, 2u, 3u, 4u, 5u, 7u, 12u, 600u}) {
    const LiftProfile lift = testing::Rounded(
        testing::WithNoise(testing::CosineLobe(lines, 360.0 / static_cast<double>(lines)), 0.01,
                           lines),
        4);
    for (const std::size_t window : {1u, 3u, 5u, 9u}) {
      SCOPED_TRACE(::testing::Message() << lines << " lines, window " << window);
      const MotionCurves m = DeriveMotion(lift, 0.5, window);
      SummaryOptions options;
      options.degreesPerLine = 0.5;
      const MotionFigures f =
          SummarizeMotion(lift, SummarizeLift(lift, *FindPeak(lift), options), window);
      EXPECT_EQ(pair(f.openingVelocity), extreme(m.velocity, true));
      EXPECT_EQ(pair(f.closingVelocity), extreme(m.velocity, false));
      EXPECT_EQ(pair(f.positiveAcceleration), extreme(m.acceleration, true));
      EXPECT_EQ(pair(f.negativeAcceleration), extreme(m.acceleration, false));
    }
  }
}

}  // namespace
}  // namespace liftconv
