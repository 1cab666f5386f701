#include "plot/PlotThinning.h"

#include <cmath>
#include <cstddef>
#include <utility>

namespace liftconv {
namespace {

double DistanceToSegment(PlotPoint p, PlotPoint a, PlotPoint b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  double t = 0;
  if (length2 > 0) t = std::fmax(0, std::fmin(1, ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2));
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

void Thin(std::vector<PlotPoint>& points, double tolerance) {
  points = ThinnedPolyline(points, tolerance);
}

}  // namespace

std::vector<PlotPoint> ThinnedPolyline(std::span<const PlotPoint> points, double tolerance) {
  const std::size_t count = points.size();
  if (count < 3) return {points.begin(), points.end()};
  std::vector<bool> kept(count, false);
  kept.front() = kept.back() = true;
  // Spans still to split, as a stack rather than recursion: a noisy curve splits at every point.
  std::vector<std::pair<std::size_t, std::size_t>> spans{{0, count - 1}};
  while (!spans.empty()) {
    const auto [first, last] = spans.back();
    spans.pop_back();
    double farthest = 0;
    std::size_t at = first;
    for (std::size_t i = first + 1; i < last; ++i) {
      const double distance = DistanceToSegment(points[i], points[first], points[last]);
      if (distance > farthest) {
        farthest = distance;
        at = i;
      }
    }
    if (farthest <= tolerance) continue;
    kept[at] = true;
    spans.emplace_back(first, at);
    spans.emplace_back(at, last);
  }
  std::vector<PlotPoint> thinned;
  for (std::size_t i = 0; i < count; ++i)
    if (kept[i]) thinned.push_back(points[i]);
  return thinned;
}

PlotLayout ThinnedLayout(PlotLayout layout, double tolerance) {
  for (PlotCurve& curve : layout.curves) Thin(curve.points, tolerance);
  Thin(layout.master, tolerance);
  for (PlotOverlay& lobe : layout.lobes) Thin(lobe.points, tolerance);
  for (PlotPanel& panel : layout.panels) {
    Thin(panel.points, tolerance);
    Thin(panel.correction, tolerance);
    for (PlotOverlay& lobe : panel.overlays) Thin(lobe.points, tolerance);
  }
  return layout;
}

}  // namespace liftconv
