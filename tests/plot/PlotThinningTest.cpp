// Thinning polylines: cases worked by hand, and on a long noisy curve every dropped point within
// the tolerance of the whole polyline kept (not only of the span the thinning held it against);
// the columns that many lobes cover, held to the lobes' own points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "plot/PlotStyle.h"
#include "plot/PlotThinning.h"

namespace liftconv {
namespace {

using Points = std::vector<PlotPoint>;

TEST(ThinnedPolyline, CasesWorkedByHand) {
  struct Case {
    const char* what;
    Points points;
    double tolerance;
    Points kept;
  };
  const Case cases[] = {
      {"two points stay", {{0, 0}, {5, 5}}, 1, {{0, 0}, {5, 5}}},
      {"a bump of 0.1 goes", {{0, 0}, {1, 0.1}, {2, 0}, {3, 0}}, 0.25, {{0, 0}, {3, 0}}},
      {"a peak stays", {{0, 0}, {1, 1}, {2, 0}}, 0.25, {{0, 0}, {1, 1}, {2, 0}}},
      {"exactly the tolerance away goes", {{0, 0}, {1, 0.25}, {2, 0}}, 0.25, {{0, 0}, {2, 0}}},
      {"just beyond it stays", {{0, 0}, {1, 0.3}, {2, 0}}, 0.25, {{0, 0}, {1, 0.3}, {2, 0}}},
      // On the line through the ends but 2 beyond the segment: a column's minimum and maximum
      // drawn back and forth.
      {"a turn back stays", {{0, 0}, {4, 0}, {2, 0}}, 0.25, {{0, 0}, {4, 0}, {2, 0}}},
      {"a loop to the start stays", {{0, 0}, {1, 1}, {0, 0}}, 0.25, {{0, 0}, {1, 1}, {0, 0}}},
      // (1,2) is 2 from the chord; then (2,1.9) is |2 + 1.9 - 3| / sqrt(2) = 0.636 from
      // (1,2)-(3,0).
      {"the farthest first, then the next",
       {{0, 0}, {1, 2}, {2, 1.9}, {3, 0}},
       0.5,
       {{0, 0}, {1, 2}, {2, 1.9}, {3, 0}}},
      {"the next within a wider tolerance",
       {{0, 0}, {1, 2}, {2, 1.9}, {3, 0}},
       0.7,
       {{0, 0}, {1, 2}, {3, 0}}},
  };
  for (const Case& c : cases) EXPECT_EQ(ThinnedPolyline(c.points, c.tolerance), c.kept) << c.what;
}

double DistanceToPolyline(PlotPoint p, const Points& line) {
  double nearest = INFINITY;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const PlotPoint a = line[i], b = line[i + 1];
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double t =
        std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    nearest = std::min(nearest, std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy)));
  }
  return nearest;
}

// A lobe of 800 points, one per unit, with noise of 0.05 units: a smooth curve for the eye.
TEST(ThinnedPolyline, EveryDroppedPointWithinTheToleranceOfWhatIsKept) {
  Points lobe;
  for (int i = 0; i < 800; ++i) {
    const double s = std::sin(3.14159265358979 * i / 799);
    lobe.push_back({static_cast<double>(i), 400 - 350 * s * s + 0.05 * std::sin(i * 12.9898)});
  }
  const double tolerance = 0.25;
  const Points kept = ThinnedPolyline(lobe, tolerance);
  EXPECT_EQ(kept.front(), lobe.front());
  EXPECT_EQ(kept.back(), lobe.back());
  EXPECT_LT(kept.size(), lobe.size() / 5);
  // In order, each one of the curve's own.
  auto from = lobe.begin();
  for (const PlotPoint& p : kept) {
    from = std::find(from, lobe.end(), p);
    ASSERT_NE(from, lobe.end());
  }
  for (const PlotPoint& p : lobe) EXPECT_LE(DistanceToPolyline(p, kept), tolerance);
}

