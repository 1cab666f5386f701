#pragma once
// The cam's contour as a drawing beside a lift's plot, drawn by DrawPlot as every plot is: the
// cam about its axis with its base circle, its nose marked, and each place that a warning names
// ringed.

#include <string>

#include "cam/CamShape.h"
#include "plot/PlotGeometry.h"

namespace liftconv {

// Adds the contour of `shape` to `layout`, in a square to the right of what the layout holds:
// the canvas is widened by it and nothing already laid out moves. The square's side is the
// lift area's height (the plot area's); the contour is scaled to fill it (its farthest point, the
// nose, a caption's height inside the square's edge), its axis at the square's centre, the cam's
// y turned up the canvas; the caption under the square names the follower and the base circle.
//   an eccentric disc of radius 20, 5 off the axis at 0 (base circle 15), area 200 high: the
//   nose 25 from the axis at polar angle 0, on the square's middle row, right of the centre
void AddContourPlot(PlotLayout& layout, const CamShape& shape);

}  // namespace liftconv
