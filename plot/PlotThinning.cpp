#include "plot/PlotThinning.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

// The stroke the overlay's lobes are drawn with: what they cover depends on it.
#include "plot/PlotStyle.h"

namespace liftconv {
namespace {

// Squared, which orders distances as they are and spares a root for each point of each span.
double SquaredDistanceToSegment(PlotPoint p, PlotPoint a, PlotPoint b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  double t = 0;
  if (length2 > 0) t = std::fmax(0, std::fmin(1, ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2));
  const double ex = p.x - (a.x + t * dx), ey = p.y - (a.y + t * dy);
  return ex * ex + ey * ey;
}

// Places of what is drawn, to a tenth of a unit: the SVG writes them in a third fewer figures,
// the step from one to the next often in one. A place moves by at most half a tenth either way.
constexpr double PlaceStep = 0.1;
const double PlaceReach = std::hypot(PlaceStep / 2, PlaceStep / 2);

double Placed(double v) {
  return std::round(v / PlaceStep) * PlaceStep;
}

// The polyline thinned and placed so that every point dropped lies within `tolerance` of what is
// drawn: thinned to what is left of it once the places have moved, each kept inside `area` as
// the layout keeps it. Two points that come to one place are drawn as one.
void Thin(std::vector<PlotPoint>& points, double tolerance, const PlotRect& area) {
  std::vector<PlotPoint> kept = ThinnedPolyline(points, std::max(tolerance - PlaceReach, 0.0));
  points.clear();
  for (const PlotPoint& p : kept) {
    const PlotPoint placed{std::clamp(Placed(p.x), area.left, area.Right()),
                           std::clamp(Placed(p.y), area.top, area.Bottom())};
    if (points.empty() || !(points.back() == placed)) points.push_back(placed);
  }
}

// The stretches of height each column of an area holds, y downwards: appended as the lines
// come, and joined whenever a column's list has doubled since it was last joined, so that a
// column keeps about as many stretches as it shows.
class Columns {
 public:
  Columns(const PlotRect& area, double gap)
      : area_(area),
        first_(ColumnOf(area.left)),
        last_(ColumnOf(area.Right())),
        stretches_(static_cast<std::size_t>(last_ - first_) + 1),
        joined_(stretches_.size()),
        gap_(gap) {}

  static double ColumnOf(double x) { return std::floor(x / PlotColumnWidth); }
  double First() const { return first_; }
  double Last() const { return last_; }

  // A stretch of column `column`, one of the area's (First() to Last()).
  void Add(double column, double high, double low) {
    const auto c = static_cast<std::size_t>(column - first_);
    std::vector<Stretch>& list = stretches_[c];
    list.push_back({high, low});
    if (list.size() >= 2 * joined_[c] + 16) Join(c);
  }

  // Those that reach into the area, cut at its top and bottom.
  std::vector<PlotColumnSpan> Spans() {
    std::vector<PlotColumnSpan> spans;
    for (std::size_t c = 0; c < stretches_.size(); ++c) {
      const double x = (first_ + static_cast<double>(c)) * PlotColumnWidth;
      if (x >= area_.Right()) continue;  // the area ends where this column starts
      Join(c);
      for (const Stretch& s : stretches_[c]) {
        const double from = std::max(s.high, area_.top), to = std::min(s.low, area_.Bottom());
        if (from < to) spans.push_back({x, from, to});
      }
    }
    return spans;
  }

 private:
  struct Stretch {
    double high;  // the smaller y
    double low;
  };

  void Join(std::size_t c) {
    std::vector<Stretch>& list = stretches_[c];
    std::sort(list.begin(), list.end(),
              [](const Stretch& a, const Stretch& b) { return a.high < b.high; });
    std::size_t kept = 0;
    for (const Stretch& s : list) {
      if (kept > 0 && s.high - list[kept - 1].low < gap_) {
        list[kept - 1].low = std::max(list[kept - 1].low, s.low);
      } else {
        list[kept++] = s;
      }
    }
    list.resize(kept);
    joined_[c] = kept;
  }

