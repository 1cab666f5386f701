// The figure rows' columns of the batch table: which columns a batch has, and each cell's sort
// key beside what it shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "curve/Figures.h"
#include "curve/LiftSummary.h"
#include "curve/LobeDuration.h"
#include "curve/MasterLobe.h"
#include "curve/MotionFigures.h"

namespace liftconv {
namespace {

TEST(FigureColumns, SortKeysOfTheTable) {
  LiftSummary s;
  s.valueCount = 7;
  s.peakValue = 4.5;
  s.peakText = "4.5000000000";
  s.peak.line = 4;
  s.s96Lines = 360;
  // 2 degrees a line: above zero from 0 to 12 degrees; at 2.5 from 4 (line 3 exactly) to 8.4
  // (a fifth of the way from 3 on line 5 down to 0.5 on line 6).
  const LiftProfile lobe = {0, 1, 2.5, 4, 3, 0.5, 0};
  const CurveAngles angles = CurveAngles::Even(lobe.size(), 0, 2);
  s.aboveZero = DurationAt(lobe, angles, 3, 0);
  s.atHeights = {DurationAt(lobe, angles, 3, 2.5), DurationAt(lobe, angles, 3, 9)};
  // header -> the cell's sort key and what it shows; a height not reached has no key, so that
  // the page's script sorts it after every number, not as 0
  struct Row {
    std::string header, sortValue, shown;
  };
  const Row expected[] = {
      {"values", "7", "7"},
      {"peak", "4.5", "4.5000000000"},
      {"peak line", "4", "4"},
      {"S96 lines", "360", "360"},
      {"duration above zero", "12", "12"},
      {"duration at 2.5", "4.4", "4.4"},
      {"duration at 9", "", "-"},
  };
  const std::vector<FigureColumn> columns = FigureColumns({.checkingHeights = {2.5, 9}});
  ASSERT_EQ(columns.size(), std::size(expected));
  for (std::size_t i = 0; i < columns.size(); ++i) {
    SCOPED_TRACE(expected[i].header);
    const FigureCell cell = columns[i].cell(s);
    EXPECT_EQ(columns[i].header, expected[i].header);
    EXPECT_EQ(cell.sortValue, expected[i].sortValue);
    EXPECT_EQ(cell.shown, expected[i].shown);
  }
}

TEST(FigureColumns, MotionAndMasterColumnsOnlyWhereTheBatchHasThem) {
  LiftSummary s;
  MotionFigures m;
  m.openingVelocity = {0.065449846949787, 40, {}};
  m.closingVelocity = {-0.0654, 200, {}};
  m.positiveAcceleration = {0.25, 1, {}};
  m.negativeAcceleration = {-0.5, 120, {}};
  m.areaAboveZero = 1234.5;
  s.motion = m;
  MasterComparison c;
  c.compared = true;
  c.largestDeviation = -0.0125;
  c.rmsDeviation = 0.004;
  s.master = c;
  struct Row {
    std::string header, sortValue, shown;
  };
  // intensity needs a checking height: none here, so no key; the deviation sorts by its size
  const Row expected[] = {
      {"opening velocity", "0.065449846949787", "0.0654498"},
      {"closing velocity", "-0.0654", "-0.0654"},
      {"largest acceleration", "0.25", "0.25"},
      {"most negative acceleration", "-0.5", "-0.5"},
      {"lift area", "1234.5", "1234.5"},
      {"intensity", "", "-"},
      {"largest deviation", "0.0125", "-0.0125"},
      {"rms deviation", "0.004", "0.004"},
  };
  const std::vector<FigureColumn> plain = FigureColumns({});
  const std::vector<FigureColumn> columns =
      FigureColumns({.checkingHeights = {}, .motion = true, .master = true});
  ASSERT_EQ(columns.size(), plain.size() + std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].header);
    const FigureColumn& column = columns[plain.size() + i];
    EXPECT_EQ(column.header, expected[i].header);
    EXPECT_EQ(column.cell(s).sortValue, expected[i].sortValue);
    EXPECT_EQ(column.cell(s).shown, expected[i].shown);
    EXPECT_EQ(column.cell(LiftSummary{}).shown, "-") << "a file without the figures";
  }
}

}  // namespace
}  // namespace liftconv