TEST(ThinnedLayout, ThinsEveryPolylineAndNothingElse) {
  const Points straight = {{0, 0}, {1, 0}, {2, 0}};
  const Points ends = {{0, 0}, {2, 0}};
  PlotLayout layout;
  layout.area = {0, 0, 10, 10};
  layout.curves = {{PlotSide::Opening, straight}, {PlotSide::Closing, straight}};
  layout.master = straight;
  layout.lobes = {{straight, false}, {straight, true}};
  layout.measured = straight;
  PlotPanel panel;
  panel.area = layout.area;
  panel.points = straight;
  panel.correction = straight;
  panel.overlays = {{straight, true}};
  layout.panels = {panel, panel};
  const PlotLayout thinned = ThinnedLayout(layout, 0.25);
  for (const PlotCurve& curve : thinned.curves) EXPECT_EQ(curve.points, ends);
  EXPECT_EQ(thinned.master, ends);
  // One lobe of each kind draws less as its line than as the columns it covers.
  ASSERT_EQ(thinned.lobes.size(), 2u);
  for (const PlotOverlay& lobe : thinned.lobes) {
    EXPECT_EQ(lobe.points, ends);
    EXPECT_TRUE(lobe.columns.empty());
  }
  EXPECT_TRUE(thinned.lobes[1].outside);
  EXPECT_EQ(thinned.measured, straight);  // dots, not a line
  for (const PlotPanel& p : thinned.panels) {
    EXPECT_EQ(p.points, ends);
    EXPECT_EQ(p.correction, ends);
    EXPECT_EQ(p.overlays.at(0).points, ends);
  }
}

// The columns that lines cover, worked by hand from their strokes: a line of width 1 covers half
// a unit either side of itself, in columns half a unit wide.
TEST(CoveredColumns, CasesWorkedByHand) {
  using Spans = std::vector<PlotColumnSpan>;
  struct Case {
    const char* what;
    std::vector<Points> lines;
    PlotRect area;
    Spans spans;
  };
  const PlotRect all{-10, -10, 20, 100};
  const Case cases[] = {
      {"a level line: its columns, the last one the column its end starts",
       {{{0, 10}, {1, 10}}},
       all,
       {{0, 9.5, 10.5}, {0.5, 9.5, 10.5}, {1, 9.5, 10.5}}},
      {"two lines that touch are one stretch",
       {{{0, 10}, {1, 10}}, {{0, 11}, {1, 11}}},
       all,
       {{0, 9.5, 11.5}, {0.5, 9.5, 11.5}, {1, 9.5, 11.5}}},
      {"two lines a unit apart stay two, the upper first",
       {{{0, 12}, {0.4, 12}}, {{0, 10}, {0.4, 10}}},
       all,
       {{0, 9.5, 10.5}, {0, 11.5, 12.5}}},
      // A step down of 4 within the column from 0 to 0.5, and the stroke half a unit either side
      // of it, so the columns either side too.
      {"a line straight down",
       {{{0.25, 0}, {0.25, 4}}},
       all,
       {{-0.5, -0.5, 4.5}, {0, -0.5, 4.5}, {0.5, -0.5, 4.5}}},
      // From (0, 0) to (1, 2): slope 2, its stroke reaching 0.5 * 2 / sqrt(5) = 0.447 sideways.
      // The column from -0.5 to 0 takes the line from x = 0 to 0.447 (y 0 to 0.894), the one
      // from 0 to 0.5 from 0 to 0.947, the one from 0.5 to 1 from 0.053 to 1 (y 0.106 to 2), the
      // one from 1 to 1.5 from 0.553 to 1 (y 1.106 to 2); each widened by 0.5 up and down.
      {"a slope",
       {{{0, 0}, {1, 2}}},
       all,
       {{-0.5, -0.5, 1.394}, {0, -0.5, 2.394}, {0.5, -0.394, 2.5}, {1, 0.606, 2.5}}},
      {"a line of one point", {{{3.2, 5}}}, all, {{3, 4.5, 5.5}}},
      // The way back, from (0.4, 10) to (0.1, 20), lies in the column from 0 to 0.5; its stroke
      // reaches 0.5 * 10 / sqrt(100.09) = 0.4998 sideways, into the columns either side, so the
      // whole of it lies within reach of each of the three.
      {"a line that turns back covers its way back",
       {{{0.1, 10}, {0.4, 10}, {0.1, 20}}},
       all,
       {{-0.5, 9.5, 20.5}, {0, 9.5, 20.5}, {0.5, 9.5, 20.5}}},
      {"a place that is not a number is left out, the line going on from the one before",
       {{{0, 10}, {5, NAN}, {INFINITY, 3}, {1, 10}}},
       all,
       {{0, 9.5, 10.5}, {0.5, 9.5, 10.5}, {1, 9.5, 10.5}}},
      {"cut at the area's top", {{{0, 0}, {0.4, 0}}}, {-10, 0, 20, 100}, {{0, 0, 0.5}}},
      {"only the columns that reach into the area",
       {{{0, 10}, {1, 10}}},
       {0.5, 0, 0.6, 100},
       {{0.5, 9.5, 10.5}, {1, 9.5, 10.5}}},
  };
  for (const Case& c : cases) {
    const Spans got = CoveredColumns(c.lines, 1, 0.25, c.area);
    ASSERT_EQ(got.size(), c.spans.size()) << c.what;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_DOUBLE_EQ(got[i].left, c.spans[i].left) << c.what << ' ' << i;
      EXPECT_NEAR(got[i].top, c.spans[i].top, 1e-3) << c.what << ' ' << i;
      EXPECT_NEAR(got[i].bottom, c.spans[i].bottom, 1e-3) << c.what << ' ' << i;
    }
  }
}

