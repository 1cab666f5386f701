#include "plot/PlotGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "core/DoubleText.h"
#include "core/LiftTables.h"
#include "core/TableLayout.h"
#include "core/ValueText.h"
#include "text/PersonNumbers.h"

namespace liftconv {
namespace {

// A tick step of mantissa * 10^exponent, mantissa 1, 2 or 5.
struct TickStep {
  int mantissa = 1;
  int exponent = 0;
  double Value() const { return mantissa * std::pow(10.0, exponent); }
};

// Beyond this many steps from zero a tick's integer would lose exactness: such ranges get their
// two ends as ticks instead.
constexpr double MaxTickIndex = 1e15;
constexpr std::size_t MaxPlainTickText = 12;

constexpr double TickLength = PlotTickLength;
constexpr double CharWidth = 0.6;  // of the font size: a generous mean for a sans-serif face
constexpr double Gap = 4;
// Room for the "lift" caption and half a degree label beside it.
constexpr double MinimumLeftMargin = 48;

double TextWidth(const std::string& text, double fontSize) {
  return static_cast<double>(text.size()) * CharWidth * fontSize;
}

// The multiples of a step within [low, high], where a quotient that misses a whole number by a
// rounding error counts as that number: 0.0003 / 0.0001 is 2.9999999999999996.
constexpr double QuotientSlack = 1e-9;
double FirstMultiple(double low, double step) {
  return std::ceil(low / step - QuotientSlack);
}
double LastMultiple(double high, double step) {
  return std::floor(high / step + QuotientSlack);
}
// The multiples just outside, for widening a range to whole steps.
double FirstMultipleBelow(double low, double step) {
  return std::floor(low / step + QuotientSlack);
}
double LastMultipleAbove(double high, double step) {
  return std::ceil(high / step - QuotientSlack);
}

// The smallest step that gives at most maxTicks multiples in [low, high]; never below 1 when
// integerOnly. None for a range so wide (near the double range's ends) that its step or its
// ends would not be finite.
std::optional<TickStep> ChooseStep(double low, double high, int maxTicks, bool integerOnly) {
  maxTicks = std::max(maxTicks, 2);
  const double span = std::max(high - low, std::fabs(high) * 1e-12);
  if (!std::isfinite(span) || span <= 0) return std::nullopt;
  // span / maxTicks can underflow to zero for subnormal spans: take the logarithms apart.
  int exponent = static_cast<int>(std::floor(std::log10(span) - std::log10(maxTicks))) - 1;
  if (integerOnly) exponent = std::max(exponent, 0);
  for (;; ++exponent) {
    for (const int mantissa : {1, 2, 5}) {
      const TickStep step{mantissa, exponent};
      const double value = step.Value();
      if (value == 0 || !std::isfinite(value) ||
          !std::isfinite(LastMultipleAbove(high, value) * value) ||
          !std::isfinite(FirstMultipleBelow(low, value) * value)) {
        return std::nullopt;
      }
      const double count = LastMultiple(high, value) - FirstMultiple(low, value) + 1;
      if (count <= maxTicks) return step;
    }
  }
}

// The two ends as ticks, where no round step fits.
std::vector<RoundTick> EndTicks(double low, double high) {
  std::vector<RoundTick> ticks = {{low, ShortNumber(low)}};
  if (high != low) ticks.push_back({high, ShortNumber(high)});
  return ticks;
}

// index * step as exact decimal text: "0.2", "-1.25", "400000", "0".
std::string TickText(std::int64_t index, TickStep step) {
  std::int64_t digits = index * step.mantissa;
  if (digits == 0) return "0";
  const bool negative = digits < 0;
  std::string text = std::to_string(negative ? -digits : digits);
  if (step.exponent >= 0) {
    text.append(static_cast<std::size_t>(step.exponent), '0');
  } else {
    const auto places = static_cast<std::size_t>(-step.exponent);
    if (text.size() <= places) text.insert(0, places - text.size() + 1, '0');
    text.insert(text.size() - places, 1, '.');
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return negative ? "-" + text : text;
}

double TextValue(const std::string& text) {
  return ReadDoubleText(text);
}

std::vector<RoundTick> TicksWithStep(double low, double high, TickStep step) {
  std::vector<RoundTick> ticks;
  const double value = step.Value();
  const double first = FirstMultiple(low, value), last = LastMultiple(high, value);
  if (std::fabs(first) > MaxTickIndex || std::fabs(last) > MaxTickIndex) {
    return EndTicks(low, high);
  }
  for (auto i = static_cast<std::int64_t>(first); i <= static_cast<std::int64_t>(last); ++i) {
    std::string text = TickText(i, step);
    const double tickValue = TextValue(text);
    // Far from 1, the shortest form: "1e-300", not three hundred zeros.
    if (text.size() > MaxPlainTickText) text = ShortNumber(tickValue);
    ticks.push_back({tickValue, std::move(text)});
  }
  return ticks;
}

// Maps a value range onto a pixel range; in halves where the range's width is beyond the
// doubles (from near the lowest double to near the highest).
struct Scale {
  double low, high, from, to;
  double operator()(double v) const {
    const double span = high - low;
    const double fraction =
        std::isfinite(span) ? (v - low) / span : (v / 2 - low / 2) / (high / 2 - low / 2);
    return from + fraction * (to - from);
  }
};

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

// A label's x kept so that its text stays inside [left, right].
PlotLabel FittedLabel(double x, double y, std::string text, double left, double right,
                      double fontSize = PlotFontSize) {
  const double half = TextWidth(text, fontSize) / 2;
  PlotLabel label{{x, y}, PlotAnchor::Middle, std::move(text)};
  if (x - half < left) {
    label.position.x = left;
    label.anchor = PlotAnchor::Start;
  } else if (x + half > right) {
    label.position.x = right;
    label.anchor = PlotAnchor::End;
  }
  return label;
}

double CanvasSize(double size, double minimum, double maximum) {
  return std::isnan(size) ? minimum : std::clamp(size, minimum, maximum);
}

// The lift range: the curve, zero and every checking height, with room above the peak for its
// label; not yet widened to whole tick steps.
struct Range {
  double low = 0;
  double high = 0;
};
void Widen(Range& r, const std::vector<double>& values) {
  for (const double v : values) {
    if (!std::isfinite(v)) continue;  // only extras can hold them; a read value is finite
    r.low = std::min(r.low, v);
    r.high = std::max(r.high, v);
  }
}
Range LiftRange(const LiftProfile& profile, const PlotOptions& options) {
  Range r;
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

// The lift axis: the range widened to whole steps of round ticks that fit the area's height.
struct LiftAxis {
  double low = 0;
  double high = 0;
  std::vector<RoundTick> ticks;
};
LiftAxis LayOutLiftAxis(Range range, const Rows& rows) {
  LiftAxis axis{range.low, range.high, {}};
  const std::optional<TickStep> step = ChooseStep(
      axis.low, axis.high, static_cast<int>(rows.areaHeight / (2.5 * PlotFontSize)), false);
  if (step) {
    axis.low = FirstMultipleBelow(axis.low, step->Value()) * step->Value();
    axis.high = LastMultipleAbove(axis.high, step->Value()) * step->Value();
    axis.ticks = TicksWithStep(axis.low, axis.high, *step);
  } else {
    axis.ticks = EndTicks(axis.low, axis.high);
  }
  return axis;
}

double WidestText(double widest, const std::vector<RoundTick>& ticks) {
  for (const RoundTick& t : ticks) widest = std::max(widest, TextWidth(t.label, PlotFontSize));
  return widest;
}

// The plot area: left of it room for the widest value tick text (`widest`, of the lift's and the
// panels' ticks), at most a third of the canvas.
PlotRect PlotArea(double canvasWidth, const Rows& rows, double widest) {
  const double left =
      std::min(std::max(Gap + widest + Gap + TickLength, MinimumLeftMargin), canvasWidth / 3);
  const double rightMargin = 2 * Gap + PlotFontSize;
  return {left, rows.top, canvasWidth - left - rightMargin, rows.areaHeight};
}

// Tick texts left of a value axis (the lift's, a panel's), centred a third of the font below
// the tick.
void AddValueTicks(std::vector<PlotTick>& out, const PlotRect& area,
                   const std::vector<RoundTick>& ticks, const Scale& y) {
  for (const RoundTick& t : ticks) {
    const double ty = y(t.value);
    out.push_back(
        {ty,
         t.label,
         {area.left - TickLength, ty},
         {area.left, ty},
         {{area.left - TickLength - 3, ty + PlotFontSize / 3}, PlotAnchor::End, t.label}});
  }
}

// Whole line numbers under the line axis at `bottom` (the lift area's, or the last panel's), as
// many as their widest text leaves room for.
void AddLineTicks(PlotLayout& layout, std::size_t n, double lineLow, double lineHigh,
                  const Scale& x, double bottom) {
  const PlotRect& area = layout.area;
  const double labelWidth = TextWidth(std::to_string(n), PlotFontSize) + 3 * PlotFontSize;
  const std::optional<TickStep> step =
      ChooseStep(lineLow, lineHigh, static_cast<int>(area.width / labelWidth), true);
  for (const RoundTick& t :
       step ? TicksWithStep(lineLow, lineHigh, *step) : EndTicks(lineLow, lineHigh)) {
    const double tx = x(t.value);
    layout.lineTicks.push_back(
        {tx,
         t.label,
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
         t.label,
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
void AddCurves(PlotLayout& layout, const LiftProfile& profile, std::size_t peak, const Scale& x,
               const Scale& y) {
  const PlotRect& area = layout.area;
  const double columns = std::ceil(area.width);
  layout.curves.push_back(SideCurve(profile, 0, peak, PlotSide::Opening, x, y, columns));
  layout.curves.push_back(
      SideCurve(profile, peak, profile.size() - 1, PlotSide::Closing, x, y, columns));
  layout.peak = {x(static_cast<double>(peak) + 1), y(profile[peak])};
  layout.peakLabel =
      FittedLabel(layout.peak.x, layout.peak.y - 2 * Gap,
                  "peak " + FormatLiftValue(profile[peak]) + " on line " + std::to_string(peak + 1),
                  area.left, area.Right());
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

// The extras' wanted panels, from the top down, with their values: those of the lines given
// (a deviation only over the lines compared with the master, first..last).
struct PanelData {
  PlotPanelKind kind;
  const std::vector<double>* values;  // none for the lobes' deviations: each lobe holds its own
  std::size_t first = 0;
  std::size_t last = 0;
  std::optional<double> tolerance;
  std::string caption;
  const std::vector<PlotLobe>* lobes = nullptr;
};

std::optional<double> DrawnTolerance(std::optional<double> maxDeviation) {
  if (maxDeviation && *maxDeviation > 0 && std::isfinite(*maxDeviation)) return maxDeviation;
  return std::nullopt;
}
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
      const double at = static_cast<double>(i) - m.shift;
      if (at < 0 || at > lastMaster) continue;
      if (!first) first = i;
      last = i;
    }
    if (first) {
      panels.push_back({PlotPanelKind::Deviation, &m.deviation, *first, last,
                        DrawnTolerance(m.maxDeviation), "deviation from master"});
    }
  }
  if (options.lobes && !options.lobes->lobes.empty()) {
    panels.push_back({PlotPanelKind::LobeDeviations, nullptr, 0, 0,
                      DrawnTolerance(options.lobes->maxDeviation),
                      "deviation of each lobe from the master", &options.lobes->lobes});
  }
  return panels;
}

// A panel's value range: its values, zero and the tolerance either side, with a twentieth of room
// above and below, never beyond the doubles.
Range PanelRange(const PanelData& data) {
  Range r;
  if (data.lobes) {
    for (const PlotLobe& lobe : *data.lobes) Widen(r, lobe.deviation);
  } else {
    for (std::size_t i = data.first; i <= data.last; ++i) {
      const double v = (*data.values)[i];
      if (!std::isfinite(v)) continue;
      r.low = std::min(r.low, v);
      r.high = std::max(r.high, v);
    }
  }
  if (data.tolerance) {
    r.low = std::min(r.low, -*data.tolerance);
    r.high = std::max(r.high, *data.tolerance);
  }
  if (r.high == r.low) r.high = r.low + 1;
  const double room = r.high / 20 - r.low / 20;
  constexpr double Largest = std::numeric_limits<double>::max();
  r.high = std::min(r.high + room, Largest);
  r.low = std::max(r.low - room, -Largest);
  return r;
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

// A y inside [top, bottom]: a value beyond the axis (infinite) on its edge, one that is not a
// number on the zero line.
double KeptY(double v, const Scale& y, double zero, double top, double bottom) {
  if (std::isnan(v)) return zero;
  const double py = y(v);
  return std::isnan(py) ? zero : std::clamp(py, top, bottom);
}

PlotPanel LayOutPanel(const PanelData& data, const LiftAxis& axis, const PlotRect& area,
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
  if (data.lobes) {
    panel.overlays = LobeOverlays(*data.lobes, true, x, y, area);
    return panel;
  }
  const std::vector<double>& values = *data.values;
  const double left = x.from;
  panel.points = ReducedPoints(
      data.first, data.last, std::ceil(area.width),
      [&](std::size_t i) {
        return PlotPoint{x(static_cast<double>(i) + 1),
                         KeptY(values[i], y, zero, area.top, area.Bottom())};
      },
      [&](std::size_t i) { return std::floor(x(static_cast<double>(i) + 1) - left); },
      [&](std::size_t i) { return values[i]; });
  return panel;
}

}  // namespace

std::vector<RoundTick> RoundTicks(double low, double high, int maxTicks) {
  if (high < low) std::swap(low, high);
  if (high == low) return {{low, ShortNumber(low)}};
  const std::optional<TickStep> step = ChooseStep(low, high, maxTicks, false);
  return step ? TicksWithStep(low, high, *step) : EndTicks(low, high);
}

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
  const LiftAxis lift = LayOutLiftAxis(LiftRange(profile, options), rows);
  std::vector<LiftAxis> panelAxes;
  double widest = WidestText(TextWidth("lift", PlotFontSize), lift.ticks);
  for (const PanelData& panel : panels) {
    Rows panelRows;
    panelRows.areaHeight = PlotPanelHeight;
    panelAxes.push_back(LayOutLiftAxis(PanelRange(panel), panelRows));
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
  AddCurves(layout, profile, static_cast<std::size_t>(peakIndex), x, y);
  AddHeights(layout, options.checkingHeights, y);

  if (options.master && !panels.empty() && panels.back().kind == PlotPanelKind::Deviation) {
    const PlotMaster& m = *options.master;
    layout.master = PointsInView(
        m.values, [&](std::size_t j) { return static_cast<double>(j) + 1 + m.shift; }, lineLow,
        lineHigh, x, y, area);
  }
  if (options.lobes) layout.lobes = LobeOverlays(options.lobes->lobes, false, x, y, area);
  if (options.measured && options.measured->linesPerRead > 0 &&
      std::isfinite(options.measured->linesPerRead)) {
    const double linesPerRead = options.measured->linesPerRead;
    layout.measured = PointsInView(
        options.measured->values,
        [&](std::size_t i) { return 1 + static_cast<double>(i) * linesPerRead; }, lineLow, lineHigh,
        x, y, area);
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
