// Thinning polylines: cases worked by hand, and on a long noisy curve every dropped point within
// the tolerance of the whole polyline kept (not only of the span the thinning held it against).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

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
  layout.curves = {{PlotSide::Opening, straight}, {PlotSide::Closing, straight}};
  layout.master = straight;
  layout.lobes = {{straight, false}, {straight, true}};
  layout.measured = straight;
  PlotPanel panel;
  panel.points = straight;
  panel.correction = straight;
  panel.overlays = {{straight, true}};
  layout.panels = {panel, panel};
  const PlotLayout thinned = ThinnedLayout(layout, 0.25);
  for (const PlotCurve& curve : thinned.curves) EXPECT_EQ(curve.points, ends);
  EXPECT_EQ(thinned.master, ends);
  for (const PlotOverlay& lobe : thinned.lobes) EXPECT_EQ(lobe.points, ends);
  EXPECT_TRUE(thinned.lobes[1].outside);
  EXPECT_EQ(thinned.measured, straight);  // dots, not a line
  for (const PlotPanel& p : thinned.panels) {
    EXPECT_EQ(p.points, ends);
    EXPECT_EQ(p.correction, ends);
    EXPECT_EQ(p.overlays.at(0).points, ends);
  }
}

}  // namespace
}  // namespace liftconv