// A batch's overlay of 60 noisy lobes, each drawn with the lobes' stroke of one unit, a tenth of
// them beyond the tolerance. Their deviations, noisier than a pixel, become the columns that
// each kind covers; their lifts too where the lobes within the tolerance lie over one another,
// while the six beyond it keep their smooth lines. Every point of every lobe lies in a column of
// its kind, and no column reaches farther from the lobes than its own half width, the stroke's
// and half a closed gap allow.
TEST(ThinnedLayout, ManyLobesOfAKindAreTheColumnsTheyCover) {
  const std::size_t lines = 360;
  LiftProfile master(lines);
  for (std::size_t i = 0; i < lines; ++i) {
    const double s = std::sin(3.141592653589793 * static_cast<double>(i) / (lines - 1));
    master[i] = 7 * s * s;
  }
  PlotOptions options;
  options.lobes = PlotLobes{{}, 0.01};
  unsigned state = 41;
  auto noise = [&] {
    state = state * 1103515245u + 12345u;
    return (static_cast<double>(state >> 8) / (1u << 24) - 0.5) * 0.006;
  };
  for (int k = 0; k < 60; ++k) {
    PlotLobe lobe{master, 0.01 * (k % 5), {}, k % 10 == 9};
    for (double& v : lobe.values) {
      const double d = noise();
      v += d;
      lobe.deviation.push_back(d);
    }
    options.lobes->lobes.push_back(std::move(lobe));
  }
  const PlotLayout layout = LayOutPlot(master, 179, options);
  const PlotLayout thinned = ThinnedLayout(layout, 0.25);
  ASSERT_EQ(layout.panels.size(), 1u);
  ASSERT_EQ(thinned.lobes.size(), 1u + 6u);
  EXPECT_FALSE(thinned.lobes[0].outside);
  for (std::size_t k = 1; k < 7; ++k) {
    EXPECT_TRUE(thinned.lobes[k].outside);
    EXPECT_TRUE(thinned.lobes[k].columns.empty());
    EXPECT_LT(thinned.lobes[k].points.size() * 5, layout.lobes[k + 53].points.size());
  }
  ASSERT_EQ(thinned.panels[0].overlays.size(), 2u);
  const struct {
    const std::vector<PlotOverlay>& full;
    const PlotOverlay& kind;
    const PlotRect& area;
  } drawn[] = {{layout.lobes, thinned.lobes[0], layout.area},
               {layout.panels[0].overlays, thinned.panels[0].overlays[0], layout.panels[0].area},
               {layout.panels[0].overlays, thinned.panels[0].overlays[1], layout.panels[0].area}};
  const double width = PlotLobeWidth;
  for (const auto& [full, kind, area] : drawn) {
    SCOPED_TRACE(kind.outside);
    EXPECT_TRUE(kind.points.empty());
    std::vector<const Points*> lobes;
    std::size_t points = 0;
    for (const PlotOverlay& lobe : full) {
      if (lobe.outside != kind.outside) continue;
      lobes.push_back(&lobe.points);
      points += lobe.points.size();
    }
    ASSERT_EQ(lobes.size(), kind.outside ? 6u : 54u);
    EXPECT_LT(kind.columns.size() * (kind.outside ? 1 : 5), points);
    for (const Points* lobe : lobes) {
      for (const PlotPoint& p : *lobe) {
        // The column the point starts or is inside; on the area's right edge, the last inside.
        const double x = std::min(p.x, area.Right() - PlotColumnWidth / 2);
        const double left = std::floor(x / PlotColumnWidth) * PlotColumnWidth;
        EXPECT_TRUE(std::any_of(kind.columns.begin(), kind.columns.end(),
                                [&](const PlotColumnSpan& s) {
                                  return std::fabs(s.left - left) < 1e-9 && s.top <= p.y &&
                                         p.y <= s.bottom;
                                }))
            << p.x << ' ' << p.y;
      }
    }
    // A place down the middle of a column lies within half the column's width and the stroke's
    // half width across, and the stroke's half width and half a closed gap down, of some lobe's
    // line: hypot(0.25 + 0.5, 0.5 + 0.125) = 0.98.
    const double reach = std::hypot(PlotColumnWidth / 2 + width / 2, width / 2 + 0.25 / 2);
    for (const PlotColumnSpan& s : kind.columns) {
      for (double y = s.top; y <= s.bottom + 0.2; y += 0.25) {
        const PlotPoint at{s.left + PlotColumnWidth / 2, std::min(y, s.bottom)};
        double nearest = INFINITY;
        for (const Points* lobe : lobes) {
          // Only the lobe's segments near the place: its points run from left to right.
          const auto near = std::partition_point(lobe->begin(), lobe->end(),
                                                 [&](PlotPoint q) { return q.x < at.x - 2; });
          const auto from = near == lobe->begin() ? near : near - 1;
          auto to =
              std::partition_point(near, lobe->end(), [&](PlotPoint q) { return q.x <= at.x + 2; });
          if (to != lobe->end()) ++to;
          nearest = std::min(nearest, DistanceToPolyline(at, Points(from, to)));
        }
        EXPECT_LE(nearest, reach) << at.x << ' ' << at.y;
      }
    }
  }
}

