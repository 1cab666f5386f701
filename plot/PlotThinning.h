#pragma once
// Thinning a plot's polylines to the points a drawing needs: a point that lies within a fraction
// of a unit of the line drawn without it changes no pixel, and a batch page with a thousand
// plots carries a thousand times what it saves.

#include <span>
#include <vector>

#include "plot/PlotGeometry.h"

namespace liftconv {

// The points of an open polyline that Douglas and Peucker's method keeps: the first and the last,
// and, between two kept points, the one farthest from the segment joining them as long as it is
// farther than `tolerance` (distances to the segment, not its line, so that a curve that turns
// back keeps its turn). Every point dropped lies within `tolerance` of the polyline kept.
//   (0,0) (1,0.1) (2,0) (3,0), tolerance 0.25 -> (0,0) (3,0)
//   (0,0) (1,1) (2,0), tolerance 0.25 -> all three
std::vector<PlotPoint> ThinnedPolyline(std::span<const PlotPoint> points, double tolerance);

// The layout with every polyline thinned so (the curve's sides, the master, the lobes of an
// overlay, the panels' curves, corrections and lobes); its dots, lines, ticks and texts as they
// were.
PlotLayout ThinnedLayout(PlotLayout layout, double tolerance);

}  // namespace liftconv
