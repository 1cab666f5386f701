/*
 * Places a value axis: the range grows over the data, is rounded to ticks, and the ticks are then
 * turned into marks and texts on the canvas.
 */
#include "plot/internal/ValueAxis.h"

#include <algorithm>
#include <cmath>

#include "plot/internal/LayoutText.h"

namespace liftconv::layout {

void Widen(ValueRange& r, const std::vector<double>& values) {
  for (const double v : values) {
    if (!std::isfinite(v)) continue;  // only extras can hold them; a read value is finite
    r.low = std::min(r.low, v);
    r.high = std::max(r.high, v);
  }
}

TickAxis LayOutValueAxis(ValueRange range, double areaHeight) {
  // The cast rounds down: room for 4.8 ticks asks for 4, and an area lower than one spacing asks
  // for 0.
  return RoundAxis(range.low, range.high, static_cast<int>(areaHeight / (2.5 * PlotFontSize)));
}

double WidestText(double widest, const std::vector<RoundTick>& ticks) {
  for (const RoundTick& t : ticks) widest = std::max(widest, TextWidth(t.label, PlotFontSize));
  return widest;
}

void AddValueTicks(std::vector<PlotTick>& out, const PlotRect& area,
                   const std::vector<RoundTick>& ticks, const Scale& y) {
  for (const RoundTick& t : ticks) {
    // `y` must map the same axis that gave the ticks, or marks and curve disagree.
    const double ty = y(t.value);
    out.push_back(
        {ty,
         {area.left - TickLength, ty},
         {area.left, ty},
         {{area.left - TickLength - 3, ty + PlotFontSize / 3}, PlotAnchor::End, t.label}});
  }
}

}  // namespace liftconv::layout
