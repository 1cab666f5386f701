// The plot's layout: round ticks, scaling, the per-column reduction, the band, peak and heights.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "plot/PlotGeometry.h"
#include "plot/PlotSvg.h"
#include "plot/PlotTicks.h"
#include "plot/internal/LayoutText.h"

namespace liftconv {
namespace {

std::vector<std::string> Labels(const std::vector<RoundTick>& ticks) {
  std::vector<std::string> labels;
  for (const RoundTick& t : ticks) labels.push_back(t.label);
  return labels;
}

bool Inside(const PlotRect& r, PlotPoint p) {
  const double slack = 1e-9;
  return p.x >= r.left - slack && p.x <= r.Right() + slack && p.y >= r.top - slack &&
         p.y <= r.Bottom() + slack;
}

TEST(RoundTicks, StepsOfOneTwoOrFiveTimesAPowerOfTen) {
  // low, high, at most -> the tick texts
  struct Case {
    double low, high;
    int maxTicks;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {0, 9.25, 6, {"0", "2", "4", "6", "8"}},
      {-0.3, 1, 8, {"-0.2", "0", "0.2", "0.4", "0.6", "0.8", "1"}},
      {1, 1e6, 5, {"200000", "400000", "600000", "800000", "1000000"}},
      {0, 0.0003, 4, {"0", "0.0001", "0.0002", "0.0003"}},
      {0.1, 0.35, 3, {"0.1", "0.2", "0.3"}},
      {-7, -2, 2, {"-5"}},
      {9.25, 0, 6, {"0", "2", "4", "6", "8"}},  // ends in either order
      {3, 3, 5, {"3"}},
      {0, 3e-300, 4, {"0", "1e-300", "2e-300", "3e-300"}},  // far from 1: the short form
      {1e20, 1.5e20, 2, {"1e+20", "1.5e+20"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.low << " " << c.high << " " << c.maxTicks);
    const std::vector<RoundTick> ticks = RoundTicks(c.low, c.high, c.maxTicks);
    EXPECT_EQ(Labels(ticks), c.labels);
    for (const RoundTick& t : ticks)
      EXPECT_EQ(t.value, std::strtod(t.label.c_str(), nullptr)) << t.label;
  }
}

TEST(RoundTicks, WholeTicksNeverStepBelowOneAndAnAxisWidensToWholeSteps) {
  // low, high, at most -> the tick texts (lines: a step of at least 1)
  struct WholeCase {
    double low, high;
    int maxTicks;
    std::vector<std::string> labels;
  };
  const WholeCase whole[] = {
      {1, 5, 10, {"1", "2", "3", "4", "5"}},
      {1, 3, 100, {"1", "2", "3"}},  // RoundTicks would step by 0.05
      {0.5, 1.5, 4, {"1"}},
      {1, 500, 5, {"100", "200", "300", "400", "500"}},
  };
  for (const WholeCase& c : whole) {
    SCOPED_TRACE(::testing::Message() << c.low << " " << c.high << " " << c.maxTicks);
    EXPECT_EQ(Labels(WholeTicks(c.low, c.high, c.maxTicks)), c.labels);
  }
  // low, high, at most -> the widened ends and the tick texts
  struct AxisCase {
    double low, high;
    int maxTicks;
    double axisLow, axisHigh;
    std::vector<std::string> labels;
  };
  const double big = 1.7e308;
  const AxisCase axes[] = {
      {0, 3.3, 6, 0, 4, {"0", "1", "2", "3", "4"}},
      {-0.05, 1, 3, -0.5, 1, {"-0.5", "0", "0.5", "1"}},
      {1, 9, 4, 0, 10, {"0", "2", "4", "6", "8", "10"}},     // both ends out to step 2
      {-big, big, 5, -big, big, {"-1.7e+308", "1.7e+308"}},  // no round step: the two ends
  };
  for (const AxisCase& c : axes) {
    SCOPED_TRACE(::testing::Message() << c.low << " " << c.high << " " << c.maxTicks);
    const TickAxis axis = RoundAxis(c.low, c.high, c.maxTicks);
    EXPECT_EQ(axis.low, c.axisLow);
    EXPECT_EQ(axis.high, c.axisHigh);
    EXPECT_EQ(Labels(axis.ticks), c.labels);
  }
}

// A label centred where it is asked for as long as it fits between the edges, an edge included;
// beyond one, it is set against that edge. "abcd" at size 10 is 4 x 0.6 x 10 = 24 wide.
TEST(FittedLabel, CentredUpToTheEdgesAndHeldInsideBeyondThem) {
  // x -> anchor and x of the label, between 100 and 200
  struct Case {
    double x;
    PlotAnchor anchor;
    double at;
  };
  const Case cases[] = {
      {150, PlotAnchor::Middle, 150}, {112, PlotAnchor::Middle, 112},  // its left end on 100
      {111, PlotAnchor::Start, 100},  {188, PlotAnchor::Middle, 188},  // its right end on 200
      {189, PlotAnchor::End, 200},
  };
  ASSERT_EQ(layout::TextWidth("abcd", 10), 24);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    const PlotLabel label = layout::FittedLabel(c.x, 7, "abcd", 100, 200, 10);
    EXPECT_EQ(label.anchor, c.anchor);
    EXPECT_EQ(label.position.x, c.at);
    EXPECT_EQ(label.position.y, 7);
    EXPECT_EQ(label.text, "abcd");
  }
}

TEST(LayOutPlot, SmallCurveDrawnPointForPoint) {
  PlotOptions options;
  options.title = "cam.txt";
  const PlotLayout layout = LayOutPlot({0, 1, 3, 2, 0}, 2, options);
  EXPECT_EQ(layout.width, 800);
  EXPECT_EQ(layout.height, 450);
  EXPECT_EQ(layout.title.text, "cam.txt");
  ASSERT_EQ(layout.curves.size(), 2u);
  EXPECT_EQ(layout.curves[0].side, PlotSide::Opening);
  EXPECT_EQ(layout.curves[1].side, PlotSide::Closing);
  ASSERT_EQ(layout.curves[0].points.size(), 3u);
  ASSERT_EQ(layout.curves[1].points.size(), 3u);
  // Both sides meet at the peak, which is marked there.
  EXPECT_EQ(layout.curves[0].points.back(), layout.peak);
  EXPECT_EQ(layout.curves[1].points.front(), layout.peak);
  EXPECT_EQ(layout.peakLabel.text, "peak 3.0000000000 on line 3");
  // Line 1 on the area's left edge, line 5 on its right; lift 0 on the zero line.
  EXPECT_DOUBLE_EQ(layout.curves[0].points.front().x, layout.area.left);
  EXPECT_DOUBLE_EQ(layout.curves[1].points.back().x, layout.area.Right());
  ASSERT_TRUE(layout.zeroY.has_value());
  EXPECT_DOUBLE_EQ(layout.curves[0].points.front().y, *layout.zeroY);
  // The ticks are round and where their values are: the zero tick on the zero line, and evenly
  // spaced, the top one at the area's top.
  ASSERT_GE(layout.liftTicks.size(), 3u);
  EXPECT_EQ(layout.liftTicks.front().text.text, "0");
  EXPECT_DOUBLE_EQ(layout.liftTicks.front().position, *layout.zeroY);
  EXPECT_DOUBLE_EQ(layout.liftTicks.back().position, layout.area.top);
  std::vector<std::string> lines;
  for (const PlotTick& t : layout.lineTicks) lines.push_back(t.text.text);
  EXPECT_EQ(lines, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  EXPECT_TRUE(layout.degreeTicks.empty());
  EXPECT_FALSE(layout.degreeAxisLabel.has_value());
  // Five lines all fit in the S96 window: the band covers the area.
  EXPECT_DOUBLE_EQ(layout.s96Band.left, layout.area.left);
  EXPECT_DOUBLE_EQ(layout.s96Band.Right(), layout.area.Right());
  // Everything drawn stays on the canvas, and the curves inside the area.
  for (const PlotCurve& c : layout.curves) {
    for (const PlotPoint& p : c.points) EXPECT_TRUE(Inside(layout.area, p));
  }
  for (const PlotLabel* l : {&layout.title, &layout.peakLabel, &layout.lineAxisLabel,
                             &layout.liftAxisLabel, &layout.s96Label}) {
    EXPECT_TRUE(Inside({0, 0, layout.width, layout.height}, l->position)) << l->text;
  }
}

TEST(LayOutPlot, MillionValuesReducedToTheExtremesOfEachColumn) {
  // A noisy curve with one deep dip and one spike just below the peak, far from both ends.
  constexpr std::size_t n = 1'000'000, peak = 600'000;
  LiftProfile profile(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double shape = i <= peak
                             ? static_cast<double>(i) / peak
                             : static_cast<double>(n - 1 - i) / static_cast<double>(n - 1 - peak);
    profile[i] = 10 * shape + 0.01 * static_cast<double>(i % 7);
  }
  profile[peak] = 20;
  profile[250'001] = -3;
  profile[800'003] = 19;
  const PlotLayout layout = LayOutPlot(profile, peak, {});
  const double columns = std::ceil(layout.area.width);
  double lowest = -1e300, highest = 1e300;  // y grows downwards
  for (const PlotCurve& c : layout.curves) {
    EXPECT_LE(static_cast<double>(c.points.size()), 2 * columns + 4);
    for (const PlotPoint& p : c.points) {
      EXPECT_TRUE(Inside(layout.area, p));
      lowest = std::max(lowest, p.y);
      highest = std::min(highest, p.y);
    }
  }
  // The dip and the peak survive the reduction; the spike after the peak too.
  const double zero = *layout.zeroY;
  const double unit = (zero - layout.peak.y) / 20;  // units per lift of 1
  EXPECT_NEAR(lowest, zero + 3 * unit, 1e-6);
  EXPECT_NEAR(highest, layout.peak.y, 1e-6);
  const auto& closing = layout.curves[1].points;
  EXPECT_TRUE(std::any_of(closing.begin(), closing.end(),
                          [&](PlotPoint p) { return std::fabs(p.y - (zero - 19 * unit)) < 1e-6; }));
  EXPECT_EQ(layout.curves[0].points.back(), layout.peak);
  EXPECT_EQ(layout.curves[1].points.front(), layout.peak);
  // The S96 window is 360 lines of a million: at least one unit wide, around the peak.
  EXPECT_GE(layout.s96Band.width, 1);
  EXPECT_LE(layout.s96Band.left, layout.peak.x);
  EXPECT_GE(layout.s96Band.Right(), layout.peak.x - 1);
}

// A zigzag between 0 and 1 that ends on its peak of 2: the opening side holds every value.
LiftProfile ZigzagToPeak(std::size_t n) {
  LiftProfile profile(n);
  for (std::size_t i = 0; i < n; ++i) profile[i] = static_cast<double>(i % 2);
  profile[n - 1] = 2;
  return profile;
}

TEST(LayOutPlot, EveryValueDrawnUpToTwicePerColumnAndReducedBeyond) {
  // The area's width does not depend on the number of values, only on the lift range.
  const double columns = std::ceil(LayOutPlot(ZigzagToPeak(5), 4, {}).area.width);
  const auto atThreshold = static_cast<std::size_t>(2 * columns);
  // values -> the opening side keeps them all
  const std::pair<std::size_t, bool> cases[] = {
      {atThreshold - 1, true},
      {atThreshold, true},
      {atThreshold + 1, false},
  };
  for (const auto& [n, all] : cases) {
    SCOPED_TRACE(n);
    const PlotLayout layout = LayOutPlot(ZigzagToPeak(n), static_cast<std::ptrdiff_t>(n - 1), {});
    const std::vector<PlotPoint>& points = layout.curves[0].points;
    if (all) {
      ASSERT_EQ(points.size(), n);
      const PlotRect& a = layout.area;
      for (std::size_t i = 0; i < n; i += 97) {
        EXPECT_DOUBLE_EQ(points[i].x,
                         a.left + static_cast<double>(i) / static_cast<double>(n - 1) * a.width);
      }
    } else {
      EXPECT_LT(points.size(), n);
      EXPECT_LE(static_cast<double>(points.size()), 2 * columns + 4);
    }
    EXPECT_EQ(points.back(), layout.peak);
  }
}

TEST(LayOutPlot, EqualValuesInAColumnDrawnAtTheFirstOfThem) {
  // Flat at zero up to the peak, many lines to a column: each column's minimum and maximum are
  // the same value, taken at the column's first line, so every point but the ends starts a
  // column: the line before it lies in the column before.
  const double columns = std::ceil(LayOutPlot(ZigzagToPeak(5), 4, {}).area.width);
  const auto n = static_cast<std::size_t>(20 * columns);
  LiftProfile profile(n, 0.0);
  profile[n - 1] = 2;
  const PlotLayout layout = LayOutPlot(profile, static_cast<std::ptrdiff_t>(n - 1), {});
  const PlotRect& a = layout.area;
  const double step = a.width / static_cast<double>(n - 1);
  const std::vector<PlotPoint>& points = layout.curves[0].points;
  ASSERT_GT(points.size(), 2u);
  std::size_t starts = 0;
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    if (points[i] == points[i - 1]) continue;  // the first line, once as the curve's start
    EXPECT_EQ(points[i].y, layout.curves[0].points.front().y);
    EXPECT_NE(std::floor(points[i].x - a.left), std::floor(points[i].x - step - a.left))
        << "point " << i << " at " << points[i].x;
    ++starts;
  }
  // One point per column: no column kept a second copy of its value.
  EXPECT_LE(static_cast<double>(starts), columns + 1);
}

TEST(LayOutPlot, BandHeightsAndDegrees) {
  // 1000 lines, peak on line 501: the window holds lines 322 to 681.
  LiftProfile profile(1000);
  for (std::size_t i = 0; i < profile.size(); ++i) {
    profile[i] = 500 - std::fabs(500.0 - static_cast<double>(i));
  }
  PlotOptions options;
  options.checkingHeights = {100, 900};  // 900 is above the curve: the lift range grows to it
  options.degreesPerLine = 0.5;
  const PlotLayout layout = LayOutPlot(profile, 500, options);
  const PlotRect& a = layout.area;
  auto lineX = [&](double line) { return a.left + (line - 1) / 999 * a.width; };
  EXPECT_NEAR(layout.s96Band.left, lineX(322), 1e-9);
  EXPECT_NEAR(layout.s96Band.Right(), lineX(681), 1e-9);
  ASSERT_EQ(layout.heights.size(), 2u);
  EXPECT_TRUE(Inside(a, {a.left, layout.heights[1].y}));
  EXPECT_LT(layout.heights[1].y, layout.peak.y);  // drawn above the peak
  EXPECT_EQ(layout.heights[0].label.text, "100");
  EXPECT_GE(std::stod(layout.liftTicks.back().text.text), 900);
  // Degrees on top: line 1 at 0, line 1000 at 499.5; round ticks at their lines.
  ASSERT_TRUE(layout.degreeAxisLabel.has_value());
  ASSERT_GE(layout.degreeTicks.size(), 3u);
  EXPECT_EQ(layout.degreeTicks.front().text.text, "0");
  EXPECT_NEAR(layout.degreeTicks.front().position, a.left, 1e-9);
  for (const PlotTick& t : layout.degreeTicks) {
    EXPECT_NEAR(t.position, lineX(std::stod(t.text.text) / 0.5 + 1), 1e-9) << t.text.text;
  }
}

TEST(LayOutPlot, ValuesAtTheEndsOfTheDoubleRangeStayOnTheCanvas) {
  // lift values, checking heights
  struct Case {
    LiftProfile profile;
    std::vector<double> heights;
  };
  const double big = std::numeric_limits<double>::max();
  const Case cases[] = {
      {{-big, big, 0}, {}},
      {{0, big, big / 2, 0}, {-big}},
      {{0, 1e-300, 0}, {}},
      {{0, 5e-324, 0}, {}},
      {{0, 1, 0}, {4.9926868504385808e+307, -big}},  // room above it rounds up to infinity
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.profile));
    PlotOptions options;
    options.checkingHeights = c.heights;
    options.degreesPerLine = big;
    const PlotLayout layout = LayOutPlot(c.profile, *FindPeak(c.profile), options);
    for (const PlotCurve& curve : layout.curves) {
      for (const PlotPoint& p : curve.points) EXPECT_TRUE(Inside(layout.area, p));
    }
    EXPECT_TRUE(Inside(layout.area, layout.peak));
    EXPECT_FALSE(layout.liftTicks.empty());
    EXPECT_FALSE(layout.lineTicks.empty());
    EXPECT_TRUE(layout.degreeTicks.empty());  // the last line's angle is beyond the doubles
    for (const auto* ticks : {&layout.liftTicks, &layout.lineTicks}) {
      for (const PlotTick& t : *ticks) EXPECT_TRUE(std::isfinite(t.position)) << t.text.text;
    }
    for (const PlotHeightLine& h : layout.heights)
      EXPECT_TRUE(Inside(layout.area, {layout.area.left, h.y}));
  }
}

// Seeded random curves of every length and magnitude, canvases of every size: whatever comes in,
// every coordinate is a finite number on the canvas, the curves stay in the plot area, and the
// SVG writes no "nan" or "inf".
TEST(LayOutPlot, RandomCurvesStayOnTheCanvas) {
  std::mt19937_64 random(12);
  const double magnitudes[] = {1e-320, 1e-300, 1e-12, 1e-3, 1, 1e3, 1e12, 1e300, 1.7e308};
  for (int round = 0; round < 300; ++round) {
    const auto n = static_cast<std::size_t>(1 + random() % (round % 10 == 0 ? 20'000 : 50));
    const double magnitude = magnitudes[random() % std::size(magnitudes)];
    LiftProfile profile(n);
    for (double& v : profile) {
      // From -magnitude to magnitude, mostly above zero; never beyond the doubles, as a parsed
      // value never is.
      v = magnitude * (static_cast<double>(random() % 1001) / 1000 - (random() % 4 == 0 ? 1 : 0));
    }
    profile[static_cast<std::size_t>(random() % n)] = magnitude;  // a peak above zero
    PlotOptions options;
    options.width = static_cast<double>(random() % 3000);
    options.height = static_cast<double>(random() % 2000);
    if (random() % 2 == 0) options.checkingHeights = {magnitude / 3, -magnitude};
    if (random() % 2 == 0) options.degreesPerLine = static_cast<double>(1 + random() % 100) / 10;
    SCOPED_TRACE(::testing::Message()
                 << "round " << round << ", " << n << " values of " << magnitude);
    const PlotLayout layout = LayOutPlot(profile, *FindPeak(profile), options);
    const PlotRect canvas{0, 0, layout.width, layout.height};
    ASSERT_GT(layout.area.width, 0);
    ASSERT_GT(layout.area.height, 0);
    for (const PlotCurve& c : layout.curves) {
      ASSERT_FALSE(c.points.empty());
      for (const PlotPoint& p : c.points) ASSERT_TRUE(Inside(layout.area, p));
    }
    for (const auto* ticks : {&layout.liftTicks, &layout.lineTicks, &layout.degreeTicks}) {
      for (const PlotTick& t : *ticks) {
        ASSERT_TRUE(Inside(canvas, t.markFrom) && Inside(canvas, t.markTo)) << t.text.text;
        ASSERT_TRUE(Inside(canvas, t.text.position)) << t.text.text;
      }
    }
    ASSERT_TRUE(Inside(layout.area, layout.peak));
    for (const PlotHeightLine& h : layout.heights) ASSERT_TRUE(Inside(canvas, h.label.position));
    const std::string svg = PlotSvgElement(layout);
    ASSERT_EQ(svg.find("nan"), std::string::npos);
    ASSERT_EQ(svg.find("inf"), std::string::npos);
  }
}

TEST(LayOutPlot, CanvasSizeKeptBetweenTheMinimumAndTheMaximum) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // asked for (width and height) -> laid out at
  struct Case {
    double asked, width, height;
  };
  const Case cases[] = {
      {10, PlotMinimumWidth, PlotMinimumHeight},    {-inf, PlotMinimumWidth, PlotMinimumHeight},
      {nan, PlotMinimumWidth, PlotMinimumHeight},   {1000, 1000, 1000},
      {1e300, PlotMaximumWidth, PlotMaximumHeight}, {inf, PlotMaximumWidth, PlotMaximumHeight},
  };
  for (const Case& c : cases) {
    PlotOptions options;
    options.width = c.asked;
    options.height = c.asked;
    const PlotLayout layout = LayOutPlot({0, 1, 0}, 1, options);
    EXPECT_EQ(layout.width, c.width) << c.asked;
    EXPECT_EQ(layout.height, c.height) << c.asked;
  }
}

TEST(LayOutPlot, TinyCanvasAndSingleValue) {
  PlotOptions options;
  options.width = 10;
  options.height = 10;
  const PlotLayout layout = LayOutPlot({7}, 0, options);
  EXPECT_EQ(layout.width, PlotMinimumWidth);
  EXPECT_EQ(layout.height, PlotMinimumHeight);
  EXPECT_GT(layout.area.width, 0);
  EXPECT_GT(layout.area.height, 0);
  EXPECT_TRUE(Inside(layout.area, layout.peak));
  EXPECT_EQ(layout.lineTicks.size(), 1u);
}

}  // namespace
}  // namespace liftconv
