#pragma once
// Column reduction: a curve of more values than twice the plot area's pixel columns is drawn
// through each column's lowest and highest values, in the order they come, so the drawn line
// covers every value that a full drawing would, in a size in proportion to the area's width.
//   values 0, 1, ..., 9 over 2 columns (5 a column) -> the points of indexes 0, 0, 4, 5, 9: the
//   first, then each column's lowest and highest; 10 values over 5 columns -> all 10

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

#include "plot/PlotGeometry.h"
#include "plot/internal/PlotScale.h"

namespace liftconv::layout {

// The points of indexes first..last, reduced to the minimum and maximum value of each pixel
// column (columnOf) where they are more than twice the columns.
template <class PointOf, class ColumnOf, class ValueOf>
std::vector<PlotPoint> ReducedPoints(std::size_t first, std::size_t last, double columns,
                                     PointOf point, ColumnOf columnOf, ValueOf value) {
  std::vector<PlotPoint> points;
  const std::size_t count = last - first + 1;
  if (static_cast<double>(count) <= 2 * columns) {
    points.reserve(count);
    for (std::size_t i = first; i <= last; ++i) points.push_back(point(i));
    return points;
  }
  points.reserve(static_cast<std::size_t>(2 * columns) + 4);
  // Lines, not points, are compared: a point worked out twice may differ in its last bits where
  // the arithmetic keeps excess precision (x87).
  std::size_t kept = first;
  auto keep = [&](std::size_t i) {
    points.push_back(point(i));
    kept = i;
  };
  keep(first);
  std::size_t lowIndex = first, highIndex = first;
  auto flush = [&] {
    const std::size_t a = std::min(lowIndex, highIndex), b = std::max(lowIndex, highIndex);
    keep(a);
    if (b != a) keep(b);
  };
  double column = columnOf(first);
  for (std::size_t i = first; i <= last; ++i) {
    const double c = columnOf(i);
    if (c != column) {
      flush();
      column = c;
      lowIndex = highIndex = i;
    }
    if (value(i) < value(lowIndex)) lowIndex = i;
    if (value(i) > value(highIndex)) highIndex = i;
  }
  flush();
  if (kept != last) keep(last);
  return points;
}

// Points of a curve that lies along the line axis at its own positions (position(i), lines from
// 1, rising with i) as far as they fall within [lineLow, lineHigh], reduced per pixel column; a
// position a rounding error outside the area is kept on its edge.
template <class PositionOf>
std::vector<PlotPoint> PointsInView(const std::vector<double>& values, PositionOf position,
                                    double lineLow, double lineHigh, const Scale& x, const Scale& y,
                                    const PlotRect& area) {
  std::optional<std::size_t> first;
  std::size_t last = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const double at = position(i);
    if (!(at >= lineLow && at <= lineHigh) || !std::isfinite(values[i])) continue;
    if (!first) first = i;
    last = i;
  }
  if (!first) return {};
  auto px = [&](std::size_t i) { return std::clamp(x(position(i)), area.left, area.Right()); };
  return ReducedPoints(
      *first, last, std::ceil(area.width),
      [&](std::size_t i) {
        return PlotPoint{px(i), std::clamp(y(values[i]), area.top, area.Bottom())};
      },
      [&](std::size_t i) { return std::floor(px(i) - area.left); },
      [&](std::size_t i) { return values[i]; });
}

// The lobes of the batch's overlay at their places on the master's line axis: their values, or
// their deviations; those beyond the tolerance last, to be drawn over the others.
std::vector<PlotOverlay> LobeOverlays(const std::vector<PlotLobe>& lobes, bool deviations,
                                      const Scale& x, const Scale& y, const PlotRect& area);

}  // namespace liftconv::layout
