// The plot's opt-in extras: the motion and deviation panels on the lift's line axis, the master
// moved by the comparison's shift under the curve, the measured points on the resampled curve;
// and without them, the plot of before, to the byte.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "plot/PlotGeometry.h"
#include "plot/PlotStyle.h"
#include "plot/PlotSvg.h"
#include "tests/plot/PlotFixtures.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XmlCheck.h"

namespace liftconv {
namespace {

bool Inside(const PlotRect& r, PlotPoint p) {
  const double slack = 1e-9;
  return std::isfinite(p.x) && std::isfinite(p.y) && p.x >= r.left - slack &&
         p.x <= r.Right() + slack && p.y >= r.top - slack && p.y <= r.Bottom() + slack;
}

// Where the lift curve has line `line` (from 1), drawn point for point: x and y. Positions worked
// out apart are compared to a billionth, as x87 may keep excess precision in one and not the other.
PlotPoint LiftPoint(const PlotLayout& layout, std::size_t line) {
  const std::vector<PlotPoint>& opening = layout.curves[0].points;
  return line <= opening.size() ? opening[line - 1]
                                : layout.curves[1].points[line - opening.size()];
}

// A panel's value at y, read back through its outermost value ticks.
double ValueAt(const PlotPanel& panel, double y) {
  const PlotTick& low = panel.valueTicks.front();
  const PlotTick& high = panel.valueTicks.back();
  const double v0 = std::stod(low.text.text), v1 = std::stod(high.text.text);
  return v0 + (y - low.position) * (v1 - v0) / (high.position - low.position);
}

TEST(PlotExtras, WithoutThemTheSvgKeepsTheBytesOfBefore) {
  EXPECT_EQ(testing::NoExtrasSvg(), testing::ReadBytes(LIFTCONV_PLOT_NO_EXTRAS));
  // Extras that do not fit the profile (curves of another length, no line compared with the
  // master, no measured lines in view) add nothing either.
  PlotOptions options = testing::AllExtrasOptions();
  options.velocity.pop_back();
  options.acceleration.push_back(0);
  options.master->shift = 1e6;
  options.measured->linesPerRead = std::numeric_limits<double>::quiet_NaN();
  const PlotLayout layout = LayOutPlot(testing::FixedLobe(), 250, options);
  EXPECT_TRUE(layout.panels.empty());
  EXPECT_TRUE(layout.master.empty());
  EXPECT_TRUE(layout.measured.empty());
  EXPECT_EQ(layout.height, options.height);
}

TEST(PlotExtras, PanelsBelowTheLiftOnItsLineAxisWithTheirOwnValues) {
  const PlotOptions options = testing::AllExtrasOptions();
  const LiftProfile lobe = testing::FixedLobe();
  const PlotLayout layout = LayOutPlot(lobe, 250, options);
  ASSERT_EQ(layout.panels.size(), 3u);
  EXPECT_EQ(layout.height, options.height + 3 * PlotPanelBlock);
  const std::vector<double>* values[] = {&options.velocity, &options.acceleration,
                                         &options.master->deviation};
  const PlotPanelKind kinds[] = {PlotPanelKind::Velocity, PlotPanelKind::Acceleration,
                                 PlotPanelKind::Deviation};
  const char* captions[] = {"velocity", "acceleration", "deviation from master"};
  double above = layout.area.Bottom();
  for (std::size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(captions[k]);
    const PlotPanel& panel = layout.panels[k];
    EXPECT_EQ(panel.kind, kinds[k]);
    EXPECT_EQ(panel.caption.text, captions[k]);
    EXPECT_LT(panel.caption.position.y, panel.area.top);
    EXPECT_GT(panel.caption.position.y, above);
    EXPECT_EQ(panel.area.left, layout.area.left);
    EXPECT_EQ(panel.area.width, layout.area.width);
    EXPECT_GE(panel.area.top, above);  // stacked, none over another
    above = panel.area.Bottom();
    ASSERT_TRUE(panel.zeroY);
    EXPECT_NEAR(ValueAt(panel, *panel.zeroY), 0, 1e-12);
    // Every line of the curve, on the lift's x for that line and at its value; the deviation
    // from line 13 on, the first that the master (12 lines shorter, shifted by 12) reaches.
    const std::size_t first = k == 2 ? 12 : 0;
    ASSERT_EQ(panel.points.size(), lobe.size() - first);
    for (std::size_t i = 0; i < panel.points.size(); ++i) {
      const PlotPoint p = panel.points[i];
      ASSERT_TRUE(Inside(panel.area, p)) << i;
      EXPECT_NEAR(p.x, LiftPoint(layout, first + i + 1).x, 1e-9) << i;
      EXPECT_NEAR(ValueAt(panel, p.y), (*values[k])[first + i], 1e-12) << i;
    }
  }
  EXPECT_LE(above, layout.height);
  // The line axis's ticks and caption under the last panel.
  for (const PlotTick& t : layout.lineTicks) EXPECT_EQ(t.markFrom.y, above);
  EXPECT_GT(layout.lineAxisLabel.position.y, above);
  // The tolerance either side of zero, in the deviation panel only.
  const PlotPanel& deviation = layout.panels[2];
  ASSERT_EQ(deviation.toleranceYs.size(), 2u);
  EXPECT_NEAR(ValueAt(deviation, deviation.toleranceYs[0]), 0.003, 1e-12);
  EXPECT_NEAR(ValueAt(deviation, deviation.toleranceYs[1]), -0.003, 1e-12);
  EXPECT_TRUE(layout.panels[0].toleranceYs.empty());
}

TEST(PlotExtras, MasterLiesWhereItWasComparedAndMeasuredPointsOnTheirLines) {
  const PlotOptions options = testing::AllExtrasOptions();
  ASSERT_EQ(options.master->shift, 12);
  const PlotLayout layout = LayOutPlot(testing::FixedLobe(), 250, options);
  const LiftProfile& master = options.master->values;
  // Master line j + 1 on the lobe's line j + 13: on the lobe's curve where they agree, above it
  // (smaller y) by 0.02 where the master was raised.
  ASSERT_EQ(layout.master.size(), master.size());
  const double unitsPerLift = LiftPoint(layout, 1).y - LiftPoint(layout, 251).y;  // per 0.625
  for (std::size_t j = 0; j < master.size(); ++j) {
    const PlotPoint lobe = LiftPoint(layout, j + 13);
    ASSERT_TRUE(Inside(layout.area, layout.master[j]));
    EXPECT_NEAR(layout.master[j].x, lobe.x, 1e-9) << j;
    const double raised = j >= 320 && j < 360 ? 0.02 / 0.625 * unitsPerLift : 0;
    EXPECT_NEAR(layout.master[j].y, lobe.y - raised, 1e-9) << j;
  }
  // Read line k + 1 on line 3k + 1; every other one 0.01 above the curve.
  ASSERT_EQ(layout.measured.size(), 167u);
  for (std::size_t k = 0; k < layout.measured.size(); ++k) {
    const PlotPoint lobe = LiftPoint(layout, 3 * k + 1);
    EXPECT_NEAR(layout.measured[k].x, lobe.x, 1e-9) << k;
    const double raised = k % 2 == 1 ? 0.01 / 0.625 * unitsPerLift : 0;
    EXPECT_NEAR(layout.measured[k].y, lobe.y - raised, 1e-9) << k;
  }
  // Dots a third of their spacing wide, within bounds: dense ones no wider than the curve.
  const double spacing = (layout.measured.back().x - layout.measured.front().x) / 166;
  EXPECT_NEAR(layout.measuredRadius, spacing / 3, 1e-12);
  PlotOptions dense = options;
  dense.measured->linesPerRead = 0.1;
  EXPECT_EQ(LayOutPlot(testing::FixedLobe(), 250, dense).measuredRadius, PlotMeasuredLeastRadius);
  EXPECT_LE(2 * PlotMeasuredLeastRadius, PlotCurveWidth);
  // A master higher than the lobe widens the lift axis to hold it.
  PlotOptions higher = options;
  for (double& v : higher.master->values) v *= 3;
  const PlotLayout widened = LayOutPlot(testing::FixedLobe(), 250, higher);
  EXPECT_GE(std::stod(widened.liftTicks.back().text.text), 3 * 0.625);
  for (const PlotPoint& p : widened.master) EXPECT_TRUE(Inside(widened.area, p));
}

TEST(PlotExtras, APanelsAxisHoldsEveryValueTheLastToo) {
  PlotOptions options;
  options.velocity = {0, 0, 0, 0, 10};
  options.acceleration = {-10, 0, 0, 0, 0};
  const PlotLayout layout = LayOutPlot({0, 1, 3, 2, 0}, 2, options);
  ASSERT_EQ(layout.panels.size(), 2u);
  EXPECT_NEAR(ValueAt(layout.panels[0], layout.panels[0].points.back().y), 10, 1e-12);
  EXPECT_NEAR(ValueAt(layout.panels[1], layout.panels[1].points.front().y), -10, 1e-12);
}

TEST(PlotExtras, AnyValuesStayInTheirPanelAndTheCanvasWithinItsMaximum) {
  // A million values of a panel are reduced per column and keep their extremes; values beyond
  // the doubles sit on the panel's edges, and a canvas asked for beyond the maximum keeps the
  // panels inside it.
  const std::size_t n = 1'000'000;
  LiftProfile lift(n, 1);
  lift[n / 2] = 2;
  std::vector<double> wild(n);
  for (std::size_t i = 0; i < n; ++i) wild[i] = std::sin(static_cast<double>(i)) * 1e300;
  wild[10] = std::numeric_limits<double>::infinity();
  wild[20] = -std::numeric_limits<double>::infinity();
  wild[30] = std::numeric_limits<double>::quiet_NaN();
  wild[40] = std::numeric_limits<double>::max();
  wild[n - 1] = -std::numeric_limits<double>::max();
  PlotOptions options;
  options.height = 1e9;
  options.velocity = wild;
  options.acceleration = std::vector<double>(n, 0);
  const PlotLayout layout = LayOutPlot(lift, static_cast<std::ptrdiff_t>(n / 2), options);
  ASSERT_EQ(layout.panels.size(), 2u);
  EXPECT_EQ(layout.height, PlotMaximumHeight);
  for (const PlotPanel& panel : layout.panels) {
    EXPECT_LE(panel.area.Bottom(), layout.height);
    EXPECT_LE(panel.points.size(), 2 * static_cast<std::size_t>(std::ceil(panel.area.width)) + 4);
    for (const PlotPoint& p : panel.points) ASSERT_TRUE(Inside(panel.area, p));
    for (const PlotTick& t : panel.valueTicks) EXPECT_TRUE(std::isfinite(t.position));
  }
  // The wild curve reaches both edges (the largest doubles and the infinities), the flat one
  // lies on its zero line.
  double top = layout.height, bottom = 0;
  for (const PlotPoint& p : layout.panels[0].points) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  EXPECT_EQ(top, layout.panels[0].area.top);
  EXPECT_EQ(bottom, layout.panels[0].area.Bottom());
  for (const PlotPoint& p : layout.panels[1].points)
    EXPECT_NEAR(p.y, *layout.panels[1].zeroY, 1e-9);
}

TEST(PlotExtras, SvgWithEveryExtraIsWellFormedAndDrawsMasterAndPointsUnderTheCurve) {
  const PlotLayout layout = LayOutPlot(testing::FixedLobe(), 250, testing::AllExtrasOptions());
  const std::string svg = PlotSvgDocument(layout);
  EXPECT_TRUE(testing::XmllintAccepts(svg));
  using testing::Count;
  EXPECT_EQ(Count(svg, "<polyline "), 2u + 1u + 3u);  // the lift, the master, the panels
  EXPECT_EQ(Count(svg, "<circle "), layout.measured.size() + 1);  // and the peak
  EXPECT_EQ(Count(svg, "stroke-dasharray"), 1u + 2u);  // a checking height, the tolerance
  EXPECT_EQ(Count(svg, "<clipPath "), 4u);
  for (const char* caption : {">velocity<", ">acceleration<", ">deviation from master<"})
    EXPECT_EQ(Count(svg, caption), 1u) << caption;
  const auto master = svg.find("stroke=\"#a0a0a0\"");
  const auto opening = svg.find("stroke=\"#1f5faf\"");
  const auto dots = svg.find("<circle ");
  EXPECT_LT(master, dots);
  EXPECT_LT(dots, opening);
}

// The batch's overlay: the fixed lobe as the master, one lobe 12 lines later (aligned, it lies on
// the master; one deviation not a number), one 0.1 higher and beyond the tolerance of 0.05.
TEST(PlotExtras, BatchOverlayPutsEachLobeWhereItWasAlignedAndTheOutsideOnesLast) {
  const LiftProfile master = testing::FixedLobe();
  const std::size_t n = master.size();
  PlotLobe later{LiftProfile(n, 0), 12, std::vector<double>(n, 0), false};
  for (std::size_t i = 12; i < n; ++i) later.values[i] = master[i - 12];
  later.deviation[200] = std::numeric_limits<double>::quiet_NaN();  // drawn on the zero line
  PlotLobe higher{master, 0, std::vector<double>(n, 0.1), true};
  for (double& v : higher.values) v += 0.1;
  PlotOptions options;
  options.lobes = PlotLobes{{higher, later}, 0.05};
  const PlotLayout layout = LayOutPlot(master, 250, options);

  ASSERT_EQ(layout.lobes.size(), 2u);
  EXPECT_FALSE(layout.lobes[0].outside);
  EXPECT_TRUE(layout.lobes[1].outside);
  // Lobe line i + 1 on the master's line i - 11; its first 12 lines lie before the master's.
  const std::vector<PlotPoint>& aligned = layout.lobes[0].points;
  ASSERT_EQ(aligned.size(), n - 12);
  for (std::size_t k = 0; k < aligned.size(); ++k) {
    EXPECT_NEAR(aligned[k].x, LiftPoint(layout, k + 1).x, 1e-9) << k;
    EXPECT_NEAR(aligned[k].y, LiftPoint(layout, k + 1).y, 1e-9) << k;
  }
  // The higher lobe widens the lift axis and stays in the area.
  EXPECT_GE(std::stod(layout.liftTicks.back().text.text), master[250] + 0.1);
  for (const PlotPoint& p : layout.lobes[1].points) EXPECT_TRUE(Inside(layout.area, p));

  // One panel of every lobe's deviation, with the tolerance, and no curve of its own.
  ASSERT_EQ(layout.panels.size(), 1u);
  const PlotPanel& panel = layout.panels[0];
  EXPECT_EQ(panel.kind, PlotPanelKind::LobeDeviations);
  EXPECT_TRUE(panel.points.empty());
  ASSERT_EQ(panel.overlays.size(), 2u);
  EXPECT_EQ(panel.overlays[0].points.size(), n - 12);
  EXPECT_TRUE(panel.overlays[1].outside);
  for (const PlotPoint& p : panel.overlays[1].points) EXPECT_NEAR(ValueAt(panel, p.y), 0.1, 1e-12);
  for (const PlotPoint& p : panel.overlays[0].points) EXPECT_NEAR(ValueAt(panel, p.y), 0, 1e-12);
  ASSERT_EQ(panel.toleranceYs.size(), 2u);
  EXPECT_NEAR(ValueAt(panel, panel.toleranceYs[0]), 0.05, 1e-12);

  // Drawn under the master's curves, the outside one over the others.
  const std::string svg = PlotSvgDocument(layout);
  EXPECT_TRUE(testing::XmllintAccepts(svg));
  using testing::Count;
  EXPECT_EQ(Count(svg, ">deviation of each lobe from the master<"), 1u);
  EXPECT_EQ(Count(svg, "stroke=\"#7f9bbf\""), 2u);
  EXPECT_EQ(Count(svg, "stroke=\"#e66100\""), 2u);
  EXPECT_LT(svg.find("stroke=\"#7f9bbf\""), svg.find("stroke=\"#e66100\""));
  EXPECT_LT(svg.find("stroke=\"#e66100\""), svg.find("stroke=\"#1f5faf\""));
}

}  // namespace
}  // namespace liftconv
