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

// What polylines drawn with a stroke of `width` cover of each column of PlotColumnWidth (column
// c from c w to (c + 1) w): in each column, from the highest to the lowest place of each line
// that its stroke carries into the column, widened by half the stroke; stretches less than `gap`
// apart are joined. Only what lies within `area` is kept, as a clip keeps it: the columns that
// reach into it, their stretches cut at its top and bottom (y downwards). Columns from left to
// right, each one's stretches from the top down: as many as the area is wide, however many
// lines there are.
//   (0,10) (1,10), width 1 -> the columns from 0, 0.5 and 1, each from 9.5 to 10.5 (x = 1 lies
//   in the column from 1 to 1.5, as every point lies in the column that it starts or is inside)
//   (0,10) (1,10) and (0,11) (1,11), width 1, gap 0.25 -> the same columns from 9.5 to 11.5
std::vector<PlotColumnSpan> CoveredColumns(std::span<const std::vector<PlotPoint>> lines,
                                           double width, double gap, const PlotRect& area);

// The layout with every polyline thinned so (the curve's sides, the master, the lobes of an
// overlay, the panels' curves, corrections and lobes); its dots, lines, ticks and texts as they
// were. The lobes of an overlay of one kind (within the tolerance, or beyond it) become one overlay
// of the columns they cover where that draws less than their lines: a thousand lobes over one
// another are a band of the plot's width, and drawn one by one they differ only under each other.
PlotLayout ThinnedLayout(PlotLayout layout, double tolerance);

}  // namespace liftconv
