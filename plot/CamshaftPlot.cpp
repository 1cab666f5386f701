/*
 * Turns the figures of a camshaft and the lift samples of its lobes into a finished layout:
 * rectangles, ticks, labels and point runs in canvas units, with nothing drawn here. The lift axis
 * is laid out first, because the width of its tick texts sets the left margin and so the plot
 * area. Two scales built on that area then place the curves, ticks, height lines and expected
 * centres. The legend comes last, since it is chosen from the lobes already placed.
 */
#include "plot/CamshaftPlot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "plot/internal/LayoutText.h"
#include "plot/internal/PlotColumns.h"
#include "plot/internal/PlotScale.h"
#include "plot/internal/ValueAxis.h"
#include "text/PersonNumbers.h"

namespace liftconv {

using namespace layout;

namespace {

constexpr double MinimumWidth = 480;
constexpr double MinimumHeight = 280;
constexpr double MinimumLeftMargin = 48;
constexpr double TurnOfDegrees = 360;

// Rows from the top: the title, then the area (its top holds the lobes' names); below it the
// degrees' ticks, the axis's caption, then the legend.
constexpr double TitleBaseline = Gap + PlotTitleFontSize;
constexpr double AreaTop = TitleBaseline + 3 * Gap;
// This row and the two below are distances down from the area's bottom, each built on the one
// before. The degree texts have their baseline at TickLength + Gap + PlotFontSize, so the caption
// sits one gap and one text height under them.
constexpr double CaptionRow = TickLength + 2 * Gap + 2 * PlotFontSize;
constexpr double LegendRow = CaptionRow + Gap + PlotFontSize;
constexpr double BottomMargin = LegendRow + 2 * Gap;

// NaN is tested first because std::clamp would hand it back unchanged; an infinite size is clamped
// like any other.
double CanvasSize(double size, double minimum, double maximum) {
  return std::isnan(size) ? minimum : std::clamp(size, minimum, maximum);
}

// fmod keeps the sign of its dividend, so a negative remainder is lifted by one turn: -30 -> 330,
// 360 -> 0, 725 -> 5.
double RoundTurn(double degrees) {
  const double turned = std::fmod(degrees, TurnOfDegrees);
  return turned < 0 ? turned + TurnOfDegrees : turned;
}

// Computed from the index rather than summed step by step, so rounding errors do not pile up. With
// firstAngle 350 and step 5, sample 3 lies at 365, which becomes 5.
double AngleOf(const CardLobe& lobe, std::size_t i) {
  return RoundTurn(lobe.firstAngle + static_cast<double>(i) * lobe.step);
}

// Every lift and zero, room above the peaks for the lobes' names.
ValueRange LiftRange(const std::vector<CardLobe>& lobes) {
  ValueRange r;
  for (const CardLobe& lobe : lobes) Widen(r, lobe.values);
  // A range without height could not be scaled; 0 to 0 becomes 0 to 1, and the headroom then makes
  // it 0 to 1.1.
  if (r.high == r.low) r.high = r.low + 1;
  // The limit keeps the top finite when the tenth added for the names would overflow.
  r.high = std::min(r.high + (r.high - r.low) * 0.1, std::numeric_limits<double>::max());
  return r;
}

// Cam degrees every 30 where their texts fit, else every 60, 90 or 180.
void AddDegreeTicks(PlotLayout& layout, const Scale& x) {
  const PlotRect& area = layout.area;
  const double room = TextWidth("360", PlotFontSize) + 2 * PlotFontSize;
  double step = 30;
  // Each wider step is taken if the current one is still too tight. With an area 360 wide and room
  // for 50, 30 degrees gives 30 and is dropped, 60 gives 60 and stays. Each step divides 360, so
  // the turn's end gets a tick too.
  for (const double wider : {60.0, 90.0, 180.0})
    if (area.width * step / TurnOfDegrees < room) step = wider;
  for (double d = 0; d <= TurnOfDegrees; d += step) {
    const double tx = x(d);
    const double bottom = area.Bottom();
    layout.lineTicks.push_back(
        {tx,
         {tx, bottom},
         {tx, bottom + TickLength},
         {{tx, bottom + TickLength + Gap + PlotFontSize}, PlotAnchor::Middle, ShortNumber(d)}});
  }
}

// The lobe's points in the order of their angles round the turn, a run for each stretch that
// does not pass the turn's end, each reduced per pixel column.
std::vector<std::vector<PlotPoint>> LobeRuns(const CardLobe& lobe, const Scale& x, const Scale& y,
                                             const PlotRect& area) {
  std::vector<std::vector<PlotPoint>> runs;
  std::size_t first = 0;
  const std::size_t n = lobe.values.size();
  // The loop goes one past the last sample to close the final run. Angles 350, 355, 0, 5 give the
  // runs 350-355 and 0-5; joined, they would draw a line back across the whole plot. This relies
  // on a positive step.
  for (std::size_t i = 1; i <= n; ++i) {
    if (i < n && AngleOf(lobe, i) > AngleOf(lobe, i - 1)) continue;
    runs.push_back(ReducedPoints(
        first, i - 1, std::ceil(area.width),
        [&](std::size_t k) {
          return PlotPoint{x(AngleOf(lobe, k)), y(lobe.values[k])};
        },
        [&](std::size_t k) { return std::floor(x(AngleOf(lobe, k)) - area.left); },
        [&](std::size_t k) { return lobe.values[k]; }));
    first = i;
  }
  return runs;
}

// The order of the tests matters: a lobe beyond tolerance is Outside whether or not it has a name.
PlotShaftColour ColourOf(const ShaftLobe& lobe) {
  if (lobe.beyondPhase || (lobe.deviation && lobe.deviation->beyond))
    return PlotShaftColour::Outside;
  if (!lobe.name) return PlotShaftColour::Unnamed;
  return lobe.name->valve == Valve::Intake ? PlotShaftColour::Intake : PlotShaftColour::Exhaust;
}

// Needs shaft.lobes and shaft.expected filled. Entries run left to right, and one without a match
// takes no space; unnamed lobes get none.
void AddLegend(PlotShaft& shaft, double left, double baseline) {
  const auto has = [&](PlotShaftColour c) {
    return std::any_of(shaft.lobes.begin(), shaft.lobes.end(),
                       [c](const PlotShaftLobe& l) { return l.colour == c; });
  };
  double at = left;
  const auto add = [&](PlotShaftColour colour, const char* text) {
    shaft.legend.push_back({colour, {{at, baseline}, PlotAnchor::Start, text}});
    at += TextWidth(text, PlotFontSize) + 2 * PlotFontSize;
  };
  if (has(PlotShaftColour::Intake)) add(PlotShaftColour::Intake, "intake");
  if (has(PlotShaftColour::Exhaust)) add(PlotShaftColour::Exhaust, "exhaust");
  if (!shaft.expected.empty()) add(PlotShaftColour::Expected, "dashed: expected centre");
  if (has(PlotShaftColour::Outside)) add(PlotShaftColour::Outside, "beyond tolerance");
}

}  // namespace

// Needs at least one lobe in `shaft`, and figures in shaft.lobes for every entry of `lobes`, in
// the same order, since the two are matched by index.
PlotLayout LayOutCamshaftPlot(const Camshaft& shaft, const std::vector<CardLobe>& lobes,
                              const std::string& title, PlotSize size) {
  PlotLayout layout;
  layout.width = CanvasSize(size.width, MinimumWidth, PlotMaximumWidth);
  layout.height = CanvasSize(size.height, MinimumHeight, PlotMaximumHeight);
  PlotShaft& s = layout.shaft.emplace();

  const double areaHeight = layout.height - AreaTop - BottomMargin;
  const TickAxis lift = LayOutValueAxis(LiftRange(lobes), areaHeight);
  const double left =
      std::max(Gap + WidestText(TextWidth("lift", PlotFontSize), lift.ticks) + Gap + TickLength,
               MinimumLeftMargin);
  // The "360" text is centred on the area's right edge, so half of it needs space beyond that
  // edge.
  const double right = layout.width - 2 * Gap - TextWidth("360", PlotFontSize) / 2;
  layout.area = {left, AreaTop, std::max(right - left, 1.0), areaHeight};
  const PlotRect& area = layout.area;
  const Scale x{0, TurnOfDegrees, area.left, area.Right()};
  // Low lift maps to the bottom and high lift to the top, because y grows downwards on the canvas.
  const Scale y{lift.low, lift.high, area.Bottom(), area.top};

  AddValueTicks(layout.liftTicks, area, lift.ticks, y);
  AddDegreeTicks(layout, x);
  layout.title = FittedLabel(layout.width / 2, TitleBaseline, "camshaft: " + title, Gap,
                             layout.width - Gap, PlotTitleFontSize);
  layout.lineAxisLabel = {{area.Right(), area.Bottom() + CaptionRow},
                          PlotAnchor::End,
                          "cam degrees from the index mark"};
  layout.liftAxisLabel = {{Gap, area.top - TickLength - Gap}, PlotAnchor::Start, "lift"};
  if (lift.low <= 0 && 0 <= lift.high) layout.zeroY = y(0);
  for (const double h : shaft.heights) {
    const double hy = y(h);
    layout.heights.push_back(
        {h, hy, {{area.Right() - Gap, hy - 3}, PlotAnchor::End, ShortNumber(h)}});
  }

  // Expected centres are offsets from the first lobe's centre: 300 with an offset of 120 is 420,
  // drawn at 60.
  const double first = shaft.lobes.front().centre;
  // Two passes put the lobes beyond tolerance last, so drawing in list order paints them over the
  // others. With lobe 2 of 3 outside, the order is 1, 3, 2; an index into s.lobes is therefore not
  // one into shaft.lobes, and unnamed lobes take their number from the input position.
  for (const bool warned : {false, true}) {
    for (std::size_t i = 0; i < lobes.size(); ++i) {
      const ShaftLobe& figures = shaft.lobes[i];
      const PlotShaftColour colour = ColourOf(figures);
      if ((colour == PlotShaftColour::Outside) != warned) continue;
      const CardLobe& lobe = lobes[i];
      const PlotPoint peak{x(AngleOf(lobe, lobe.peakIndex)), y(lobe.values[lobe.peakIndex])};
      s.lobes.push_back(
          {colour, LobeRuns(lobe, x, y, area),
           FittedLabel(peak.x, peak.y - Gap,
                       figures.name ? LobeNameText(*figures.name) : std::to_string(i + 1),
                       area.left, area.Right())});
      if (figures.expected) {
        s.expected.push_back({x(RoundTurn(first + *figures.expected)),
                              warned ? PlotShaftColour::Outside : PlotShaftColour::Expected});
      }
    }
  }
  AddLegend(s, area.left, area.Bottom() + LegendRow);
  return layout;
}

}  // namespace liftconv