// The page's smooth lobe and its noisy deviation keep every point within the tolerance of what
// is drawn, though the drawing's places stand on tenths of a unit.
TEST(ThinnedLayout, EveryPointWithinTheToleranceOfWhatIsDrawn) {
  LiftProfile lobe(720), master(720);
  std::vector<double> deviation(720);
  for (std::size_t i = 0; i < lobe.size(); ++i) {
    const double s = std::sin(3.141592653589793 * static_cast<double>(i) / 719);
    master[i] = 8 * s * s;
    deviation[i] = 0.003 * std::sin(static_cast<double>(i) * 12.9898);
    lobe[i] = master[i] + deviation[i];
  }
  PlotOptions options;
  options.master = PlotMaster{master, 0, deviation, 0.01};
  const PlotLayout layout = LayOutPlot(lobe, 360, options);
  const PlotLayout thinned = ThinnedLayout(layout, 0.25);
  const struct {
    const Points& full;
    const Points& drawn;
    const PlotRect& area;
  } lines[] = {{layout.curves[0].points, thinned.curves[0].points, layout.area},
               {layout.curves[1].points, thinned.curves[1].points, layout.area},
               {layout.master, thinned.master, layout.area},
               {layout.panels.at(0).points, thinned.panels.at(0).points, layout.panels[0].area}};
  for (const auto& [full, drawn, area] : lines) {
    ASSERT_GT(drawn.size(), 1u);
    for (const PlotPoint& p : drawn) {
      EXPECT_NEAR(p.x * 10, std::round(p.x * 10), 1e-6);
      EXPECT_NEAR(p.y * 10, std::round(p.y * 10), 1e-6);
      EXPECT_TRUE(p.x >= area.left && p.x <= area.Right() && p.y >= area.top &&
                  p.y <= area.Bottom());
    }
    for (const PlotPoint& p : full) EXPECT_LE(DistanceToPolyline(p, drawn), 0.25);
  }
  EXPECT_LT(thinned.curves[0].points.size() * 5, layout.curves[0].points.size());
}

}  // namespace
}  // namespace liftconv
