// The cam card's drawings: the valve curves where the crank degrees put them, the overlap, the
// dead centres and the checking heights; the timing circle's arcs and events at their angles,
// labelled as the card prints them; every text on the canvas; and the one drawing showing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "card/CamCard.h"
#include "plot/CardPlot.h"
#include "plot/PlotDrawing.h"
#include "plot/PlotStyle.h"
#include "plot/PlotSvg.h"
#include "plot/internal/LayoutText.h"
#include "tests/plot/RecordingCanvas.h"
#include "tests/support/CardLobes.h"
#include "tests/support/XmlCheck.h"

namespace liftconv {
namespace {

using testing::Drawn;
using testing::RecordingCanvas;
using testing::StraightLobe;

// Symmetric lobes 110 cam degrees apart, installed straight up (ICL = ECL = 110). At zero, by
// hand: IVO = 2 (180 - 120) - 110 = 10 BTDC, IVC = 2 (240 - 180) + 110 - 180 = 50 ABDC,
// EVO = 2 (70 - 10) + 110 - 180 = 50 BBDC, EVC = 2 (130 - 70) - 110 = 10 ATDC, overlap 20.
// At 5 (7.5 at the valve through 1.5) each flank is 30 cam degrees in: IVO 50 ATDC, IVC 10 BBDC,
// EVO 10 ABDC, EVC 50 BTDC, no overlap.
const CardLobe Intake = StraightLobe(120, 180, 240, 10);
const CardLobe Exhaust = StraightLobe(10, 70, 130, 10);

CamCard Card(std::vector<double> heights, double rocker = 1) {
  CardOptions options;
  options.checkingHeights = std::move(heights);
  options.rockerRatio = rocker;
  return MakeCamCard(Intake, Exhaust, options);
}

PlotLayout Layout(const CamCard& card, PlotSize size = {}) {
  return LayOutCardPlot(card, Intake, Exhaust, "in.txt", "ex.txt", size);
}

// The layout's x of a crank angle, from the area's ends at -360 and +360.
double CrankX(const PlotLayout& layout, double degrees) {
  return layout.area.left + (degrees + 360) / 720 * layout.area.width;
}

// A point's angle on the circle, clockwise from the top, in (-180, 180]; and its distance out.
double AngleOf(const PlotCard& c, PlotPoint p) {
  return std::atan2(p.x - c.centre.x, c.centre.y - p.y) * 180 / std::numbers::pi;
}
double RadiusOf(const PlotCard& c, PlotPoint p) {
  return std::hypot(p.x - c.centre.x, p.y - c.centre.y);
}

// The highest point of a curve (least y).
PlotPoint Highest(const std::vector<PlotPoint>& points) {
  return *std::min_element(points.begin(), points.end(),
                           [](PlotPoint a, PlotPoint b) { return a.y < b.y; });
}

TEST(CardPlot, ValveCurvesPeakAtTheirCentrelinesOverTheOverlapAndDeadCentres) {
  const PlotLayout layout = Layout(Card({5}, 1.5));
  ASSERT_TRUE(layout.card);
  const PlotCard& c = *layout.card;
  ASSERT_EQ(c.curves.size(), 2u);
  EXPECT_EQ(c.curves[0].valve, PlotValve::Intake);
  EXPECT_EQ(c.curves[1].valve, PlotValve::Exhaust);
  // The intake's peak at +ICL, the exhaust's at -ECL; both valve lifts 15, the height's line at
  // 7.5 of them: halfway between the zero line and the peaks.
  const PlotPoint in = Highest(c.curves[0].points), ex = Highest(c.curves[1].points);
  EXPECT_NEAR(in.x, CrankX(layout, 110), 1e-9);
  EXPECT_NEAR(ex.x, CrankX(layout, -110), 1e-9);
  ASSERT_TRUE(layout.zeroY);
  ASSERT_EQ(layout.heights.size(), 1u);
  EXPECT_NEAR(in.y, ex.y, 1e-9);
  EXPECT_NEAR(*layout.zeroY - layout.heights[0].y, (*layout.zeroY - in.y) / 2, 1e-9);
  EXPECT_EQ(layout.heights[0].label.text, "5 tappet");
  // Each curve off zero from a line after its event to a line before the next: the intake from
  // -IVO + 2 = -8 (a cam degree is two of crank), the exhaust up to EVC - 2 = 8.
  auto leavesZeroAt = [&](const std::vector<PlotPoint>& points, bool last) {
    double x = last ? -1e9 : 1e9;
    for (const PlotPoint p : points) {
      if (p.y < *layout.zeroY - 1e-9) x = last ? std::max(x, p.x) : std::min(x, p.x);
    }
    return x;
  };
  EXPECT_NEAR(leavesZeroAt(c.curves[0].points, false), CrankX(layout, -8), 1e-9);
  EXPECT_NEAR(leavesZeroAt(c.curves[1].points, true), CrankX(layout, 8), 1e-9);

  // The overlap at zero from IVO to EVC, captioned; TDC at 0 and BDC either side, labelled above
  // the area, TDC's line stopping short of the caption.
  ASSERT_TRUE(c.overlapBand);
  EXPECT_NEAR(c.overlapBand->left, CrankX(layout, -10), 1e-9);
  EXPECT_NEAR(c.overlapBand->Right(), CrankX(layout, 10), 1e-9);
  EXPECT_EQ(c.overlapBand->height, layout.area.height);
  EXPECT_EQ(c.overlapLabel.text, "overlap 20");
  ASSERT_EQ(c.deadCentres.size(), 3u);
  const char* names[] = {"BDC", "TDC", "BDC"};
  const double at[] = {-180, 0, 180};
  for (std::size_t i = 0; i < 3; ++i) {
    const PlotTick& t = c.deadCentres[i];
    EXPECT_EQ(t.text.text, names[i]);
    EXPECT_NEAR(t.position, CrankX(layout, at[i]), 1e-9);
    EXPECT_EQ(t.text.position.x, t.position);
    EXPECT_LT(t.text.position.y, layout.area.top);
    EXPECT_EQ(t.markTo.y, layout.area.Bottom());
  }
  EXPECT_GT(c.deadCentres[1].markFrom.y, c.overlapLabel.position.y);
  EXPECT_EQ(c.deadCentres[0].markFrom.y, layout.area.top);
  // Crank degrees every 90 from -360 to 360 under the area.
  ASSERT_EQ(layout.lineTicks.size(), 9u);
  EXPECT_EQ(layout.lineTicks.front().text.text, "-360");
  EXPECT_EQ(layout.lineTicks[4].text.text, "0");
  EXPECT_NEAR(layout.lineTicks[4].position, CrankX(layout, 0), 1e-9);
}

// The circle at the first checking height, or at zero without one: each arc from its opening to
// its closing, clockwise from TDC at the top; each event's spoke at its angle, its text as the
// card prints it on the side of the circle the angle is on; the overlap between the arcs.
TEST(CardPlot, TimingCircleHasEachEventAtItsAngle) {
  struct Case {
    std::vector<double> heights;
    // IVO, EVC, IVC, EVO: angle clockwise from TDC, text; then the overlap's ends
    double angles[4];
    const char* texts[4];
    bool overlap;
    const char* caption;
  };
  const Case cases[] = {
      {{},
       {-10, 10, -130, 130},
       {"IVO 10 BTDC", "EVC 10 ATDC", "IVC 50 ABDC", "EVO 50 BBDC"},
       true,
       "valve events at 0, overlap 20"},
      {{5},
       {50, -50, 170, -170},
       {"IVO 50 ATDC", "EVC 50 BTDC", "IVC 10 BBDC", "EVO 10 ABDC"},
       false,
       "valve events at 5 tappet, overlap none"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.caption);
    const PlotLayout layout = Layout(Card(k.heights));
    const PlotCard& c = *layout.card;
    EXPECT_EQ(c.circleCaption.text, k.caption);
    ASSERT_EQ(c.events.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
      const PlotEventMark& e = c.events[i];
      SCOPED_TRACE(k.texts[i]);
      EXPECT_EQ(e.label.text, k.texts[i]);
      EXPECT_EQ(e.valve, i % 2 == 0 ? PlotValve::Intake : PlotValve::Exhaust);
      EXPECT_NEAR(AngleOf(c, e.to), k.angles[i], 1e-9);
      EXPECT_NEAR(AngleOf(c, e.from), k.angles[i], 1e-9);
      EXPECT_GT(RadiusOf(c, e.to), c.radius);
      EXPECT_LT(RadiusOf(c, e.from), c.innerRadius);
      // Right of the circle's middle for an angle on the right, left for one on the left.
      const bool right = k.angles[i] > 0;
      EXPECT_EQ(e.label.anchor, right ? PlotAnchor::Start : PlotAnchor::End);
      EXPECT_EQ(e.label.position.x > c.centre.x, right);
      EXPECT_EQ(e.label.position.y < c.centre.y, std::fabs(k.angles[i]) < 90);
    }
    // The intake's arc on the outer circle from IVO through BDC to IVC, the exhaust's inside
    // from EVO through TDC to EVC.
    ASSERT_EQ(c.arcs.size(), 2u);
    const PlotValveLine& in = c.arcs[0];
    const PlotValveLine& ex = c.arcs[1];
    EXPECT_EQ(in.valve, PlotValve::Intake);
    EXPECT_EQ(ex.valve, PlotValve::Exhaust);
    EXPECT_NEAR(AngleOf(c, in.points.front()), k.angles[0], 1e-9);
    EXPECT_NEAR(AngleOf(c, in.points.back()), k.angles[2], 1e-9);
    EXPECT_NEAR(AngleOf(c, ex.points.front()), k.angles[3], 1e-9);
    EXPECT_NEAR(AngleOf(c, ex.points.back()), k.angles[1], 1e-9);
    // At zero the arcs pass the far dead centre; at 5 they are too short to.
    const bool throughBottom = std::any_of(in.points.begin(), in.points.end(), [&](PlotPoint p) {
      return std::fabs(p.x - c.centre.x) < 1e-6 && p.y > c.centre.y;
    });
    EXPECT_EQ(throughBottom, k.overlap);
    const bool throughTop = std::any_of(ex.points.begin(), ex.points.end(), [&](PlotPoint p) {
      return std::fabs(p.x - c.centre.x) < 1e-6 && p.y < c.centre.y;
    });
    EXPECT_EQ(throughTop, k.overlap);
    for (const PlotPoint p : in.points) EXPECT_NEAR(RadiusOf(c, p), c.radius, 1e-9);
    for (const PlotPoint p : ex.points) EXPECT_NEAR(RadiusOf(c, p), c.innerRadius, 1e-9);
    EXPECT_EQ(!c.overlap.empty(), k.overlap);
    if (k.overlap) {
      EXPECT_NEAR(AngleOf(c, c.overlap.front()), -10, 1e-9);
      EXPECT_NEAR(AngleOf(c, c.overlap.back()), 10, 1e-9);
      EXPECT_NEAR(RadiusOf(c, c.overlap.front()), (c.radius + c.innerRadius) / 2, 1e-9);
      EXPECT_NEAR(c.overlapWidth, c.radius - c.innerRadius, 1e-9);
    }
    // TDC marked at the top, BDC at the bottom.
    ASSERT_EQ(c.circleDeadCentres.size(), 2u);
    EXPECT_EQ(c.circleDeadCentres[0].text.text, "TDC");
    EXPECT_LT(c.circleDeadCentres[0].markTo.y, c.centre.y - c.radius);
    EXPECT_EQ(c.circleDeadCentres[1].text.text, "BDC");
    EXPECT_GT(c.circleDeadCentres[1].markTo.y, c.centre.y + c.radius);
  }
}

// Whole turns whose centres straddle the index mark: the intake's at 10 cam degrees (its
// opening flank runs back past 0 to 310), the exhaust's at 260, 110 apart the short way. Each
// curve runs along the axis in one piece, peaking at its centreline.
TEST(CardPlot, TurnsAreDrawnRoundTheirCentresInOnePiece) {
  auto turn = [](int peak) {
    CardLobe lobe;
    lobe.angles = CurveAngles::Even(360, 0, 1);
    lobe.angles.SetTurn(true);
    for (int a = 0; a < 360; ++a) {
      const int fromPeak = std::abs(((a - peak) % 360 + 540) % 360 - 180);
      lobe.values.push_back(fromPeak < 60 ? 10.0 * (60 - fromPeak) / 60 : 0.0);
    }
    lobe.peakIndex = static_cast<std::size_t>(peak);
    return lobe;
  };
  const CardLobe in = turn(10), ex = turn(260);
  CardOptions options;
  options.intakeCentreline = 106;
  const CamCard card = MakeCamCard(in, ex, options);
  ASSERT_DOUBLE_EQ(card.lsa, 110);
  const PlotLayout layout = LayOutCardPlot(card, in, ex, "in", "ex");
  const PlotCard& c = *layout.card;
  const double centrelines[] = {106, -114};
  for (std::size_t k = 0; k < 2; ++k) {
    const std::vector<PlotPoint>& points = c.curves[k].points;
    EXPECT_NEAR(Highest(points).x, CrankX(layout, centrelines[k]), 1e-9);
    EXPECT_TRUE(std::is_sorted(points.begin(), points.end(),
                               [](PlotPoint a, PlotPoint b) { return a.x < b.x; }));
    // 360 degrees of cam are 720 of crank, half a turn either side of the centreline, as far
    // as the axis goes (to a rounding: x87's wider registers may hold either side of the bound).
    const double slack = 1e-9;
    EXPECT_LE(points.front().x,
              std::max(layout.area.left, CrankX(layout, centrelines[k] - 358)) + slack);
    EXPECT_GE(points.back().x,
              std::min(layout.area.Right(), CrankX(layout, centrelines[k] + 358)) - slack);
  }
}

// Every text inside the canvas, at the default size and at sizes below the least; no two of the
// circle's events over one another, those at the top above the circle (the widths as the layout
// reckons them). Lobes 60 cam degrees apart open and close both valves at TDC at 5: their texts
// would fall on one spot.
TEST(CardPlot, EveryTextOnTheCanvasAndNoEventOverAnother) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const CardLobe close = StraightLobe(60, 120, 180, 10);
  CardOptions atFive;
  atFive.checkingHeights = {5};
  const CamCard closeCard = MakeCamCard(Intake, close, atFive);
  ASSERT_DOUBLE_EQ(closeCard.intake.events[1].opens, 0);
  ASSERT_DOUBLE_EQ(closeCard.exhaust.events[1].closes, 0);
  const PlotLayout layouts[] = {Layout(Card({5}, 1.5)), Layout(Card({5}, 1.5), {100, 50}),
                                Layout(Card({5}, 1.5), {nan, nan}),
                                LayOutCardPlot(closeCard, Intake, close, "in", "ex"),
                                LayOutCardPlot(closeCard, Intake, close, "in", "ex", {100, 50})};
  auto boxOf = [](const PlotLabel& l) {
    const double w = layout::TextWidth(l.text, PlotFontSize);
    const double left = l.anchor == PlotAnchor::Start    ? l.position.x
                        : l.anchor == PlotAnchor::Middle ? l.position.x - w / 2
                                                         : l.position.x - w;
    return PlotRect{left, l.position.y - PlotFontSize, w, PlotFontSize};
  };
  for (const PlotLayout& layout : layouts) {
    SCOPED_TRACE(layout.width);
    EXPECT_GE(layout.width, 560);
    EXPECT_GE(layout.height, 300);
    const PlotCard& c = *layout.card;
    std::vector<PlotLabel> labels = {layout.title, layout.liftAxisLabel, layout.lineAxisLabel,
                                     c.overlapLabel, c.circleCaption};
    for (const auto& l : c.legend) labels.push_back(l.label);
    for (const auto& t : c.deadCentres) labels.push_back(t.text);
    for (const auto& t : c.circleDeadCentres) labels.push_back(t.text);
    for (const auto& e : c.events) labels.push_back(e.label);
    for (const auto* ticks : {&layout.liftTicks, &layout.lineTicks})
      for (const PlotTick& t : *ticks) labels.push_back(t.text);
    for (const PlotLabel& l : labels) {
      const PlotRect box = boxOf(l);
      EXPECT_GE(box.left, 0) << l.text;
      EXPECT_LE(box.Right(), layout.width) << l.text;
      EXPECT_GE(box.top, 0) << l.text;
      EXPECT_LE(box.Bottom(), layout.height) << l.text;
    }
    // The circle right of the lift's area; its events' texts clear of it, of one another, and
    // those near the top above the circle and its marks.
    EXPECT_LT(layout.area.Right(), c.centre.x - c.radius);
    for (std::size_t i = 0; i < c.events.size(); ++i) {
      const PlotLabel& l = c.events[i].label;
      const PlotRect box = boxOf(l);
      EXPECT_GT(box.left, layout.area.Right()) << l.text;
      if (std::fabs(AngleOf(c, c.events[i].to)) < 25) {
        EXPECT_LT(box.Bottom(), c.centre.y - c.radius - layout::Gap) << l.text;
      }
      for (std::size_t j = 0; j < i; ++j) {
        const PlotRect other = boxOf(c.events[j].label);
        const bool apart = box.Right() <= other.left || other.Right() <= box.left ||
                           box.Bottom() <= other.top || other.Bottom() <= box.top;
        EXPECT_TRUE(apart) << l.text << " over " << c.events[j].label.text;
      }
    }
  }
}

// The one drawing: each curve and arc in its valve's colour, the curves clipped to the area
// over the overlap's band; the events in their colours; no peak and no S96 band; every text.
TEST(CardPlot, DrawnByTheOneDrawingInTheValvesColours) {
  const PlotLayout layout = Layout(Card({}));
  const PlotCard& c = *layout.card;
  RecordingCanvas canvas;
  DrawPlot(layout, canvas);
  EXPECT_FALSE(canvas.ClipIsOpen());
  const std::vector<Drawn>& d = canvas.drawn;

  const std::vector<std::size_t> intake = canvas.Polylines(PlotIntakeColour);
  const std::vector<std::size_t> exhaust = canvas.Polylines(PlotExhaustColour);
  ASSERT_EQ(intake.size(), 2u);  // the curve, the arc
  ASSERT_EQ(exhaust.size(), 2u);
  for (std::size_t k = 0; k < 2; ++k) {
    const Drawn& curve = d[(k == 0 ? intake : exhaust)[0]];
    EXPECT_EQ(curve.points, c.curves[k].points);
    EXPECT_EQ(curve.stroke->width, PlotCurveWidth);
    ASSERT_TRUE(curve.clip);
    EXPECT_TRUE(testing::Same(*curve.clip, layout.area));
    const Drawn& arc = d[(k == 0 ? intake : exhaust)[1]];
    EXPECT_EQ(arc.points, c.arcs[k].points);
    EXPECT_EQ(arc.stroke->width, PlotArcWidth);
    EXPECT_FALSE(arc.clip);
  }
  std::size_t bands = 0, overlapArcs = 0;
  for (std::size_t i = 0; i < d.size(); ++i) {
    if (d[i].kind == Drawn::Rectangle && d[i].fill == PlotOverlapColour) {
      ++bands;
      EXPECT_TRUE(testing::Same(d[i].rect, *c.overlapBand));
      EXPECT_LT(i, intake[0]);
    }
    if (d[i].kind == Drawn::Polyline && d[i].stroke->colour == PlotOverlapColour) {
      ++overlapArcs;
      EXPECT_EQ(d[i].points, c.overlap);
      EXPECT_EQ(d[i].stroke->width, c.overlapWidth);
      EXPECT_LT(i, intake[1]) << "the overlap is under the arcs";
    }
    EXPECT_FALSE(d[i].kind == Drawn::Rectangle && d[i].fill == PlotBandColour);
    EXPECT_FALSE(d[i].kind == Drawn::Circle && d[i].fill == PlotPeakColour);
  }
  EXPECT_EQ(bands, 1u);
  EXPECT_EQ(overlapArcs, 1u);

  // Every text once where it was placed: the events and legend in their valve's colour.
  for (const PlotEventMark& e : c.events) {
    const auto at = canvas.LabelAt(e.label);
    ASSERT_TRUE(at) << e.label.text;
    EXPECT_EQ(d[*at].style.colour,
              e.valve == PlotValve::Intake ? PlotIntakeColour : PlotExhaustColour);
  }
  for (const PlotValveLabel& l : c.legend) {
    const auto at = canvas.LabelAt(l.label);
    ASSERT_TRUE(at) << l.label.text;
    EXPECT_EQ(d[*at].style.colour,
              l.valve == PlotValve::Intake ? PlotIntakeColour : PlotExhaustColour);
  }
  std::vector<const PlotLabel*> labels = {&layout.title, &layout.lineAxisLabel,
                                          &layout.liftAxisLabel, &c.overlapLabel, &c.circleCaption};
  for (const auto& t : c.deadCentres) labels.push_back(&t.text);
  for (const auto& t : c.circleDeadCentres) labels.push_back(&t.text);
  for (const PlotLabel* l : labels) EXPECT_TRUE(canvas.LabelAt(*l)) << l->text;
  std::size_t texts = 0;
  for (const Drawn& one : d) texts += one.kind == Drawn::Text;
  EXPECT_EQ(texts, labels.size() + c.events.size() + c.legend.size() + layout.liftTicks.size() +
                       layout.lineTicks.size());
}

// The SVG of a card is well-formed, names that are markup included.
TEST(CardPlot, SvgIsWellFormed) {
  const CamCard card = Card({5}, 1.5);
  const std::string svg =
      PlotSvgDocument(LayOutCardPlot(card, Intake, Exhaust, "in <&> \"1\".txt", "ex'.txt"));
  EXPECT_TRUE(testing::XmllintAccepts(svg));
  EXPECT_EQ(testing::Count(svg, "<polyline"), 4u);  // two curves, two arcs; no overlap at 5
  EXPECT_NE(svg.find("IVO 50 ATDC"), std::string::npos);
}

}  // namespace
}  // namespace liftconv
