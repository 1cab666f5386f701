/*
 * Turns a plot's optional curves into panels in three steps that share PanelData. WantedPanels
 * picks the curves that fit the line count and notes the index range, tolerance and caption of
 * each; PanelRange finds the values the axis must show; LayOutPanel maps the curves to canvas
 * points against an axis built from that range. PanelData points into the PlotOptions it was made
 * from, so those options must outlive it and stay unchanged until the panels are laid out.
 */
#include "plot/internal/PanelLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "plot/internal/LayoutText.h"
#include "plot/internal/PlotColumns.h"

namespace liftconv::layout {
namespace {

// A limit that is absent, zero, negative or not finite gives none, so neither the range nor the
// tolerance lines have to check it again.
std::optional<double> DrawnTolerance(std::optional<double> maxDeviation) {
  if (maxDeviation && *maxDeviation > 0 && std::isfinite(*maxDeviation)) return maxDeviation;
  return std::nullopt;
}

// A y inside [top, bottom]: a value beyond the axis (infinite) on its edge, one that is not a
// number on the zero line.
double KeptY(double v, const Scale& y, double zero, double top, double bottom) {
  if (std::isnan(v)) return zero;
  const double py = y(v);
  return std::isnan(py) ? zero : std::clamp(py, top, bottom);
}

}  // namespace

std::vector<PanelData> WantedPanels(std::size_t n, const PlotOptions& options) {
  std::vector<PanelData> panels;
  if (options.velocity.size() == n) {
    panels.push_back({PlotPanelKind::Velocity, &options.velocity, 0, n - 1, {}, "velocity"});
  }
  if (options.acceleration.size() == n) {
    panels.push_back(
        {PlotPanelKind::Acceleration, &options.acceleration, 0, n - 1, {}, "acceleration"});
  }
  if (options.master && options.master->deviation.size() == n && !options.master->values.empty() &&
      std::isfinite(options.master->shift)) {
    // The lines CompareWithMaster compared: those within the shifted master.
    const PlotMaster& m = *options.master;
    const double lastMaster = static_cast<double>(m.values.size() - 1);
    std::optional<std::size_t> first;
    std::size_t last = 0;
    for (std::size_t i = 0; i < n; ++i) {
      // Index i of the lift lies at i - shift on the master. With a shift of 2 and 5 master
      // values, indexes 2 to 6 land on 0 to 4 and are kept.
      const double at = static_cast<double>(i) - m.shift;
      if (at < 0 || at > lastMaster) continue;
      if (!first) first = i;
      last = i;
    }
    if (first) {
      const bool correction = options.correction.size() == n;
      panels.push_back(
          {PlotPanelKind::Deviation, &m.deviation, *first, last, DrawnTolerance(m.maxDeviation),
           correction ? "error from master, correction dashed" : "deviation from master", nullptr,
           correction ? &options.correction : nullptr});
    }
  }
  if (options.lobes && !options.lobes->lobes.empty()) {
    panels.push_back({PlotPanelKind::LobeDeviations, nullptr, 0, 0,
                      DrawnTolerance(options.lobes->maxDeviation),
                      "deviation of each lobe from the master", &options.lobes->lobes});
  }
  return panels;
}

ValueRange PanelRange(const PanelData& data) {
  ValueRange r;
  if (data.lobes) {
    for (const PlotLobe& lobe : *data.lobes) Widen(r, lobe.deviation);
  } else {
    for (const std::vector<double>* curve : {data.values, data.correction}) {
      if (!curve) continue;
      for (std::size_t i = data.first; i <= data.last; ++i) {
        const double v = (*curve)[i];
        // An infinite value would stretch the axis without end; it is left out here and KeptY
        // draws it on the area's edge.
        if (!std::isfinite(v)) continue;
        r.low = std::min(r.low, v);
        r.high = std::max(r.high, v);
      }
    }
  }
  if (data.tolerance) {
    r.low = std::min(r.low, -*data.tolerance);
    r.high = std::max(r.high, *data.tolerance);
  }
  // A flat range would make Scale divide by zero. All zeros become 0 to 1, then -0.05 to 1.05 with
  // the room.
  if (r.high == r.low) r.high = r.low + 1;
  // Each end is divided before subtracting, since high - low can overflow for values near both
  // ends of the doubles.
  const double room = r.high / 20 - r.low / 20;
  constexpr double Largest = std::numeric_limits<double>::max();
  r.high = std::min(r.high + room, Largest);
  r.low = std::max(r.low - room, -Largest);
  return r;
}

PlotPanel LayOutPanel(const PanelData& data, const TickAxis& axis, const PlotRect& area,
                      const Scale& x) {
  PlotPanel panel;
  panel.kind = data.kind;
  panel.area = area;
  const Scale y{axis.low, axis.high, area.Bottom(), area.top};
  AddValueTicks(panel.valueTicks, area, axis.ticks, y);
  // The caption over the area's left end, clear of the top tick's text left of it.
  panel.caption = {{area.left, area.top - Gap}, PlotAnchor::Start, data.caption};
  const double zero = std::clamp(y(0), area.top, area.Bottom());
  if (axis.low <= 0 && 0 <= axis.high) panel.zeroY = zero;
  if (data.tolerance) panel.toleranceYs = {y(*data.tolerance), y(-*data.tolerance)};
  // Lobe panels carry a null `values`, so they must return before the curve below dereferences it.
  if (data.lobes) {
    panel.overlays = LobeOverlays(*data.lobes, true, x, y, area);
    return panel;
  }
  const double left = x.from;
  // Lows and highs are picked from the raw values, while the points drawn are clamped to the area.
  const auto curve = [&](const std::vector<double>& values) {
    return ReducedPoints(
        data.first, data.last, std::ceil(area.width),
        [&](std::size_t i) {
          return PlotPoint{x(static_cast<double>(i) + 1),
                           KeptY(values[i], y, zero, area.top, area.Bottom())};
        },
        [&](std::size_t i) { return std::floor(x(static_cast<double>(i) + 1) - left); },
        [&](std::size_t i) { return values[i]; });
  };
  panel.points = curve(*data.values);
  if (data.correction) panel.correction = curve(*data.correction);
  return panel;
}

}  // namespace liftconv::layout

namespace liftconv {

// Counts the same list the layout uses, so the two agree for equal arguments.
std::size_t PlotPanelCount(std::size_t lineCount, const PlotOptions& options) {
  return layout::WantedPanels(lineCount, options).size();
}

}  // namespace liftconv
