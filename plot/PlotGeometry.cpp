#include "plot/PlotGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "core/LiftTables.h"
#include "core/TableLayout.h"
#include "core/ValueText.h"
#include "plot/PlotTicks.h"
#include "plot/internal/LayoutText.h"
#include "plot/internal/PanelLayout.h"
#include "plot/internal/PlotColumns.h"
#include "plot/internal/PlotScale.h"
#include "plot/internal/ValueAxis.h"
#include "text/PersonNumbers.h"

namespace liftconv {

using namespace layout;

namespace {

// Room for the "lift" caption and half a degree label beside it.
constexpr double MinimumLeftMargin = 48;

// One side of the curve, indexes first..last, reduced per pixel column.
PlotCurve SideCurve(const LiftProfile& profile, std::size_t first, std::size_t last, PlotSide side,
                    const Scale& x, const Scale& y, double columns) {
  const double left = x.from;
  return {side, ReducedPoints(
                    first, last, columns,
                    [&](std::size_t i) {
                      return PlotPoint{x(static_cast<double>(i) + 1), y(profile[i])};
                    },
                    [&](std::size_t i) { return std::floor(x(static_cast<double>(i) + 1) - left); },
                    [&](std::size_t i) { return profile[i]; })};
}

double CanvasSize(double size, double minimum, double maximum) {
  return std::isnan(size) ? minimum : std::clamp(size, minimum, maximum);
}

// The lift range: the curve, zero and every checking height, with room above the peak for its
// label; not yet widened to whole tick steps.
ValueRange LiftRange(const LiftProfile& profile, const PlotOptions& options) {
  ValueRange r;
  for (const double v : profile) {
    r.low = std::min(r.low, v);
    r.high = std::max(r.high, v);
  }
  for (const double h : options.checkingHeights) {
    r.low = std::min(r.low, h);
    r.high = std::max(r.high, h);
  }
  if (options.master) Widen(r, options.master->values);
  if (options.measured) Widen(r, options.measured->values);
  if (options.lobes) {
    for (const PlotLobe& lobe : options.lobes->lobes) Widen(r, lobe.values);
  }
  if (r.high == r.low) r.high = r.low + 1;
  // Never beyond the doubles: near the top of their range the room added would round up to
  // infinity.
  r.high = std::min(r.high + (r.high - r.low) * 0.1, std::numeric_limits<double>::max());
  return r;
}

// Rows from the top: title, the degree axis's caption and ticks, then the area; below it the
// line ticks and the line axis's caption.
struct Rows {
  double titleBaseline = Gap + PlotTitleFontSize;
  double top = 0;  // of the plot area
  double areaHeight = 0;
};
Rows LayOutRows(double canvasHeight, bool degrees) {
  Rows rows;
  rows.top = rows.titleBaseline + Gap + PlotFontSize + TickLength + Gap;
  if (degrees) rows.top += PlotFontSize + Gap;
  const double bottomMargin = TickLength + Gap + 2 * PlotFontSize + 2 * Gap;
  rows.areaHeight = canvasHeight - rows.top - bottomMargin;
  return rows;
}

// The plot area: left of it room for the widest value tick text (`widest`, of the lift's and the
// panels' ticks), at most a third of the canvas.
PlotRect PlotArea(double canvasWidth, const Rows& rows, double widest) {
  const double left =
      std::min(std::max(Gap + widest + Gap + TickLength, MinimumLeftMargin), canvasWidth / 3);
  const double rightMargin = 2 * Gap + PlotFontSize;
  return {left, rows.top, canvasWidth - left - rightMargin, rows.areaHeight};
}

// Whole line numbers under the line axis at `bottom` (the lift area's, or the last panel's), as
// many as their widest text leaves room for.
void AddLineTicks(PlotLayout& layout, std::size_t n, double lineLow, double lineHigh,
                  const Scale& x, double bottom) {
  const PlotRect& area = layout.area;
  const double labelWidth = TextWidth(std::to_string(n), PlotFontSize) + 3 * PlotFontSize;
  for (const RoundTick& t :
       WholeTicks(lineLow, lineHigh, static_cast<int>(area.width / labelWidth))) {
    const double tx = x(t.value);
    layout.lineTicks.push_back(
        {tx,
         {tx, bottom},
         {tx, bottom + TickLength},
         {{tx, bottom + TickLength + Gap + PlotFontSize}, PlotAnchor::Middle, t.label}});
  }
}

// Round angles over the degree axis, line 1 at 0 degrees, and the axis's caption above them.
void AddDegreeTicks(PlotLayout& layout, const Rows& rows, double perLine, double lineLow,
                    double lineHigh, const Scale& x) {
  const PlotRect& area = layout.area;
  const double degLow = (lineLow - 1) * perLine, degHigh = (lineHigh - 1) * perLine;
  const double labelWidth =
      TextWidth(ShortNumber(std::max(std::fabs(degLow), std::fabs(degHigh))), PlotFontSize) +
      3 * PlotFontSize;
  const auto count = static_cast<int>(area.width / labelWidth);
  for (const RoundTick& t : RoundTicks(degLow, degHigh, count)) {
    const double tx = x(t.value / perLine + 1);
    layout.degreeTicks.push_back(
        {tx,
         {tx, area.top - TickLength},
         {tx, area.top},
         {{tx, area.top - TickLength - Gap}, PlotAnchor::Middle, t.label}});
  }
  layout.degreeAxisLabel = PlotLabel{
      {area.Right(), rows.top - TickLength - Gap - PlotFontSize - Gap}, PlotAnchor::End, "degrees"};
}

// The title centred over the area (kept on the canvas), the axes' captions at their ends.
void AddCaptions(PlotLayout& layout, const Rows& rows, const std::string& title, double bottom) {
  const PlotRect& area = layout.area;
  layout.title = FittedLabel(area.left + area.width / 2, rows.titleBaseline, title, Gap,
                             layout.width - Gap, PlotTitleFontSize);
  layout.lineAxisLabel = {
      {area.Right(), bottom + TickLength + 2 * Gap + 2 * PlotFontSize}, PlotAnchor::End, "line"};
  layout.liftAxisLabel = {{Gap, area.top - TickLength - Gap}, PlotAnchor::Start, "lift"};
}

// The S96 window's lines, as far as they fall in the area and at least one unit wide; its
// caption at the band's foot, kept inside the area.
void AddS96Band(PlotLayout& layout, const S96Placement& s96, const Scale& x) {
  const PlotRect& area = layout.area;
  const double first = std::max(x(static_cast<double>(s96.firstWindowLine)), area.left);
  const double last = std::min(x(static_cast<double>(s96.lastWindowLine)), area.Right());
  layout.s96Band = {first, area.top, std::max(last - first, 1.0), area.height};
  layout.s96Label = FittedLabel(first + (last - first) / 2, area.Bottom() - Gap, "S96 window",
                                area.left, area.Right());
}

// Both sides, each holding the peak, and the peak marked with its value as the tables write it.
void AddCurves(PlotLayout& layout, const LiftProfile& profile, std::size_t peak,
               const std::string& peakPlace, const Scale& x, const Scale& y) {
  const PlotRect& area = layout.area;
  const double columns = std::ceil(area.width);
  layout.curves.push_back(SideCurve(profile, 0, peak, PlotSide::Opening, x, y, columns));
  layout.curves.push_back(
      SideCurve(profile, peak, profile.size() - 1, PlotSide::Closing, x, y, columns));
  layout.peak = {x(static_cast<double>(peak) + 1), y(profile[peak])};
  layout.peakLabel =
      FittedLabel(layout.peak.x, layout.peak.y - 2 * Gap,
                  "peak " + FormatLiftValue(profile[peak]) + " " +
                      (peakPlace.empty() ? "on line " + std::to_string(peak + 1) : peakPlace),
                  area.left, area.Right());
}

// Whether the values as read have one finite place each, in order along the axis.
bool PlacedInOrder(const PlotMeasured& measured) {
  const std::vector<double>& lines = measured.lines;
  if (lines.size() != measured.values.size()) return false;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (!std::isfinite(lines[i]) || (i > 0 && !(lines[i] > lines[i - 1]))) return false;
  return true;
}

// A dashed line for each checking height, its value at the line's right end.
void AddHeights(PlotLayout& layout, const std::vector<double>& heights, const Scale& y) {
  const PlotRect& area = layout.area;
  for (const double h : heights) {
    const double hy = y(h);
    layout.heights.push_back(
        {h, hy, {{area.Right() - Gap, hy - 3}, PlotAnchor::End, ShortNumber(h)}});
  }
}

}  // namespace

PlotLayout LayOutPlot(const LiftProfile& profile, std::ptrdiff_t peakIndex,
                      const PlotOptions& options) {
  PlotLayout layout;
  const std::size_t n = profile.size();
  const std::vector<PanelData> panels = WantedPanels(n, options);
  // The panels add their height below the lift's, the whole kept within the maximum.
  const double panelsHeight = static_cast<double>(panels.size()) * PlotPanelBlock;
  layout.width = CanvasSize(options.width, PlotMinimumWidth, PlotMaximumWidth);
  layout.height = CanvasSize(options.height, PlotMinimumHeight, PlotMaximumHeight - panelsHeight);
  // Degrees only where the last line's angle is a finite number.
  const bool degrees = options.degreesPerLine.has_value() && *options.degreesPerLine > 0 &&
                       std::isfinite(static_cast<double>(n) * *options.degreesPerLine);

  const Rows rows = LayOutRows(layout.height, degrees);
  layout.height += panelsHeight;
  const TickAxis lift = LayOutValueAxis(LiftRange(profile, options), rows.areaHeight);
  std::vector<TickAxis> panelAxes;
  double widest = WidestText(TextWidth("lift", PlotFontSize), lift.ticks);
  for (const PanelData& panel : panels) {
    panelAxes.push_back(LayOutValueAxis(PanelRange(panel), PlotPanelHeight));
    widest = WidestText(widest, panelAxes.back().ticks);
  }
  layout.area = PlotArea(layout.width, rows, widest);
  const PlotRect& area = layout.area;
  const double lineLow = n > 1 ? 1 : 0.5, lineHigh = n > 1 ? static_cast<double>(n) : 1.5;
  const Scale x{lineLow, lineHigh, area.left, area.Right()};
  const Scale y{lift.low, lift.high, area.Bottom(), area.top};
  const double bottom = area.Bottom() + panelsHeight;

  AddValueTicks(layout.liftTicks, area, lift.ticks, y);
  AddLineTicks(layout, n, lineLow, lineHigh, x, bottom);
  if (degrees) AddDegreeTicks(layout, rows, *options.degreesPerLine, lineLow, lineHigh, x);
  AddCaptions(layout, rows, options.title, bottom);
  AddS96Band(layout, PlaceInS96(n, peakIndex), x);
  if (lift.low <= 0 && 0 <= lift.high) layout.zeroY = y(0);
  AddCurves(layout, profile, static_cast<std::size_t>(peakIndex), options.peakPlace, x, y);
  AddHeights(layout, options.checkingHeights, y);

  if (options.master && !panels.empty() && panels.back().kind == PlotPanelKind::Deviation) {
    const PlotMaster& m = *options.master;
    layout.master = PointsInView(
        m.values, [&](std::size_t j) { return static_cast<double>(j) + 1 + m.shift; }, lineLow,
        lineHigh, x, y, area);
  }
  if (options.lobes) layout.lobes = LobeOverlays(options.lobes->lobes, false, x, y, area);
  if (options.measured && PlacedInOrder(*options.measured)) {
    const std::vector<double>& lines = options.measured->lines;
    layout.measured = PointsInView(
        options.measured->values, [&](std::size_t i) { return lines[i]; }, lineLow, lineHigh, x, y,
        area);
    if (layout.measured.size() > 1) {
      const double spacing = (layout.measured.back().x - layout.measured.front().x) /
                             static_cast<double>(layout.measured.size() - 1);
      layout.measuredRadius = std::clamp(spacing / 3, PlotMeasuredLeastRadius, PlotMeasuredRadius);
    }
  }
  for (std::size_t k = 0; k < panels.size(); ++k) {
    const double top =
        area.Bottom() + static_cast<double>(k) * PlotPanelBlock + PlotPanelHeaderHeight;
    layout.panels.push_back(
        LayOutPanel(panels[k], panelAxes[k], {area.left, top, area.width, PlotPanelHeight}, x));
  }
  return layout;
}

}  // namespace liftconv
