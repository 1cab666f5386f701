// Arbitrary lift values, peak, checking heights, degrees per line, canvas size and title through
// LayOutPlot and PlotSvgElement. The oracle: every coordinate of the layout is a finite number on
// the canvas and the curves stay in the plot area; libxml2 reads the SVG; every number that it
// holds is finite and on the canvas; the title and the tick texts come back unchanged. With the
// extras (panels of any values, a master at any shift, measured points at any spacing, a batch's
// lobes at any shifts), every panel's point stays in its panel, the master's, the measured
// points and the lobes in the plot area.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/XmlOracle.h"
#include "plot/PlotGeometry.h"
#include "plot/PlotSvg.h"

namespace liftconv {
namespace {

using fuzz::Check;

// A value as a parsed line can give it: any finite double.
double Finite(double v) {
  return std::isfinite(v) ? v : std::copysign(std::numeric_limits<double>::max(), v);
}

// Half a hundredth: the SVG writes numbers to two decimals.
constexpr double Slack = 0.006;

bool OnCanvas(const PlotLayout& l, PlotPoint p, double slack = 1e-9) {
  return std::isfinite(p.x) && std::isfinite(p.y) && p.x >= -slack && p.y >= -slack &&
         p.x <= l.width + slack && p.y <= l.height + slack;
}

bool InRect(const PlotRect& r, PlotPoint p, double slack = 1e-9 * (1 + PlotMaximumHeight)) {
  return std::isfinite(p.x) && std::isfinite(p.y) && p.x >= r.left - slack &&
         p.x <= r.Right() + slack && p.y >= r.top - slack && p.y <= r.Bottom() + slack;
}

bool InArea(const PlotLayout& l, PlotPoint p) {
  return InRect(l.area, p, 1e-9 * (1 + l.width + l.height));
}

// The lift area or a panel's: where a polyline may go.
bool InSomeArea(const PlotLayout& l, PlotPoint p) {
  if (InRect(l.area, p, Slack)) return true;
  for (const PlotPanel& panel : l.panels) {
    if (InRect(panel.area, p, Slack)) return true;
  }
  return false;
}

void CheckLayout(const PlotLayout& l) {
  Check(std::isfinite(l.width) && std::isfinite(l.height));
  Check(l.width >= PlotMinimumWidth && l.height >= PlotMinimumHeight);
  Check(l.width <= PlotMaximumWidth && l.height <= PlotMaximumHeight);
  Check(l.area.width > 0 && l.area.height > 0);
  Check(OnCanvas(l, {l.area.left, l.area.top}) && OnCanvas(l, {l.area.Right(), l.area.Bottom()}));
  Check(l.curves.size() == 2);
  for (const PlotCurve& c : l.curves) {
    Check(!c.points.empty());
    for (const PlotPoint& p : c.points) Check(InArea(l, p));
  }
  Check(InArea(l, l.peak));
  for (const auto* ticks : {&l.liftTicks, &l.lineTicks, &l.degreeTicks}) {
    for (const PlotTick& t : *ticks) {
      Check(std::isfinite(t.position));
      Check(OnCanvas(l, t.markFrom) && OnCanvas(l, t.markTo) && OnCanvas(l, t.text.position));
    }
  }
  Check(!l.liftTicks.empty() && !l.lineTicks.empty());
  for (const PlotHeightLine& h : l.heights) {
    Check(InArea(l, {l.area.left, h.y}) && OnCanvas(l, h.label.position));
  }
  if (l.zeroY) Check(InArea(l, {l.area.left, *l.zeroY}));
  Check(InArea(l, {l.s96Band.left, l.s96Band.top}));
  Check(l.s96Band.width >= 1 && std::isfinite(l.s96Band.width));
  for (const PlotLabel* label :
       {&l.title, &l.peakLabel, &l.lineAxisLabel, &l.liftAxisLabel, &l.s96Label}) {
    Check(OnCanvas(l, label->position));
  }
  if (l.degreeAxisLabel) Check(OnCanvas(l, l.degreeAxisLabel->position));
  for (const PlotPoint& p : l.master) Check(InArea(l, p));
  for (const PlotPoint& p : l.measured) Check(InArea(l, p));
  for (const PlotOverlay& lobe : l.lobes) {
    for (const PlotPoint& p : lobe.points) Check(InArea(l, p));
  }
  Check(l.measuredRadius >= PlotMeasuredLeastRadius && l.measuredRadius <= PlotMeasuredRadius);
  double above = l.area.Bottom();
  for (const PlotPanel& panel : l.panels) {
    Check(panel.area.left == l.area.left && panel.area.width == l.area.width);
    Check(panel.area.top >= above && panel.area.height > 0);
    above = panel.area.Bottom();
    Check(OnCanvas(l, {panel.area.Right(), panel.area.Bottom()}));
    const bool lobes = panel.kind == PlotPanelKind::LobeDeviations;
    Check(lobes ? panel.points.empty() : !panel.points.empty());
    Check(!panel.valueTicks.empty());
    for (const PlotPoint& p : panel.points) Check(InRect(panel.area, p));
    for (const PlotOverlay& lobe : panel.overlays) {
      Check(lobes);
      for (const PlotPoint& p : lobe.points) Check(InRect(panel.area, p));
    }
    for (const PlotTick& t : panel.valueTicks) {
      Check(InRect(panel.area, {panel.area.left, t.position}));
      Check(OnCanvas(l, t.markFrom) && OnCanvas(l, t.text.position));
    }
    if (panel.zeroY) Check(InRect(panel.area, {panel.area.left, *panel.zeroY}));
    for (const double y : panel.toleranceYs) Check(InRect(panel.area, {panel.area.left, y}));
    Check(OnCanvas(l, panel.caption.position));
  }
}

// A number attribute of the SVG, or a list of them ("points"), each finite. from_chars, not
// strtod: the sanitizer's strtod measures the whole rest of the string on every call.
std::vector<double> Numbers(const std::string& text) {
  std::vector<double> numbers;
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p != end) {
    if (*p == ' ' || *p == ',') {
      ++p;
      continue;
    }
    double v = 0;
    const auto [next, error] = std::from_chars(p, end, v);
    Check(error == std::errc() && next != p);
    Check(std::isfinite(v));
    numbers.push_back(v);
    p = next;
  }
  return numbers;
}

void CheckSvg(const PlotLayout& l, const std::string& svg) {
  const fuzz::Doc doc = fuzz::ParseXml(svg);
  Check(doc != nullptr);
  const xmlNode* root = xmlDocGetRootElement(doc.get());
  Check(fuzz::Name(root) == "svg");
  const bool cleanTitle = fuzz::CleanText(l.title.text);
  std::vector<std::string> texts;
  fuzz::ForEachElement(root, [&](const xmlNode* e) {
    const std::string name = fuzz::Name(e);
    for (const char* x : {"x", "x1", "x2", "cx"}) {
      if (!fuzz::HasAttribute(e, x)) continue;
      const double v = Numbers(fuzz::Attribute(e, x)).at(0);
      Check(v >= -Slack && v <= l.width + Slack);
    }
    for (const char* y : {"y", "y1", "y2", "cy"}) {
      if (!fuzz::HasAttribute(e, y)) continue;
      const double v = Numbers(fuzz::Attribute(e, y)).at(0);
      Check(v >= -Slack && v <= l.height + Slack);
    }
    for (const char* size : {"width", "height", "r", "stroke-width", "font-size"}) {
      if (fuzz::HasAttribute(e, size)) Check(Numbers(fuzz::Attribute(e, size)).at(0) >= 0);
    }
    if (name == "rect" && fuzz::HasAttribute(e, "width")) {
      const double x = Numbers(fuzz::Attribute(e, "x")).at(0);
      const double y = Numbers(fuzz::Attribute(e, "y")).at(0);
      Check(x + Numbers(fuzz::Attribute(e, "width")).at(0) <= l.width + 2 * Slack);
      Check(y + Numbers(fuzz::Attribute(e, "height")).at(0) <= l.height + 2 * Slack);
    }
    if (name == "polyline") {
      const std::vector<double> points = Numbers(fuzz::Attribute(e, "points"));
      Check(points.size() % 2 == 0);
      for (std::size_t i = 0; i < points.size(); i += 2) {
        Check(InSomeArea(l, {points[i], points[i + 1]}));
      }
    }
    if (name == "title" && cleanTitle) Check(fuzz::TextOf(e) == l.title.text);
    if (name == "text") texts.push_back(fuzz::TextOf(e));
  });
  // The title is drawn last, when it has a text; every tick's text is among the texts.
  if (!l.title.text.empty() && cleanTitle) Check(!texts.empty() && texts.back() == l.title.text);
  std::size_t at = 0;
  for (const auto* ticks : {&l.liftTicks, &l.lineTicks, &l.degreeTicks}) {
    for (const PlotTick& t : *ticks) {
      while (at < texts.size() && texts[at] != t.text.text) ++at;
      Check(at < texts.size());
    }
  }
}

}  // namespace
}  // namespace liftconv

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace liftconv;
  FuzzedDataProvider in(data, size);
  PlotOptions options;
  // Mostly the sizes of windows and pages; seldom any double at all (NaN, infinities, sizes
  // beyond the maximum): those layouts hold thousands of ticks and take a hundred times longer to
  // check, and a long run should spend its time on the sizes that people use.
  const bool anySize = in.ConsumeIntegralInRange(0, 1023) == 1023;
  options.width =
      anySize ? in.ConsumeFloatingPoint<double>() : in.ConsumeFloatingPointInRange(0.0, 3000.0);
  options.height =
      anySize ? in.ConsumeFloatingPoint<double>() : in.ConsumeFloatingPointInRange(0.0, 2000.0);
  if (in.ConsumeBool()) options.degreesPerLine = in.ConsumeFloatingPoint<double>();
  const int heights = in.ConsumeIntegralInRange(0, 3);
  for (int i = 0; i < heights; ++i) {
    options.checkingHeights.push_back(Finite(in.ConsumeFloatingPoint<double>()));
  }
  options.title = in.ConsumeRandomLengthString(80);
  // Which extras, and their numbers: the panels are the given values again (some beyond the
  // doubles), the master is the given values at a shift of whole or half lines, the measured
  // points are them in reverse at any spacing.
  const auto extras = in.ConsumeIntegral<std::uint8_t>();
  const double shift = static_cast<double>(in.ConsumeIntegralInRange<int>(-70, 70)) / 2;
  const std::optional<double> maxDeviation =
      extras & 0x08 ? std::optional(in.ConsumeFloatingPoint<double>()) : std::nullopt;
  const double linesPerRead = extras & 0x10 ? in.ConsumeFloatingPoint<double>() : 1;
  // The batch's overlay: up to three lobes of the given values from different starts, up to twice
  // as long, each at its own shift (any double now and then), every other one beyond the
  // tolerance.
  std::vector<double> lobeShifts;
  std::vector<std::size_t> lobeLengths;
  if (extras & 0x40) {
    const int lobes = in.ConsumeIntegralInRange(1, 3);
    for (int k = 0; k < lobes; ++k) {
      lobeLengths.push_back(in.ConsumeIntegralInRange<std::size_t>(1, 510));
      lobeShifts.push_back(in.ConsumeBool()
                               ? in.ConsumeFloatingPoint<double>()
                               : static_cast<double>(in.ConsumeIntegralInRange(-70, 70)) / 2);
    }
  }
  // A long curve repeats the values given, so that many fall into one pixel column.
  const bool longCurve = in.ConsumeIntegralInRange(0, 7) == 7;
  const auto count = in.ConsumeIntegralInRange<std::size_t>(1, longCurve ? 20'000 : 64);
  std::vector<double> given;
  while (in.remaining_bytes() >= sizeof(double) && given.size() < 256) {
    given.push_back(Finite(in.ConsumeFloatingPoint<double>()));
  }
  if (given.empty()) given.push_back(0);
  LiftProfile profile(count);
  for (std::size_t i = 0; i < count; ++i) profile[i] = given[i % given.size()];
  const auto peak =
      static_cast<std::ptrdiff_t>(in.ConsumeIntegralInRange<std::size_t>(0, count - 1));

  const auto any = [&](std::size_t i) {
    constexpr double Wild[] = {std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()};
    return (extras & 0x20) && i % 5 == 1 ? Wild[i % 3] : given[(i * 7 + 3) % given.size()];
  };
  if (extras & 0x01) {
    for (std::size_t i = 0; i < count; ++i) options.velocity.push_back(any(i));
  }
  if (extras & 0x02) options.acceleration = std::vector<double>(count, any(0));
  if (extras & 0x04) {
    PlotMaster master{LiftProfile(given.begin(), given.end()), shift, {}, maxDeviation};
    for (std::size_t i = 0; i < count; ++i) master.deviation.push_back(any(i + 1));
    options.master = std::move(master);
  }
  if (extras & 0x10) {
    PlotMeasured measured{LiftProfile(given.rbegin(), given.rend()), {}};
    for (std::size_t i = 0; i < measured.values.size(); ++i)
      measured.lines.push_back(1 + static_cast<double>(i) * linesPerRead);
    options.measured = std::move(measured);
  }
  if (extras & 0x40) {
    PlotLobes lobes{{}, maxDeviation};
    for (std::size_t k = 0; k < lobeShifts.size(); ++k) {
      PlotLobe lobe{{}, lobeShifts[k], {}, k % 2 == 1};
      const std::size_t length = std::max<std::size_t>(1, lobeLengths[k] * given.size() / 255);
      for (std::size_t i = 0; i < length; ++i) {
        lobe.values.push_back(given[(i + k) % given.size()]);
        lobe.deviation.push_back(any(i + k));
      }
      lobes.lobes.push_back(std::move(lobe));
    }
    options.lobes = std::move(lobes);
  }

  const PlotLayout layout = LayOutPlot(profile, peak, options);
  CheckLayout(layout);
  CheckSvg(layout, PlotSvgElement(layout, "p1"));
  return 0;
}
