// A camshaft's drawing: every lobe where it was measured round the turn, its name above its
// peak, the expected centres dashed, a warned lobe drawn over the others in its own colour, and
// the one drawing showing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "card/Camshaft.h"
#include "plot/CamshaftPlot.h"
#include "plot/PlotDrawing.h"
#include "plot/PlotStyle.h"
#include "plot/PlotSvg.h"
#include "tests/plot/RecordingCanvas.h"
#include "tests/support/CardLobes.h"
#include "tests/support/XmlCheck.h"

namespace liftconv {
namespace {

using testing::Drawn;
using testing::RecordingCanvas;

// A turn as the rig gives it: its values rotated left by `shift` places, so that they start at
// that angle.
CardLobe Turned(CardLobe lobe, std::size_t shift) {
  std::rotate(lobe.values.begin(), lobe.values.begin() + static_cast<std::ptrdiff_t>(shift),
              lobe.values.end());
  lobe.peakIndex = (lobe.peakIndex + lobe.values.size() - shift) % lobe.values.size();
  lobe.firstAngle = static_cast<double>(shift);
  return lobe;
}

// Three lobes a degree a line round the turn: 1i at 100, 1e at 350 (its values from 171 on, as
// a turn with its peak on value 180 comes), 2i at 195, expected at 190 (phases 0, -110, 90
// given): 5 off, beyond a tolerance of 1.
const std::vector<CardLobe> Lobes = {testing::HarmonicTurnLobe(100, 140, 8, 1),
                                     Turned(testing::HarmonicTurnLobe(350, 140, 8, 1), 171),
                                     testing::HarmonicTurnLobe(195, 140, 8, 1)};

Camshaft Shaft() {
  CamshaftOptions options;
  options.card.checkingHeights = {1};
  options.names = ParseLobeNames("1i,1e,2i");
  options.phases = {0, -110, 90};
  options.phaseTolerance = 1;
  return MakeCamshaft(Lobes, options);
}

double DegreeX(const PlotLayout& layout, double degrees) {
  return layout.area.left + degrees / 360 * layout.area.width;
}

PlotPoint Highest(const std::vector<std::vector<PlotPoint>>& runs) {
  PlotPoint top{0, 1e300};
  for (const auto& run : runs)
    for (const PlotPoint p : run)
      if (p.y < top.y) top = p;
  return top;
}

TEST(CamshaftPlot, LobesWhereMeasuredWithTheirExpectedCentres) {
  const PlotLayout layout = LayOutCamshaftPlot(Shaft(), Lobes, "shaft.csv");
  ASSERT_TRUE(layout.shaft);
  const PlotShaft& s = *layout.shaft;
  EXPECT_EQ(layout.title.text, "camshaft: shaft.csv");
  // The warned lobe last, in the warning's colour; the others in their valve's.
  ASSERT_EQ(s.lobes.size(), 3u);
  const char* names[] = {"1i", "1e", "2i"};
  const double centres[] = {100, 350, 195};
  const PlotShaftColour colours[] = {PlotShaftColour::Intake, PlotShaftColour::Exhaust,
                                     PlotShaftColour::Outside};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[i]);
    const PlotShaftLobe& lobe = s.lobes[i];
    EXPECT_EQ(lobe.colour, colours[i]);
    EXPECT_EQ(lobe.label.text, names[i]);
    const PlotPoint top = Highest(lobe.runs);
    EXPECT_NEAR(top.x, DegreeX(layout, centres[i]), 1e-9);
    EXPECT_EQ(lobe.label.position.x, top.x);
    EXPECT_LT(lobe.label.position.y, top.y);
    // Every point within the area, in order of its angle along each run.
    for (const auto& run : lobe.runs) {
      EXPECT_TRUE(std::is_sorted(run.begin(), run.end(),
                                 [](PlotPoint a, PlotPoint b) { return a.x < b.x; }));
      for (const PlotPoint p : run) {
        EXPECT_GE(p.x, layout.area.left);
        EXPECT_LE(p.x, layout.area.Right());
      }
    }
  }
  // 1e's values run across the turn's end: drawn in two pieces, 171 to 359 and 0 to 170.
  ASSERT_EQ(s.lobes[0].runs.size(), 1u);
  ASSERT_EQ(s.lobes[1].runs.size(), 2u);
  EXPECT_NEAR(s.lobes[1].runs[0].front().x, DegreeX(layout, 171), 1e-9);
  EXPECT_NEAR(s.lobes[1].runs[0].back().x, DegreeX(layout, 359), 1e-9);
  EXPECT_NEAR(s.lobes[1].runs[1].front().x, DegreeX(layout, 0), 1e-9);
  EXPECT_NEAR(s.lobes[1].runs[1].back().x, DegreeX(layout, 170), 1e-9);
  // Expected centres at lobe one's centre and each phase: 100, 350, 190; the warned one's in
  // its colour.
  ASSERT_EQ(s.expected.size(), 3u);
  EXPECT_NEAR(s.expected[0].x, DegreeX(layout, 100), 1e-9);
  EXPECT_NEAR(s.expected[1].x, DegreeX(layout, 350), 1e-9);
  EXPECT_NEAR(s.expected[2].x, DegreeX(layout, 190), 1e-9);
  EXPECT_EQ(s.expected[1].colour, PlotShaftColour::Expected);
  EXPECT_EQ(s.expected[2].colour, PlotShaftColour::Outside);
  // Cam degrees every 30 from 0 to 360; the checking height across.
  ASSERT_EQ(layout.lineTicks.size(), 13u);
  EXPECT_EQ(layout.lineTicks[3].text.text, "90");
  EXPECT_NEAR(layout.lineTicks[3].position, DegreeX(layout, 90), 1e-9);
  ASSERT_EQ(layout.heights.size(), 1u);
  ASSERT_TRUE(layout.zeroY);
  EXPECT_NEAR(*layout.zeroY - layout.heights[0].y, (*layout.zeroY - Highest(s.lobes[0].runs).y) / 8,
              1e-9);
  std::vector<std::string> legend;
  for (const auto& [colour, label] : s.legend) legend.push_back(label.text);
  EXPECT_EQ(legend, (std::vector<std::string>{"intake", "exhaust", "dashed: expected centre",
                                              "beyond tolerance"}));
}

