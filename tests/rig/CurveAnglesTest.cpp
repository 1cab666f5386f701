// Every value's angle and file line, as the rig's road keeps them beside the values: of columns
// after a header and read from their last line up, of crank degrees halved, of values
// resampled, of a whole turn rotated.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "rig/CurveAngles.h"
#include "rig/RigConversion.h"

namespace liftconv {
namespace {

TEST(CurveAngles, PlacesOfEachKind) {
  CurveAngles turn = CurveAngles::Even(360, 100, 1);  // a turn from 100 on: 459 is 99 round it
  turn.SetTurn(true);
  // angles, the angle asked for -> the value at or before it, the nearest value
  struct Row {
    const char* what;
    CurveAngles angles;
    double angle;
    std::size_t atOrBefore, nearest;
  };
  const Row rows[] = {
      {"lines", CurveAngles::Lines(5), 2.6, 1, 2},  // line 2 at 2, line 3 at 3
      {"lines, before the first", CurveAngles::Lines(5), -4, 0, 0},
      {"even", CurveAngles::Even(5, 10, 0.5), 11.2, 2, 2},
      {"even, past the last", CurveAngles::Even(5, 10, 0.5), 99, 4, 4},
      {"listed", CurveAngles::Listed({0, 1, 4}), 3, 1, 2},
      {"listed, midway: the first", CurveAngles::Listed({0, 1, 4}), 2.5, 1, 1},
      {"a turn's last value is nearest its first", turn, 459.7, 359, 0},
      {"a turn, round it", turn, 99.2 + 360, 359, 359},
      {"a turn, before its start", turn, 100.2 - 360, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(row.angles.IndexAtOrBefore(row.angle), row.atOrBefore);
    EXPECT_EQ(row.angles.NearestIndex(row.angle), row.nearest);
  }
  EXPECT_EQ(CurveAngles::Lines(5).At(2), 3);
  EXPECT_FALSE(CurveAngles::Lines(5).InDegrees());
  EXPECT_EQ(CurveAngles::Even(5, 10, 0.5).At(2), 11);
  EXPECT_EQ(CurveAngles::Even(5, 10, 0.5).Step(), 0.5);
  EXPECT_EQ(CurveAngles::Listed({0, 1, 4}).Step(), std::nullopt);
  // angle -> as a turn's angle is told
  const std::pair<double, double> told[] = {{-4, 356}, {472, 112}, {360, 0}, {-0.0, 0}, {12, 12}};
  for (const auto& [angle, shown] : told) EXPECT_EQ(AngleInTurn(angle), shown) << angle;
  EXPECT_FALSE(std::signbit(AngleInTurn(-720)));
}

// The angle and file line of each value read, as a list: "angle@line".
std::vector<std::string> Places(const CurveAngles& angles) {
  std::vector<std::string> places;
  for (std::size_t i = 0; i < angles.Count(); ++i)
    places.push_back(std::to_string(angles.At(i)).substr(0, 5) + "@" +
                     std::to_string(angles.LineOf(i)));
  return places;
}

TEST(RigConversion, EachValueKeepsItsAngleAndFileLine) {
  RigRequest columns;
  columns.columns = LiftColumns{1, 2};
  // Two header lines, the angles falling: read from the last line up.
  const RigConversion falling =
      ConvertRigText("Angle;Lift\r\n(deg)\r\n4;0\r\n3;1\r\n2;3\r\n1;2\r\n0;0", '.', {}, columns);
  EXPECT_EQ(Places(falling.readAngles),
            (std::vector<std::string>{"0.000@7", "1.000@6", "2.000@5", "3.000@4", "4.000@3"}));
  EXPECT_EQ(&falling.TableAngles(), &falling.readAngles);  // the tables hold the values read
  // One line has an angle, and no step to be even or uneven.
  const RigConversion one = ConvertRigText("5;1", '.', {}, columns);
  EXPECT_EQ(one.tables.profile, (LiftProfile{1}));
  EXPECT_EQ(Places(one.readAngles), (std::vector<std::string>{"5.000@1"}));

  // Crank degrees are halved on reading, the column's and the degrees per line alike.
  RigRequest crank = columns;
  crank.crankDegrees = true;
  const RigConversion halved =
      ConvertRigText("0;0\r\n20;1\r\n40;3\r\n60;2\r\n80;0", '.', {}, crank);
  EXPECT_EQ(Places(halved.readAngles),
            (std::vector<std::string>{"0.000@1", "10.00@2", "20.00@3", "30.00@4", "40.00@5"}));
  EXPECT_EQ(halved.degreesPerLine, 10);
  RigRequest crankLines;
  crankLines.crankDegrees = true;
  const RigConversion lines = ConvertRigText("0\r\n1\r\n3\r\n2\r\n0", '.', 2.0, crankLines);
  EXPECT_EQ(lines.degreesPerLine, 1);
  EXPECT_EQ(lines.readAngles.At(4), 4);

  // Resampled, the values made stand a step apart from the first angle read.
  RigRequest resampled = columns;
  resampled.resampleStep = 1;
  const RigConversion made =
      ConvertRigText("10;0\r\n12;1\r\n14;3\r\n16;2\r\n18;0", '.', {}, resampled);
  ASSERT_EQ(made.tables.profile.size(), 9u);
  EXPECT_EQ(made.TableAngles().At(0), 10);
  EXPECT_EQ(made.TableAngles().At(3), 13);
  EXPECT_EQ(made.readAngles.LineOf(2), 3u);
}

TEST(RigConversion, AWholeTurnKeepsItsAnglesRoundAndItsLinesAsRead) {
  // 361 lines a degree apart, a lobe 120 degrees wide peaking at 60 on line 31 (30 degrees), so
  // that its opening flank straddles the file's end; the last line repeats the first with a
  // lift of its own.
  std::string text;
  for (int a = 0; a <= 360; ++a) {
    const int fromPeak = std::abs(((a - 30) % 360 + 540) % 360 - 180);
    text += std::to_string(a == 360 ? 0.25 : fromPeak < 60 ? 60.0 - fromPeak : 0.0) + "\r\n";
  }
  RigRequest turn;
  turn.turn = true;
  const RigConversion turned = ConvertRigText(text, '.', {}, turn);
  // Turned by 30 - 179 + 360 = 211: the values read start on line 212 (211 degrees) and run on
  // round the turn, a turn on past the file's end.
  ASSERT_EQ(turned.turnedDegrees, 211);
  const CurveAngles& read = turned.readAngles;
  ASSERT_EQ(read.Count(), 360u);
  EXPECT_TRUE(read.Turn());
  EXPECT_EQ(read.At(0), 211);
  EXPECT_EQ(read.LineOf(0), 212u);
  EXPECT_EQ(read.At(148), 359);
  EXPECT_EQ(read.At(149), 360);  // line 1, a turn on
  EXPECT_EQ(read.LineOf(149), 1u);
  EXPECT_EQ(read.At(179), 390);
  EXPECT_EQ(turned.read[179], 60);  // the peak, on line 31
  EXPECT_EQ(read.LineOf(179), 31u);
  // The tables' values, one a degree, at the same angles.
  EXPECT_EQ(turned.TableAngles().At(179), 390);
  EXPECT_TRUE(turned.TableAngles().Turn());
  // The repeated last line is dropped, the first kept; its lift is told with its line.
  ASSERT_TRUE(turned.turnRepeat.has_value());
  EXPECT_EQ(turned.turnRepeat->first, 30);
  EXPECT_EQ(turned.turnRepeat->last, 0.25);
  EXPECT_EQ(turned.turnRepeat->line, 361u);
}

}  // namespace
}  // namespace liftconv
