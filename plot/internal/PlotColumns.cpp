#include "plot/internal/PlotColumns.h"

namespace liftconv::layout {

std::vector<PlotOverlay> LobeOverlays(const std::vector<PlotLobe>& lobes, bool deviations,
                                      const Scale& x, const Scale& y, const PlotRect& area) {
  std::vector<PlotOverlay> overlays;
  for (const bool outside : {false, true}) {
    for (const PlotLobe& lobe : lobes) {
      if (lobe.outside != outside || !std::isfinite(lobe.shift)) continue;
      // A deviation that is not a number lies on the zero line, as in the master's panel.
      std::vector<double> values(deviations ? lobe.deviation.begin() : lobe.values.begin(),
                                 deviations ? lobe.deviation.end() : lobe.values.end());
      for (double& v : values) v = std::isnan(v) ? 0 : v;
      overlays.push_back(
          {PointsInView(
               values, [&](std::size_t i) { return static_cast<double>(i) + 1 - lobe.shift; },
               x.low, x.high, x, y, area),
           outside});
    }
  }
  return overlays;
}

}  // namespace liftconv::layout