TEST(CamshaftPlot, DrawnByTheOneDrawingTheWarnedLobeOverTheRest) {
  const PlotLayout layout = LayOutCamshaftPlot(Shaft(), Lobes, "shaft.csv");
  const PlotShaft& s = *layout.shaft;
  RecordingCanvas canvas;
  DrawPlot(layout, canvas);
  EXPECT_FALSE(canvas.ClipIsOpen());
  const std::vector<Drawn>& d = canvas.drawn;
  const std::vector<std::size_t> intake = canvas.Polylines(PlotIntakeColour);
  const std::vector<std::size_t> outside = canvas.Polylines(PlotLobeOutsideColour);
  ASSERT_EQ(intake.size(), s.lobes[0].runs.size());
  ASSERT_EQ(outside.size(), s.lobes[2].runs.size());
  EXPECT_EQ(canvas.Polylines(PlotExhaustColour).size(), 2u);
  for (std::size_t k = 0; k < outside.size(); ++k) {
    const Drawn& run = d[outside[k]];
    EXPECT_EQ(run.points, s.lobes[2].runs[k]);
    EXPECT_EQ(run.stroke->width, PlotOutsideWidth);
    ASSERT_TRUE(run.clip);
    EXPECT_TRUE(testing::Same(*run.clip, layout.area));
    EXPECT_GT(outside[k], intake.back()) << "drawn over the others";
  }
  EXPECT_EQ(d[intake[0]].stroke->width, PlotCurveWidth);
  // The expected centres dashed behind the lobes, across the area.
  std::size_t marks = 0;
  for (std::size_t i = 0; i < d.size(); ++i) {
    const Drawn& one = d[i];
    EXPECT_FALSE(one.kind == Drawn::Rectangle && one.fill == PlotBandColour) << "no S96 band";
    EXPECT_FALSE(one.kind == Drawn::Circle && one.fill == PlotPeakColour) << "no one peak";
    if (one.kind != Drawn::Line || one.stroke->dashOn == 0 || one.points[0].x != one.points[1].x)
      continue;
    ++marks;
    EXPECT_LT(i, intake.front());
    EXPECT_EQ(one.points[0].y, layout.area.top);
    EXPECT_EQ(one.points[1].y, layout.area.Bottom());
  }
  EXPECT_EQ(marks, s.expected.size());
  for (const PlotShaftLobe& lobe : s.lobes) {
    const auto at = canvas.LabelAt(lobe.label);
    ASSERT_TRUE(at) << lobe.label.text;
    EXPECT_EQ(d[*at].style.colour, lobe.colour == PlotShaftColour::Outside  ? PlotLobeOutsideColour
                                   : lobe.colour == PlotShaftColour::Intake ? PlotIntakeColour
                                                                            : PlotExhaustColour);
  }
}

TEST(CamshaftPlot, SvgIsWellFormed) {
  const std::string svg = PlotSvgDocument(LayOutCamshaftPlot(Shaft(), Lobes, "rig <&> \"1\".csv"));
  EXPECT_TRUE(testing::XmllintAccepts(svg));
  EXPECT_EQ(testing::Count(svg, "stroke-linejoin=\"round\""),
            4u);  // 1e in two pieces round the turn
}

}  // namespace
}  // namespace liftconv
