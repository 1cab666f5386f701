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
