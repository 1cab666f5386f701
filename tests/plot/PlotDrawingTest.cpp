// The one drawing: what a plot must show on any canvas (each element in its colour where the
// layout puts it, the curves clipped to their areas, the band and the master under the curves,
// the peak over them, every label), and that the SVG canvas writes what was drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "plot/PlotDrawing.h"
#include "plot/PlotStyle.h"
#include "plot/PlotSvg.h"
#include "tests/plot/PlotFixtures.h"
#include "tests/plot/RecordingCanvas.h"
#include "tests/support/XmlCheck.h"

namespace liftconv {
namespace {

using testing::Drawn;
using testing::RecordingCanvas;
using testing::Same;

PlotLayout SampleLayout() {
  PlotOptions options;
  options.title = "cam <1>.txt";
  options.checkingHeights = {1, 2.5};
  options.degreesPerLine = 0.5;
  return LayOutPlot({0, 1, 3, 2, 0}, 2, options);
}

// Each side of the curve: one polyline in its colour, on the layout's points, clipped to the
// lift's area; the background first, and the band and grid behind both sides.
TEST(DrawPlot, EachSideInItsColourClippedToTheAreaOverTheBandAndGrid) {
  const PlotLayout layout = SampleLayout();
  RecordingCanvas canvas;
  DrawPlot(layout, canvas);
  EXPECT_FALSE(canvas.ClipIsOpen());
  const std::vector<Drawn>& d = canvas.drawn;
  ASSERT_FALSE(d.empty());
  EXPECT_EQ(d[0].kind, Drawn::Rectangle);
  EXPECT_EQ(d[0].fill, PlotBackgroundColour);
  EXPECT_TRUE(Same(d[0].rect, {0, 0, layout.width, layout.height}));

  const std::uint32_t colours[] = {PlotOpeningColour, PlotClosingColour};
  std::size_t firstCurve = d.size();
  for (std::size_t side = 0; side < 2; ++side) {
    SCOPED_TRACE(side);
    const std::vector<std::size_t> found = canvas.Polylines(colours[side]);
    ASSERT_EQ(found.size(), 1u);
    const Drawn& curve = d[found[0]];
    EXPECT_EQ(curve.points, layout.curves[side].points);
    EXPECT_EQ(curve.stroke->width, PlotCurveWidth);
    ASSERT_TRUE(curve.clip);
    EXPECT_TRUE(Same(*curve.clip, layout.area));
    firstCurve = std::min(firstCurve, found[0]);
  }
  std::size_t band = 0, grid = 0;
  for (std::size_t i = 0; i < d.size(); ++i) {
    if (d[i].kind == Drawn::Rectangle && d[i].fill == PlotBandColour) {
      ++band;
      EXPECT_TRUE(Same(d[i].rect, layout.s96Band));
      EXPECT_LT(i, firstCurve) << "the band is under the curves";
    }
    if (d[i].kind == Drawn::Line && d[i].stroke->colour == PlotGridColour) {
      ++grid;
      EXPECT_LT(i, firstCurve) << "the grid is under the curves";
    }
  }
  EXPECT_EQ(band, 1u);
  EXPECT_EQ(grid, layout.liftTicks.size() + layout.lineTicks.size());
}

// The peak's dot over the curves at the peak; every label of the layout drawn once where it was
// placed; the checking heights dashed across the area; the title bold and larger; no empty text.
TEST(DrawPlot, PeakMarkedOverTheCurvesEveryLabelInPlaceAndTheHeightsDashed) {
  const PlotLayout layout = SampleLayout();
  RecordingCanvas canvas;
  DrawPlot(layout, canvas);
  const std::vector<Drawn>& d = canvas.drawn;
  std::size_t peaks = 0;
  const std::size_t closing = canvas.Polylines(PlotClosingColour).at(0);
  const std::size_t opening = canvas.Polylines(PlotOpeningColour).at(0);
  for (std::size_t i = 0; i < d.size(); ++i) {
    if (d[i].kind != Drawn::Circle || d[i].points[0] != layout.peak) continue;
    ++peaks;
    EXPECT_EQ(d[i].fill, PlotPeakColour);
    EXPECT_EQ(d[i].radius, PlotPeakRadius);
    EXPECT_GT(i, std::max(opening, closing)) << "the peak is over the curves";
  }
  EXPECT_EQ(peaks, 1u);

  std::vector<const PlotLabel*> labels = {&layout.title,         &layout.lineAxisLabel,
                                          &layout.liftAxisLabel, &layout.s96Label,
                                          &layout.peakLabel,     &*layout.degreeAxisLabel};
  for (const auto* ticks : {&layout.liftTicks, &layout.lineTicks, &layout.degreeTicks}) {
    for (const PlotTick& t : *ticks) labels.push_back(&t.text);
  }
  for (const PlotHeightLine& h : layout.heights) labels.push_back(&h.label);
  std::size_t texts = 0;
  for (const Drawn& one : d) texts += one.kind == Drawn::Text;
  EXPECT_EQ(texts, labels.size());
  for (const PlotLabel* label : labels) {
    EXPECT_FALSE(label->text.empty());
    EXPECT_TRUE(canvas.LabelAt(*label)) << label->text;
  }
  const Drawn& title = d[*canvas.LabelAt(layout.title)];
  EXPECT_TRUE(title.style.bold);
  EXPECT_EQ(title.style.size, PlotTitleFontSize);
  EXPECT_EQ(d[*canvas.LabelAt(layout.peakLabel)].style.colour, PlotPeakColour);

  for (const PlotHeightLine& h : layout.heights) {
    std::size_t dashed = 0;
    for (const Drawn& one : d) {
      dashed += one.kind == Drawn::Line && one.stroke->colour == PlotHeightColour &&
                one.stroke->Dashed() && one.points[0] == PlotPoint{layout.area.left, h.y} &&
                one.points[1] == PlotPoint{layout.area.Right(), h.y};
    }
    EXPECT_EQ(dashed, 1u) << h.height;
  }

  // A label with no text is not drawn.
  PlotLayout untitled = layout;
  untitled.title.text.clear();
  RecordingCanvas second;
  DrawPlot(untitled, second);
  for (const Drawn& one : second.drawn) EXPECT_FALSE(one.kind == Drawn::Text && one.text.empty());
  EXPECT_EQ(second.drawn.size(), d.size() - 1);
}

// The extras: the master wide and grey and the measured dots under the curves, in the lift's
// clip; each panel's curve in its own colour clipped to its own area, framed, with its caption
// and its tolerance's dashes.
TEST(DrawPlot, ExtrasUnderTheCurvesAndEachPanelClippedToItsOwnArea) {
  const PlotLayout layout = LayOutPlot(testing::FixedLobe(), 250, testing::AllExtrasOptions());
  ASSERT_EQ(layout.panels.size(), 3u);
  ASSERT_FALSE(layout.master.empty());
  ASSERT_FALSE(layout.measured.empty());
  RecordingCanvas canvas;
  DrawPlot(layout, canvas);
  EXPECT_FALSE(canvas.ClipIsOpen());
  const std::vector<Drawn>& d = canvas.drawn;
  const std::size_t opening = canvas.Polylines(PlotOpeningColour).at(0);

  const std::vector<std::size_t> master = canvas.Polylines(PlotMasterColour);
  ASSERT_EQ(master.size(), 1u);
  EXPECT_EQ(d[master[0]].points, layout.master);
  EXPECT_EQ(d[master[0]].stroke->width, PlotMasterWidth);
  EXPECT_LT(master[0], opening) << "the master is under the curves";
  ASSERT_TRUE(d[master[0]].clip);
  EXPECT_TRUE(Same(*d[master[0]].clip, layout.area));

  std::vector<PlotPoint> dots;
  for (std::size_t i = 0; i < d.size(); ++i) {
    if (d[i].kind != Drawn::Circle || d[i].fill != PlotMeasuredColour) continue;
    dots.push_back(d[i].points[0]);
    EXPECT_EQ(d[i].radius, layout.measuredRadius);
    EXPECT_LT(i, opening) << "the measured points are under the curves";
    EXPECT_TRUE(d[i].clip && Same(*d[i].clip, layout.area));
  }
  EXPECT_EQ(dots, layout.measured);

  const std::uint32_t colours[] = {PlotVelocityColour, PlotAccelerationColour, PlotDeviationColour};
  for (std::size_t k = 0; k < layout.panels.size(); ++k) {
    const PlotPanel& panel = layout.panels[k];
    SCOPED_TRACE(panel.caption.text);
    std::size_t curves = 0, frames = 0;
    for (const Drawn& one : d) {
      if (one.kind == Drawn::Polyline && one.points == panel.points) {
        ++curves;
        EXPECT_EQ(one.stroke->colour, colours[k]);
        ASSERT_TRUE(one.clip);
        EXPECT_TRUE(Same(*one.clip, panel.area));
      }
      frames += one.kind == Drawn::Rectangle && !one.fill && Same(one.rect, panel.area) &&
                one.stroke->colour == PlotAxisColour;
    }
    EXPECT_EQ(curves, 1u);
    EXPECT_EQ(frames, 1u);
    EXPECT_TRUE(canvas.LabelAt(panel.caption));
    for (const PlotTick& t : panel.valueTicks) EXPECT_TRUE(canvas.LabelAt(t.text));
  }
  const PlotPanel& deviation = layout.panels[2];
  ASSERT_EQ(deviation.toleranceYs.size(), 2u);
  for (const double y : deviation.toleranceYs) {
    std::size_t dashed = 0;
    for (const Drawn& one : d) {
      dashed += one.kind == Drawn::Line && one.stroke->colour == PlotToleranceColour &&
                one.stroke->Dashed() && one.points[0].y == y && one.points[1].y == y;
    }
    EXPECT_EQ(dashed, 1u) << y;
  }
}

// The batch's overlay: each lobe in the colour of its side of the tolerance, under the master's
// curves; each lobe's deviation in the panel's clip.
TEST(DrawPlot, LobesInTheColourOfTheirSideOfTheToleranceUnderTheCurves) {
  const LiftProfile master = testing::FixedLobe();
  PlotOptions options;
  options.width = 400;
  PlotLobes lobes;
  for (const bool outside : {false, true}) {
    LiftProfile values = master;
    for (double& v : values) v += outside ? 0.02 : 0.001;
    lobes.lobes.push_back(
        {values, 0, std::vector<double>(values.size(), outside ? 0.02 : 0.001), outside});
  }
  lobes.maxDeviation = 0.01;
  options.lobes = lobes;
  const PlotLayout layout = LayOutPlot(master, 250, options);
  ASSERT_EQ(layout.lobes.size(), 2u);
  ASSERT_EQ(layout.panels.size(), 1u);
  RecordingCanvas canvas;
  DrawPlot(layout, canvas);
  const std::vector<Drawn>& d = canvas.drawn;
  const std::size_t opening = canvas.Polylines(PlotOpeningColour).at(0);
  const std::vector<std::size_t> within = canvas.Polylines(PlotLobeColour);
  const std::vector<std::size_t> beyond = canvas.Polylines(PlotLobeOutsideColour);
  // One over the lift, one in the panel, for each.
  ASSERT_EQ(within.size(), 2u);
  ASSERT_EQ(beyond.size(), 2u);
  for (const auto* found : {&within, &beyond}) {
    const Drawn& lift = d[(*found)[0]];
    const Drawn& panel = d[(*found)[1]];
    const bool outside = found == &beyond;
    EXPECT_EQ(lift.points, layout.lobes[outside ? 1 : 0].points);
    EXPECT_LT((*found)[0], opening) << "the lobes are under the master's curves";
    EXPECT_TRUE(lift.clip && Same(*lift.clip, layout.area));
    EXPECT_EQ(panel.points, layout.panels[0].overlays[outside ? 1 : 0].points);
    EXPECT_TRUE(panel.clip && Same(*panel.clip, layout.panels[0].area));
    EXPECT_EQ(lift.stroke->width, PlotLobeWidth);
  }
}

std::string Hex(std::uint32_t rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", rgb);
  return text;
}

TEST(DrawPlot, TheSvgCanvasWritesWhatWasDrawn) {
  const PlotLayout layout = SampleLayout();
  RecordingCanvas canvas;
  DrawPlot(layout, canvas);
  std::size_t lines = 0, dashed = 0, polylines = 0, circles = 0, rects = 0, texts = 0;
  for (const Drawn& one : canvas.drawn) {
    lines += one.kind == Drawn::Line;
    dashed += one.kind == Drawn::Line && one.stroke->Dashed();
    polylines += one.kind == Drawn::Polyline;
    circles += one.kind == Drawn::Circle;
    rects += one.kind == Drawn::Rectangle;
    texts += one.kind == Drawn::Text;
  }
  const std::string svg = PlotSvgElement(layout, "q7");
  EXPECT_TRUE(testing::XmllintAccepts(svg));
  using testing::Count;
  EXPECT_EQ(testing::LineSegments(svg), lines);
  const std::string dashes = "stroke-dasharray=\"" + std::to_string(static_cast<int>(PlotDashOn)) +
                             " " + std::to_string(static_cast<int>(PlotDashOff)) + "\"";
  EXPECT_EQ(testing::LineSegments(svg, dashes), dashed);
  // Each polyline's points come back from its path as they were drawn, to the hundredth that
  // every number of the SVG keeps.
  const std::vector<std::vector<PlotPoint>> read = testing::PolylinePoints(svg);
  ASSERT_EQ(read.size(), polylines);
  std::size_t k = 0;
  for (const Drawn& one : canvas.drawn) {
    if (one.kind != Drawn::Polyline) continue;
    ASSERT_EQ(read[k].size(), one.points.size()) << k;
    for (std::size_t i = 0; i < one.points.size(); ++i) {
      EXPECT_NEAR(read[k][i].x, one.points[i].x, 0.005 + 1e-9) << k << ' ' << i;
      EXPECT_NEAR(read[k][i].y, one.points[i].y, 0.005 + 1e-9) << k << ' ' << i;
    }
    ++k;
  }
  EXPECT_EQ(Count(svg, "<text "), texts);
  EXPECT_EQ(Count(svg, "<circle "), circles);
  EXPECT_EQ(Count(svg, "<rect "), rects + 1);  // and the clip path's
  EXPECT_EQ(Count(svg, "<clipPath id=\"q7-area\">"), 1u);
  EXPECT_EQ(Count(svg, "clip-path=\"url(#q7-area)\""), 1u);
  EXPECT_NE(svg.find("stroke=\"" + Hex(PlotOpeningColour) + "\""), std::string::npos);
  EXPECT_NE(svg.find("stroke=\"" + Hex(PlotClosingColour) + "\""), std::string::npos);
  // Black text is SVG's own default; the muted captions and the bold title say theirs.
  EXPECT_EQ(Count(svg, "fill=\"" + Hex(PlotHeightColour) + "\""), 1u + layout.heights.size());
  EXPECT_NE(svg.find("font-size=\"" + std::to_string(static_cast<int>(PlotTitleFontSize)) +
                     "\" font-weight=\"bold\">cam &lt;1&gt;.txt</text>\n</svg>"),
            std::string::npos);
}

}  // namespace
}  // namespace liftconv
