// A lobe held against a master lobe: alignment, deviation, and the figures of both.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "curve/LiftSummary.h"
#include "curve/MasterLobe.h"
#include "curve/RigSummary.h"
#include "rig/RigConversion.h"
#include "tests/support/RigCurves.h"

namespace liftconv {
namespace {

TEST(CompareWithMaster, AlignsAtThePeakOrAtTheCentreOfADuration) {
  // lobe, master, alignment height -> shift, largest deviation and its line, rms, lines compared
  // (those whose place on the master lies within it)
  struct Case {
    const char* what;
    LiftProfile lobe, master;
    std::optional<double> height;
    double shift, largest;
    std::size_t line;
    double rms;
    std::size_t compared;
  };
  const Case cases[] = {
      {"the same lobe one line later", {0, 1, 3, 2, 0}, {0, 0, 1, 3, 2, 0}, {}, -1, 0, 1, 0, 5},
      {"one line off", {0, 1, 3, 2.5, 0}, {0, 1, 3, 2, 0}, {}, 0, 0.5, 4, std::sqrt(0.05), 5},
      {"lagging its master by a line: the lobe's first line lies before the master",
       {0, 0.2, 1, 3, 2, 0},
       {0, 1, 3, 2, 0, 0},
       {},
       1,
       0.2,
       2,
       std::sqrt(0.008),
       5},
      {"at height 2: crossings at 2 and 3.5 against 2.5 and 4",
       {0, 2, 3, 1, 0},
       {0, 1, 3, 2, 0},
       2,
       -0.5,
       -0.5,
       1,
       std::sqrt(0.125),
       4},
      {"the tops' parabolas: vertices at 2.5 and 3, where the peak lines are both 3",
       {0, 9, 10, 10, 9, 0},
       {0, 0, 9, 10, 9, 0},
       {},
       -0.5,
       4.5,
       2,
       std::sqrt(8.2),
       5},
      {"half a line, the master read between its lines",
       {0, 3, 3, 0},
       {0, 0, 4, 0, 0},
       1,
       -0.5,
       1,
       2,
       std::sqrt(0.5),
       4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MasterOptions options;
    options.alignHeight = c.height;
    const MasterComparison m = CompareWithMaster(c.lobe, c.master, options);
    ASSERT_TRUE(m.compared);
    EXPECT_EQ(m.shift, c.shift);
    EXPECT_DOUBLE_EQ(m.largestDeviation, c.largest);
    EXPECT_EQ(m.largestLine, c.line);
    EXPECT_DOUBLE_EQ(m.rmsDeviation, c.rms);
    EXPECT_EQ(m.comparedLines, c.compared);
    EXPECT_EQ(m.deviation.size(), c.lobe.size());
  }
}

TEST(CompareWithMaster, LinesOutsideTheMasterAreNotCompared) {
  // Shifted by +2, the master's 5 lines cover lobe lines 3 to 7 only: lines 1 and 2 are off
  // but not told.
  const MasterComparison m = CompareWithMaster({0.5, 0.5, 0, 1, 3, 2, 0}, {0, 1, 3, 2, 0});
  EXPECT_EQ(m.shift, 2);
  EXPECT_EQ(m.comparedLines, 5u);
  EXPECT_EQ(m.largestDeviation, 0);
  EXPECT_EQ(m.deviation, (std::vector<double>(7, 0.0)));
}

TEST(CompareWithMaster, NothingToCompareWhenTheHeightIsNotReached) {
  MasterOptions options;
  options.alignHeight = 5;
  EXPECT_FALSE(CompareWithMaster({0, 1, 3, 2, 0}, {0, 6, 0}, options).compared);
  EXPECT_FALSE(CompareWithMaster({0, 6, 0}, {0, 1, 3, 2, 0}, options).compared);
}

TEST(CompareWithMaster, MeasuredLobesAgainstTheirDesignAlignToAFractionOfALine) {
  // The rig started 1.7 degrees late. On a flank of slope 0.05 a line, a line's misalignment
  // would read as a deviation of 0.05; aligned, only the noise (0.002) remains.
  const LiftProfile master = testing::CosineLobe(900, 0.4);
  for (std::uint64_t seed = 11; seed < 17; ++seed) {
    const LiftProfile lobe = testing::Rounded(
        testing::WithNoise(testing::CosineLobe(900, 0.4, 10, 181.7), 0.002, seed), 4);
    for (const std::optional<double> height : {std::optional<double>{}, std::optional(1.0)}) {
      SCOPED_TRACE(::testing::Message() << "seed " << seed << (height ? ", at 1" : ", peak"));
      MasterOptions options;
      options.alignHeight = height;
      options.degreesPerLine = 0.4;
      const MasterComparison m = CompareWithMaster(lobe, master, options);
      ASSERT_TRUE(m.compared);
      EXPECT_NEAR(*m.shiftDegrees, 1.7, 0.03);
      EXPECT_NEAR(m.rmsDeviation, 0.002, 0.001);
      EXPECT_LT(std::fabs(m.largestDeviation), 0.012);
      EXPECT_DOUBLE_EQ(*m.largestDegrees, static_cast<double>(m.largestLine - 1) * 0.4);
    }
  }
}

TEST(FittedShift, FindsTheLeastSquarePhaseToFarBelowAHundredthOfADegree) {
  // A cosine lobe whose centre lies `shift` degrees after its master's, read every `step`
  // degrees, with and without a rig's noise: the phase in lines is shift / step.
  // step, shift in degrees, noise, tolerance in degrees
  struct Case {
    double step, shift, noise, tolerance;
  };
  const Case cases[] = {
      {1, 3.37, 0, 1e-4},     {0.25, 2.37, 0, 1e-4},     {0.25, -7.9, 0, 1e-4},
      {1, 3.37, 0.002, 0.01}, {0.25, 2.37, 0.002, 0.01}, {0.4, -0.05, 0.002, 0.01},
  };
  for (const Case& c : cases) {
    const auto lines = static_cast<std::size_t>(360 / c.step);
    const LiftProfile master = testing::CosineLobe(lines, c.step, 10, 180, 150);
    for (std::uint64_t seed = 1; seed <= (c.noise > 0 ? 6 : 1); ++seed) {
      SCOPED_TRACE(::testing::Message() << c.step << " " << c.shift << " seed " << seed);
      LiftProfile lobe = testing::CosineLobe(lines, c.step, 10, 180 + c.shift, 150);
      if (c.noise > 0) lobe = testing::Rounded(testing::WithNoise(lobe, c.noise, seed), 4);
      const std::optional<double> shift = FittedShift(lobe, master);
      ASSERT_TRUE(shift);
      EXPECT_NEAR(*shift * c.step, c.shift, c.tolerance);
    }
  }
}

TEST(FittedShift, NoneWithoutALeastSquareNearThePeaks) {
  const LiftProfile master = testing::CosineLobe(360, 1, 10, 180, 150);
  // A speck above the nose after it and one before it: the peaks' alignment 120 lines off either
  // way, where no least square lies, the best whole line at the low and the high end of the reach.
  LiftProfile specked = master, speckedBefore = master;
  specked[300] = 11;
  speckedBefore[60] = 11;
  LiftProfile flat(360, 2.0);
  LiftProfile ramp(360);
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<double>(i) / 36;
  EXPECT_FALSE(FittedShift(specked, master));
  EXPECT_FALSE(FittedShift(speckedBefore, master));
  EXPECT_FALSE(FittedShift(flat, master));
  EXPECT_FALSE(FittedShift(ramp, master));
  EXPECT_FALSE(FittedShift({0, 1, 4, 1}, {0, 1, 4, 1, 0}));
  EXPECT_FALSE(FittedShift({0, 1, 4, 1, 0}, {0, 1, 4, 1}));
  EXPECT_FALSE(FittedShift({0, 1, 4, 1, 0}, {-1, -2, -1, -2, -1}));  // no peak to start from
  // A lobe a whole line later, and one 3.5 lines earlier than a reach of 4 allows from a start
  // of its peak's: refined from the best whole line (3 or 4) within a line of it.
  EXPECT_NEAR(*FittedShift({0, 0, 1, 4, 1, 0, 0}, {0, 1, 4, 1, 0, 0, 0}), 1, 1e-12);
  const LiftProfile longer = testing::CosineLobe(80, 1, 10, 40, 30);
  EXPECT_NEAR(*FittedShift(testing::CosineLobe(80, 1, 10, 36.5, 30), longer), -3.5, 1e-3);
}

TEST(FittedShift, ReachesATwentiethOfTheMastersLinesWithinBounds) {
  // master lines -> reach
  const std::pair<std::size_t, std::size_t> cases[] = {
      {0, 4}, {5, 4}, {99, 4}, {100, 5}, {360, 18}, {5119, 255}, {5120, 256}, {100000, 256}};
  for (const auto& [lines, reach] : cases) EXPECT_EQ(FittedShiftReach(lines), reach) << lines;
}

TEST(LobeOnMasterLines, ReadsBetweenTheLinesByACubicAndKeepsTheEndsBeyondThem) {
  // x^2 and x^3 on their lines: the spline through them is exact on cubics, its end slopes
  // given (0 and 8, 0 and 48).
  const LiftProfile square = {0, 1, 4, 9, 16}, cube = {0, 1, 8, 27, 64};
  const LiftProfile half = LobeOnMasterLines(square, 0.5, 4);
  const LiftProfile cubeHalf = LobeOnMasterLines(cube, 0.25, 4);
  for (std::size_t j = 0; j < 4; ++j) {
    const double x = static_cast<double>(j) + 0.5, y = static_cast<double>(j) + 0.25;
    EXPECT_NEAR(half[j], x * x, 1e-12) << j;
    EXPECT_NEAR(cubeHalf[j], y * y * y, 1e-12) << j;
  }
  // shift, lines -> values (the first and last line's beyond them, the lines' own on them)
  struct Case {
    double shift;
    LiftProfile values;
  };
  const Case cases[] = {{-1.5, {0, 0, 0.25}}, {3, {9, 16, 16}}, {0, square}};
  for (const Case& c : cases) {
    const LiftProfile read = LobeOnMasterLines(square, c.shift, c.values.size());
    ASSERT_EQ(read.size(), c.values.size());
    for (std::size_t j = 0; j < read.size(); ++j) {
      EXPECT_NEAR(read[j], c.values[j], 1e-12) << c.shift << " " << j;
    }
  }
}

// The master's warning joins the curve's own at its line, after those already told there, so
// that a line's warnings read in the order they were found.
TEST(AddRigFigures, TheMastersWarningFollowsTheCurvesOwnOnItsLine) {
  // Line 1 starts above zero and line 2 falls before the peak: two warnings of the curve's own.
  // Aligned at the peak (shift 0), line 1 is 3 above the master, the largest deviation.
  const LiftProfile lobe = {3, 1, 5, 1, 0};
  SummaryOptions options;
  options.degreesPerLine = 0.5;
  LiftSummary summary = SummarizeLift(lobe, 2, options);
  const std::vector<LiftWarning> own = summary.warnings;
  ASSERT_EQ(own.size(), 2u);
  ASSERT_EQ(own[0].line, 1u);
  ASSERT_EQ(own[1].line, 2u);
  RigRequest request;
  request.master = LiftProfile{0, 1, 5, 1, 0};
  request.maxDeviation = 0.01;
  AddRigFigures(lobe, lobe, summary, request);
  ASSERT_EQ(summary.warnings.size(), 3u);
  EXPECT_EQ(summary.warnings[0].message, own[0].message);
  EXPECT_EQ(summary.warnings[1].line, 1u);
  EXPECT_EQ(summary.warnings[1].message,
            "deviates from the master by 3.0000000000 on line 1 (0 degrees), more than 0.01");
  EXPECT_EQ(summary.warnings[2].message, own[1].message);
}

}  // namespace
}  // namespace liftconv
