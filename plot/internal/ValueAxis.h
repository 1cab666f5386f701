#pragma once
// A value axis left of an area (the lift's, each panel's): a range of values widened to round
// ticks as many as the area's height holds, and the ticks' marks and texts left of the area.

#include <vector>

#include "plot/PlotGeometry.h"
#include "plot/PlotTicks.h"
#include "plot/internal/PlotScale.h"

namespace liftconv::layout {

// The values an axis must show; from zero to zero until widened.
struct ValueRange {
  double low = 0;
  double high = 0;
};
// Widened to hold every finite value of `values`.
//   {0, 0} widened by {-1, NaN, 3} -> {-1, 3}
void Widen(ValueRange& r, const std::vector<double>& values);

// The range widened to whole round steps, a tick every 2.5 font sizes of `areaHeight` at most.
//   {0, 3.3} over 120 units -> 0 to 4, ticks 0, 1, 2, 3, 4
TickAxis LayOutValueAxis(ValueRange range, double areaHeight);

// The widest of `widest` and the ticks' texts.
double WidestText(double widest, const std::vector<RoundTick>& ticks);

// Each tick's mark left of the area at its y, its text right-aligned left of the mark, centred a
// third of the font below the tick.
void AddValueTicks(std::vector<PlotTick>& out, const PlotRect& area,
                   const std::vector<RoundTick>& ticks, const Scale& y);

}  // namespace liftconv::layout
