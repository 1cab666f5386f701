#pragma once
// The one drawing of a plot: every element of a PlotLayout, in the order in which it is painted
// (later over earlier), with its colour and stroke. Surfaces differ only in their PlotCanvas.

#include "plot/PlotCanvas.h"
#include "plot/PlotGeometry.h"
#include "plot/PlotStyle.h"

namespace liftconv {

// Paints `layout` on `canvas`, one layout unit to one canvas unit: a white background, the S96
// band, grid, zero line and checking heights behind the curves; the curves clipped to the plot
// area, the master and the measured points under them; then the frame, ticks,
// captions, each panel below (grid, zero, tolerance, its curve and a correction's dashed over it
// clipped to it, frame, ticks, caption), the peak and the title on top. Empty texts are skipped. A
// cam card's layout has the overlap's band where the S96 band goes, its dead centres over the grid,
// its two valve curves where the lobe's curves go, and its texts and timing circle where the peak
// goes. A cam's contour beside it is drawn after the panels: its base circle dashed, its outline,
// the axis's cross, a ring at each warned place, the nose's dot and the texts. A camshaft's has no
// S96 band and no peak: its expected centres dashed over the grid, its lobes where the curves go
// (the warned ones wider), its names and legend where the peak goes.
void DrawPlot(const PlotLayout& layout, PlotCanvas& canvas);

}  // namespace liftconv