  PlotRect area_;
  double first_;  // the numbers of the area's first and last columns
  double last_;
  std::vector<std::vector<Stretch>> stretches_;
  std::vector<std::size_t> joined_;
  double gap_;
};

// One segment's cover, from a to b (a.x <= b.x), in the columns of the area: the stroke reaches
// h |sin| beyond the segment's line sideways, so a column takes the segment's places within that
// of it, widened by h up and down.
void CoverSegment(Columns& columns, PlotPoint a, PlotPoint b, double h) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length = std::hypot(dx, dy);
  const double reach = length > 0 ? h * std::fabs(dy) / length : 0;
  // Column c reaches from c w - reach to (c + 1) w + reach, the first one to touch a.x the
  // last one to start at or before b.x.
  const double firstColumn =
      std::max(Columns::ColumnOf(a.x - PlotColumnWidth - reach) + 1, columns.First());
  const double lastColumn = std::min(Columns::ColumnOf(b.x + reach), columns.Last());
  for (double c = firstColumn; c <= lastColumn; ++c) {
    const double from = std::max(a.x, c * PlotColumnWidth - reach);
    const double to = std::min(b.x, (c + 1) * PlotColumnWidth + reach);
    if (from > to) continue;
    const double y0 = dx > 0 ? a.y + (from - a.x) / dx * dy : a.y;
    const double y1 = dx > 0 ? a.y + (to - a.x) / dx * dy : b.y;
    columns.Add(c, std::min(y0, y1) - h, std::max(y0, y1) + h);
  }
}

// The overlay's lobes of each kind as the columns they cover, where those are fewer than the
// points of their lines thinned one by one; the lobes within the tolerance first, as they were.
void ThinOverlays(std::vector<PlotOverlay>& overlays, const PlotRect& area, double tolerance) {
  std::vector<PlotOverlay> thinned;
  for (const bool outside : {false, true}) {
    std::vector<PlotOverlay> oneByOne;
    std::vector<std::vector<PlotPoint>> lines;
    std::size_t points = 0;
    for (PlotOverlay& lobe : overlays) {
      if (lobe.outside != outside) continue;
      PlotOverlay kept = lobe;
      Thin(kept.points, tolerance, area);
      points += kept.points.size();
      oneByOne.push_back(std::move(kept));
      if (!lobe.points.empty()) lines.push_back(std::move(lobe.points));
    }
    std::vector<PlotColumnSpan> columns = CoveredColumns(lines, PlotLobeWidth, tolerance, area);
    if (!lines.empty() && columns.size() < points) {
      thinned.push_back({{}, outside, std::move(columns)});
    } else {
      for (PlotOverlay& lobe : oneByOne) thinned.push_back(std::move(lobe));
    }
  }
  overlays = std::move(thinned);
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
      const double distance = SquaredDistanceToSegment(points[i], points[first], points[last]);
      if (distance > farthest) {
        farthest = distance;
        at = i;
      }
    }
    if (farthest <= tolerance * tolerance) continue;
    kept[at] = true;
    spans.emplace_back(first, at);
    spans.emplace_back(at, last);
  }
  std::vector<PlotPoint> thinned;
  for (std::size_t i = 0; i < count; ++i)
    if (kept[i]) thinned.push_back(points[i]);
  return thinned;
}

std::vector<PlotColumnSpan> CoveredColumns(std::span<const std::vector<PlotPoint>> lines,
                                           double width, double gap, const PlotRect& area) {
  if (!(area.width >= 0) || !std::isfinite(area.left + area.width)) return {};
  Columns columns(area, gap);
  const double h = width / 2;
  for (const std::vector<PlotPoint>& line : lines) {
    const PlotPoint* previous = nullptr;
    for (const PlotPoint& p : line) {
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
      if (previous == nullptr) {
        CoverSegment(columns, p, p, h);  // all there is of a line of one point
      } else if (previous->x <= p.x) {
        CoverSegment(columns, *previous, p, h);
      } else {
        CoverSegment(columns, p, *previous, h);
      }
      previous = &p;
    }
  }
  return columns.Spans();
}

PlotLayout ThinnedLayout(PlotLayout layout, double tolerance) {
  for (PlotCurve& curve : layout.curves) Thin(curve.points, tolerance, layout.area);
  Thin(layout.master, tolerance, layout.area);
  ThinOverlays(layout.lobes, layout.area, tolerance);
  for (PlotPanel& panel : layout.panels) {
    Thin(panel.points, tolerance, panel.area);
    Thin(panel.correction, tolerance, panel.area);
    ThinOverlays(panel.overlays, panel.area, tolerance);
  }
  return layout;
}

}  // namespace liftconv
