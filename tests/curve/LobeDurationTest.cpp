// One crossing, one centre: where a lobe's flanks cross a height on its angles, worked by hand
// on small lobes whose crossings lie on straight lines between their values.
#include <gtest/gtest.h>

#include <vector>

#include "curve/LobeDuration.h"

namespace liftconv {
namespace {

CurveAngles Turn(std::size_t count, double step) {
  CurveAngles angles = CurveAngles::Even(count, 0, step);
  angles.SetTurn(true);
  return angles;
}

TEST(DurationAt, CrossingsWorkedByHand) {
  // lobe, its angles, its peak, the height -> opening, closing (span and centre between them),
  // the values inside, first and last (from 0)
  struct Row {
    const char* what;
    LiftProfile values;
    CurveAngles angles;
    std::size_t peak;
    double height;
    double opening, closing;
    std::size_t first, last;
  };
  const LiftProfile small = {0, 1, 3, 2, 0};
  const Row rows[] = {
      {"in lines: midway from 1 on line 2 to 3 on line 3; 2 on line 4 is at the height", small,
       CurveAngles::Lines(5), 2, 2, 2.5, 4, 2, 3},
      {"above zero: the zeros on lines 1 and 5", small, CurveAngles::Lines(5), 2, 0, 1, 5, 1, 3},
      // A lobe at 10 degrees a line, exactly 0.05 at -50 and 50 and below it beyond: the
      // crossings are on those lines, 100 degrees apart (counting its 11 lines gave 110).
      {"10 degrees a line",
       {0, 0, 0.01, 0.03, 0.05, 0.09, 0.15, 0.21, 0.25, 0.26, 0.25, 0.21, 0.15, 0.09, 0.05, 0.03,
        0.01, 0, 0},
       CurveAngles::Even(19, -90, 10),
       9,
       0.05,
       -50,
       50,
       4,
       14},
      {"uneven angles: halfway from 2 at 10 down to 0 at 0, and from 2 at 35 to 0 at 40",
       {0, 2, 4, 2, 0},
       CurveAngles::Listed({0, 10, 15, 35, 40}),
       2,
       1,
       5,
       37.5,
       1,
       3},
      {"a quarter of the way from 3 at 20 down to 1 at 10",
       {0, 1, 3, 2, 0},
       CurveAngles::Listed({0, 10, 20, 30, 40}),
       2,
       2.5,
       17.5,
       25,
       2,
       2},
      // 45 degrees a value round a turn: before the first value comes the last, a turn less.
      {"round a turn's end", {3, 1, 0, 0, 0, 0, 0, 1}, Turn(8, 45), 0, 0, -90, 90, 7, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const LiftDuration d = DurationAt(row.values, row.angles, row.peak, row.height);
    ASSERT_TRUE(d.reached);
    EXPECT_EQ(d.inDegrees, row.angles.InDegrees());
    EXPECT_DOUBLE_EQ(d.opening, row.opening);
    EXPECT_DOUBLE_EQ(d.closing, row.closing);
    EXPECT_DOUBLE_EQ(d.span, row.closing - row.opening);
    EXPECT_DOUBLE_EQ(d.centre, (row.opening + row.closing) / 2);
    EXPECT_EQ(d.firstIndex, row.first);
    EXPECT_EQ(d.lastIndex, row.last);
    EXPECT_EQ(d.firstLine, row.first + 1);
    EXPECT_FALSE(d.openingCut || d.closingCut);
  }
}

TEST(DurationAt, HeightsNotReachedAndFlanksCutByTheFilesEnd) {
  // A height the peak only touches is not reached; nor is zero lift by a lobe at zero.
  EXPECT_FALSE(DurationAt({0, 1, 3, 2, 0}, CurveAngles::Lines(5), 2, 3).reached);
  EXPECT_FALSE(DurationAt({0, 0, 0}, CurveAngles::Lines(3), 2, 0).reached);
  // A lobe cut off by the file's start: its opening flank is taken at the first value.
  const LiftDuration cut = DurationAt({1, 3, 2, 0}, CurveAngles::Even(4, 0, 2), 1, 0);
  ASSERT_TRUE(cut.reached);
  EXPECT_TRUE(cut.openingCut);
  EXPECT_FALSE(cut.closingCut);
  EXPECT_EQ(cut.opening, 0);
  EXPECT_EQ(cut.closing, 6);
  // The lines inside are the file's, where they are not the values' own.
  CurveAngles lines = CurveAngles::Lines(4);
  lines.SetLines({13, 12, 11, 10});
  const LiftDuration named = DurationAt({0, 3, 2, 0}, lines, 1, 0);
  EXPECT_EQ(named.firstLine, 12u);
  EXPECT_EQ(named.lastLine, 11u);
}

TEST(FlatTopCentre, TheMiddleOfTheValuesEqualToThePeak) {
  EXPECT_EQ(FlatTopCentre({0, 2, 2, 2, 0}, CurveAngles::Lines(5), 3), 3);
  EXPECT_EQ(FlatTopCentre({0, 2, 1}, CurveAngles::Lines(3), 1), 2);
  EXPECT_EQ(FlatTopCentre({0, 5, 5, 1, 5, 5, 5, 0}, CurveAngles::Even(8, 0, 10), 6), 50);
  // Round a turn's end: the top from 288 degrees on to 72 a turn on, 432.
  EXPECT_EQ(FlatTopCentre({5, 5, 0, 0, 5}, Turn(5, 72), 4), 360);
}

TEST(AreaBetween, TrapezoidsFromCrossingToCrossing) {
  const LiftProfile small = {0, 1, 3, 2, 0};
  EXPECT_DOUBLE_EQ(AreaBetween(small, CurveAngles::Lines(5), 1, 5), 6);  // 0.5 + 2 + 2.5 + 1
  // From 2 at line 2.5: (2 + 3) / 2 x 0.5 + (3 + 2) / 2
  EXPECT_DOUBLE_EQ(AreaBetween(small, CurveAngles::Lines(5), 2.5, 4), 3.75);
  EXPECT_DOUBLE_EQ(AreaBetween(small, CurveAngles::Even(5, 0, 2), 0, 8), 12);
  EXPECT_DOUBLE_EQ(AreaBetween(small, CurveAngles::Lines(5), -3, 99), 6);  // none outside
  // Round a turn: 2 at 0 and 0 at 90 either side, and the same from 45 to 135 of {0, 2, 0, 0}.
  EXPECT_DOUBLE_EQ(AreaBetween({2, 0, 0, 0}, Turn(4, 90), -90, 90), 180);
  EXPECT_DOUBLE_EQ(AreaBetween({0, 2, 0, 0}, Turn(4, 90), 45 + 360, 135 + 360), 135);
}

}  // namespace
}  // namespace liftconv
