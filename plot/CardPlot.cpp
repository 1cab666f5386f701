#include "plot/CardPlot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

#include "plot/PlotTicks.h"
#include "plot/internal/LayoutText.h"
#include "plot/internal/PlotColumns.h"
#include "plot/internal/PlotScale.h"
#include "plot/internal/ValueAxis.h"
#include "text/PersonNumbers.h"

namespace liftconv {

using namespace layout;

namespace {

constexpr double MinimumWidth = 560;
constexpr double MinimumHeight = 300;
constexpr double CrankLow = -360;
constexpr double CrankHigh = 360;
constexpr double CrankPerCam = 2;
constexpr double MinimumLeftMargin = 48;
// The circle's most share of the canvas's width, its least radius, the exhaust's circle inside the
// intake's, and how far the dead centres' and events' marks reach either side of the arcs.
constexpr double CircleShare = 0.5;
constexpr double LeastRadius = 30;
constexpr double ArcSpacing = 10;
constexpr double MarkReach = 2 * Gap;

double CanvasSize(double size, double minimum, double maximum) {
  return std::isnan(size) ? minimum : std::clamp(size, minimum, maximum);
}

// Rows from the top: the title, the dead centres' texts, then the lift's area; below it the
// crank degrees' ticks, then the legend and the axis's caption.
constexpr double TitleBaseline = Gap + PlotTitleFontSize;
constexpr double AreaTop = TitleBaseline + 3 * Gap + PlotFontSize;
constexpr double BottomMargin = TickLength + Gap + 2 * PlotFontSize + 2 * Gap;

// One lobe's valve lift at its crank degrees, in order along the axis, as far as the axis goes
// (and a point beyond either end, for the clip to cut).
PlotValveLine ValveCurve(PlotValve valve, const CardLobe& lobe, double centre, double centreline,
                         double ratio, const Scale& x, const Scale& y, const PlotRect& area) {
  struct At {
    double crank;
    double lift;
  };
  std::vector<At> at;
  at.reserve(lobe.values.size());
  for (std::size_t i = 0; i < lobe.values.size(); ++i) {
    double fromCentre = lobe.angles.At(i) - centre;
    if (lobe.angles.Turn()) fromCentre = std::remainder(fromCentre, 360.0);
    at.push_back({centreline + CrankPerCam * fromCentre, lobe.values[i] * ratio});
  }
  // A turn's values run round the turn: they start where the short way round does.
  if (lobe.angles.Turn())
    std::stable_sort(at.begin(), at.end(), [](At a, At b) { return a.crank < b.crank; });
  std::size_t first = 0, last = at.size() - 1;
  while (first + 1 < at.size() && at[first + 1].crank <= CrankLow) ++first;
  while (last > first && at[last - 1].crank >= CrankHigh) --last;
  return {valve, ReducedPoints(
                     first, last, std::ceil(area.width),
                     [&](std::size_t i) {
                       return PlotPoint{x(at[i].crank), y(at[i].lift)};
                     },
                     [&](std::size_t i) { return std::floor(x(at[i].crank) - area.left); },
                     [&](std::size_t i) { return at[i].lift; })};
}

// The valve lifts' range: both curves and zero (every checking height is below both peaks: the
// card has events there), room above the peaks.
ValueRange ValveRange(const CardLobe& intake, const CardLobe& exhaust, double ratio) {
  ValueRange r;
  for (const CardLobe* lobe : {&intake, &exhaust}) {
    for (const double v : lobe->values) {
      r.low = std::min(r.low, v * ratio);
      r.high = std::max(r.high, v * ratio);
    }
  }
  if (r.high == r.low) r.high = r.low + 1;
  r.high = std::min(r.high + (r.high - r.low) * 0.1, std::numeric_limits<double>::max());
  return r;
}

// Crank degrees every 90 where their texts fit, else every 180 or 360.
void AddCrankTicks(PlotLayout& layout, const Scale& x) {
  const PlotRect& area = layout.area;
  const double room = TextWidth("-360", PlotFontSize) + 2 * PlotFontSize;
  double step = 90;
  while (step < 360 && area.width * step / (CrankHigh - CrankLow) < room) step *= 2;
  for (double d = CrankLow; d <= CrankHigh; d += step) {
    const double tx = x(d);
    const double bottom = area.Bottom();
    layout.lineTicks.push_back({tx,
                                {tx, bottom},
                                {tx, bottom + TickLength},
                                {{tx, bottom + TickLength + Gap + PlotFontSize},
                                 PlotAnchor::Middle,
                                 std::to_string(static_cast<int>(d))}});
  }
}

// The point at crank degrees `degrees` (clockwise from TDC at the top) on a circle.
PlotPoint OnCircle(PlotPoint centre, double radius, double degrees) {
  const double r = degrees * std::numbers::pi / 180;
  return {centre.x + radius * std::sin(r), centre.y - radius * std::cos(r)};
}

std::vector<PlotPoint> Arc(PlotPoint centre, double radius, double from, double to) {
  // A point a degree at most apart: smooth at any radius a canvas holds.
  const auto steps = static_cast<std::size_t>(std::max(1.0, std::ceil(std::fabs(to - from))));
  std::vector<PlotPoint> points;
  for (std::size_t k = 0; k <= steps; ++k) {
    points.push_back(OnCircle(
        centre, radius, from + (to - from) * static_cast<double>(k) / static_cast<double>(steps)));
  }
  return points;
}

struct Event {
  PlotValve valve;
  double degrees;  // on the circle, clockwise from TDC
  std::string text;
};

// Where a text spans, as the layout reckons it: its baseline and the font's height above it.
struct Box {
  double left, right, top, bottom;
};
Box BoxOf(const PlotLabel& l) {
  const double w = TextWidth(l.text, PlotFontSize);
  const double left = l.anchor == PlotAnchor::Start    ? l.position.x
                      : l.anchor == PlotAnchor::Middle ? l.position.x - w / 2
                                                       : l.position.x - w;
  return {left, left + w, l.position.y - PlotFontSize, l.position.y};
}
bool Overlap(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Each event's spoke across the arcs and its text beyond, on the side of the circle its angle
// is on; a text that would cover one placed before it moves on away from the circle's middle.
void AddEvents(PlotCard& c, const std::vector<Event>& events) {
  for (const Event& e : events) {
    const double s = std::sin(e.degrees * std::numbers::pi / 180);
    const double cosine = std::cos(e.degrees * std::numbers::pi / 180);
    // Beyond the marks' reach, a gap aside from the spoke, and from above the point at the top
    // to below it at the bottom.
    const PlotPoint out = OnCircle(c.centre, c.radius + MarkReach + Gap, e.degrees);
    const PlotAnchor anchor = s > 0.05    ? PlotAnchor::Start
                              : s < -0.05 ? PlotAnchor::End
                                          : PlotAnchor::Middle;
    const double aside = anchor == PlotAnchor::Start ? Gap : anchor == PlotAnchor::End ? -Gap : 0;
    PlotLabel label{{out.x + aside, out.y + PlotFontSize * (1 - cosine) / 2}, anchor, e.text};
    const double away = label.position.y < c.centre.y ? -1 : 1;
    for (bool moved = true; moved;) {
      moved = false;
      for (const PlotEventMark& placed : c.events) {
        if (!Overlap(BoxOf(placed.label), BoxOf(label))) continue;
        label.position.y += away * (PlotFontSize + 2);
        moved = true;
      }
    }
    c.events.push_back({e.valve, OnCircle(c.centre, c.innerRadius - MarkReach, e.degrees),
                        OnCircle(c.centre, c.radius + Gap, e.degrees), std::move(label)});
  }
}

// The circle's events at `k` (its heights' index), TDC at the top, centred in the canvas's
// right part, with room for the events' texts either side.
void LayOutCircle(PlotCard& c, const CamCard& card, std::size_t k, PlotPoint centre,
                  double radius) {
  c.centre = centre;
  c.radius = radius;
  c.innerRadius = radius - ArcSpacing;
  const LobeEvents& in = card.intake.events[k];
  const LobeEvents& ex = card.exhaust.events[k];
  c.arcs.push_back({PlotValve::Intake, Arc(centre, c.radius, -in.opens, 180 + in.closes)});
  c.arcs.push_back(
      {PlotValve::Exhaust, Arc(centre, c.innerRadius, 180 - ex.opens, 360 + ex.closes)});
  if (card.overlap[k]) {
    c.overlap = Arc(centre, (c.radius + c.innerRadius) / 2, -in.opens, ex.closes);
    c.overlapWidth = ArcSpacing;
  }
  const double inner = c.innerRadius - MarkReach;
  for (const double d : {0.0, 180.0}) {
    const bool top = d == 0;
    c.circleDeadCentres.push_back(
        {d,
         OnCircle(centre, inner, d),
         OnCircle(centre, c.radius + MarkReach, d),
         {{centre.x, top ? centre.y - inner + Gap + PlotFontSize : centre.y + inner - Gap},
          PlotAnchor::Middle,
          top ? "TDC" : "BDC"}});
  }
  AddEvents(c,
            {{PlotValve::Intake, -in.opens, "IVO " + CardEvent(in.opens, "BTDC", "ATDC")},
             {PlotValve::Exhaust, ex.closes, "EVC " + CardEvent(ex.closes, "ATDC", "BTDC")},
             {PlotValve::Intake, 180 + in.closes, "IVC " + CardEvent(in.closes, "ABDC", "BBDC")},
             {PlotValve::Exhaust, 180 - ex.opens, "EVO " + CardEvent(ex.opens, "BBDC", "ABDC")}});
}

// The caption of the circle's height: tappet lift, as the card's heights are.
std::string HeightText(const CamCard& card, std::size_t k) {
  return k == 0 ? "0" : ShortNumber(card.heights[k]) + " tappet";
}

}  // namespace

PlotLayout LayOutCardPlot(const CamCard& card, const CardLobe& intake, const CardLobe& exhaust,
                          const std::string& intakeName, const std::string& exhaustName,
                          PlotSize size) {
  PlotLayout layout;
  layout.width = CanvasSize(size.width, MinimumWidth, PlotMaximumWidth);
  layout.height = CanvasSize(size.height, MinimumHeight, PlotMaximumHeight);
  PlotCard& c = layout.card.emplace();
  // The card holds the lifts a lobe has (above zero: it has events at zero) and their valve
  // lifts, so their ratio is the rocker ratio.
  const double ratio = card.intake.valveLift / card.intake.lobeLift;
  const std::size_t k = card.heights.size() > 1 ? 1 : 0;

  // The circle's room: its events' widest text either side, a row of text above and two below.
  double widest = 0;
  for (const CardLobeFigures* lobe : {&card.intake, &card.exhaust}) {
    const LobeEvents& e = lobe->events[k];
    for (const double d : {e.opens, e.closes})
      widest = std::max(widest, TextWidth("IVO " + CardEvent(d, "ABDC", "BBDC"), PlotFontSize));
  }
  const double side = widest + MarkReach + 3 * Gap;
  const double regionTop = AreaTop;
  const double regionBottom = layout.height - 2 * Gap - 2 * PlotFontSize - 3 * Gap;
  const double radius = std::max(LeastRadius, std::min((layout.width * CircleShare - 2 * side) / 2,
                                                       (regionBottom - regionTop) / 2));
  const PlotPoint centre{layout.width - Gap - side - radius, (regionTop + regionBottom) / 2};

  // The lift's area, its value axis as a plot's.
  const double areaHeight = layout.height - AreaTop - BottomMargin;
  const TickAxis lift = LayOutValueAxis(ValveRange(intake, exhaust, ratio), areaHeight);
  const double left =
      std::max(Gap + WidestText(TextWidth("lift", PlotFontSize), lift.ticks) + Gap + TickLength,
               MinimumLeftMargin);
  const double right = centre.x - radius - side - 2 * Gap;
  layout.area = {left, AreaTop, std::max(right - left, 1.0), areaHeight};
  const PlotRect& area = layout.area;
  const Scale x{CrankLow, CrankHigh, area.left, area.Right()};
  const Scale y{lift.low, lift.high, area.Bottom(), area.top};

  AddValueTicks(layout.liftTicks, area, lift.ticks, y);
  AddCrankTicks(layout, x);
  layout.title = FittedLabel(layout.width / 2, TitleBaseline,
                             "cam card: " + intakeName + " and " + exhaustName, Gap,
                             layout.width - Gap, PlotTitleFontSize);
  layout.lineAxisLabel = {{area.Right(), area.Bottom() + TickLength + 2 * Gap + 2 * PlotFontSize},
                          PlotAnchor::End,
                          "crank degrees"};
  layout.liftAxisLabel = {{Gap, area.top - TickLength - Gap}, PlotAnchor::Start, "valve lift"};
  if (lift.low <= 0 && 0 <= lift.high) layout.zeroY = y(0);

  // The key to the colours; the names are in the title, whatever their length.
  const double legendBaseline = layout.lineAxisLabel.position.y;
  c.legend.push_back(
      {PlotValve::Intake, {{area.left, legendBaseline}, PlotAnchor::Start, "intake"}});
  c.legend.push_back(
      {PlotValve::Exhaust,
       {{area.left + TextWidth("intake", PlotFontSize) + 2 * PlotFontSize, legendBaseline},
        PlotAnchor::Start,
        "exhaust"}});

  // The overlap at zero; its caption on the TDC line, which stops short of it.
  double tdcTop = area.top;
  if (card.overlap[0]) {
    const double from = std::clamp(x(-card.intake.events[0].opens), area.left, area.Right());
    const double to = std::clamp(x(card.exhaust.events[0].closes), area.left, area.Right());
    c.overlapBand = PlotRect{from, area.top, std::max(to - from, 1.0), area.height};
    c.overlapLabel =
        FittedLabel((from + to) / 2, area.top + Gap + PlotFontSize,
                    "overlap " + CardDegrees(*card.overlap[0]), area.left, area.Right());
    tdcTop += PlotFontSize + 2 * Gap;
  }
  for (const double d : {-180.0, 0.0, 180.0}) {
    const double dx = x(d);
    c.deadCentres.push_back({dx,
                             {dx, d == 0 ? tdcTop : area.top},
                             {dx, area.Bottom()},
                             {{dx, area.top - Gap}, PlotAnchor::Middle, d == 0 ? "TDC" : "BDC"}});
  }
  for (std::size_t i = 1; i < card.heights.size(); ++i) {
    const double hy = y(card.heights[i] * ratio);
    layout.heights.push_back(
        {card.heights[i],
         hy,
         {{area.Right() - Gap, hy - 3}, PlotAnchor::End, HeightText(card, i)}});
  }
  c.curves.push_back(
      ValveCurve(PlotValve::Intake, intake, card.intake.centre, card.icl, ratio, x, y, area));
  c.curves.push_back(
      ValveCurve(PlotValve::Exhaust, exhaust, card.exhaust.centre, -card.ecl, ratio, x, y, area));

  LayOutCircle(c, card, k, centre, radius);
  c.circleCaption = {{centre.x, layout.height - 2 * Gap},
                     PlotAnchor::Middle,
                     "valve events at " + HeightText(card, k) + ", overlap " +
                         (card.overlap[k] ? CardDegrees(*card.overlap[k]) : "none")};
  return layout;
}

}  // namespace liftconv
