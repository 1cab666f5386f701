// The plot of a correction: the aligned mean over the master, and the error and the correction
// in one panel below, laid out as every plot is and drawn by the one drawing.
#include "plot/CorrectionPlot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "curve/Correction.h"
#include "plot/PlotDrawing.h"
#include "plot/PlotStyle.h"
#include "plot/PlotSvg.h"
#include "tests/plot/RecordingCanvas.h"
#include "tests/support/RigCurves.h"
#include "tests/support/XmlCheck.h"

namespace liftconv {
namespace {

using testing::Drawn;
using testing::RecordingCanvas;
using testing::Same;

// A value at y in the lift area or a panel, read back through its outermost value ticks.
double ValueAt(const std::vector<PlotTick>& ticks, double y) {
  const PlotTick& low = ticks.front();
  const PlotTick& high = ticks.back();
  const double v0 = std::stod(low.text.text), v1 = std::stod(high.text.text);
  return v0 + (y - low.position) * (v1 - v0) / (high.position - low.position);
}

// A lobe ground 1.1 times the master, every 0.5 degrees: the error is 0.1 times the master,
// taken off whole (gain 1, as measured).
const LiftProfile Master = {0, 1, 4, 1, 0};

Correction ByHand() {
  CorrectionRequest request;
  request.master = {Master, 0.5};
  request.lobes = {{{0, 1.1, 4.4, 1.1, 0}, 0.5}};
  request.shortestWave = 0;
  return CorrectTable(request);
}

TEST(CorrectionPlot, TheMeanOverTheMasterTheErrorAndTheCorrectionBelow) {
  const PlotLayout layout = LayOutCorrectionPlot(ByHand(), Master, "next.txt");
  EXPECT_EQ(layout.title.text, "next.txt");
  EXPECT_FALSE(layout.degreeTicks.empty());
  // The mean's curve, peak and all, on the master's lines; the master's 5 lines under it.
  ASSERT_EQ(layout.curves.size(), 2u);
  std::vector<PlotPoint> mean = layout.curves[0].points;
  mean.insert(mean.end(), layout.curves[1].points.begin() + 1, layout.curves[1].points.end());
  const double lobe[] = {0, 1.1, 4.4, 1.1, 0};
  ASSERT_EQ(mean.size(), 5u);
  ASSERT_EQ(layout.master.size(), 5u);
  for (std::size_t j = 0; j < 5; ++j) {
    SCOPED_TRACE(j);
    EXPECT_NEAR(ValueAt(layout.liftTicks, mean[j].y), lobe[j], 1e-9);
    EXPECT_NEAR(ValueAt(layout.liftTicks, layout.master[j].y), Master[j], 1e-9);
    EXPECT_NEAR(layout.master[j].x, mean[j].x, 1e-9);
  }
  EXPECT_EQ(layout.peakLabel.text, "peak 4.4000000000 on line 3");
  // One panel: the error and, dashed, the correction, each on the lines, on one value axis.
  ASSERT_EQ(layout.panels.size(), 1u);
  const PlotPanel& panel = layout.panels[0];
  EXPECT_EQ(panel.kind, PlotPanelKind::Deviation);
  EXPECT_EQ(panel.caption.text, "error from master, correction dashed");
  ASSERT_EQ(panel.points.size(), 5u);
  ASSERT_EQ(panel.correction.size(), 5u);
  for (std::size_t j = 0; j < 5; ++j) {
    SCOPED_TRACE(j);
    EXPECT_NEAR(ValueAt(panel.valueTicks, panel.points[j].y), Master[j] / 10, 1e-9);
    EXPECT_NEAR(ValueAt(panel.valueTicks, panel.correction[j].y), -Master[j] / 10, 1e-9);
    EXPECT_EQ(panel.correction[j].x, panel.points[j].x);
  }
}

TEST(CorrectionPlot, DrawnByTheOneDrawingTheCorrectionDashedOverTheError) {
  const PlotLayout layout = LayOutCorrectionPlot(ByHand(), Master, "next.txt");
  RecordingCanvas canvas;
  DrawPlot(layout, canvas);
  const PlotPanel& panel = layout.panels.at(0);
  const std::vector<Drawn>& d = canvas.drawn;
  const std::vector<std::size_t> error = canvas.Polylines(PlotDeviationColour);
  const std::vector<std::size_t> correction = canvas.Polylines(PlotCorrectionColour);
  ASSERT_EQ(error.size(), 1u);
  ASSERT_EQ(correction.size(), 1u);
  EXPECT_EQ(d[error[0]].points, panel.points);
  EXPECT_EQ(d[correction[0]].points, panel.correction);
  EXPECT_TRUE(d[correction[0]].stroke->Dashed());
  EXPECT_FALSE(d[error[0]].stroke->Dashed());
  EXPECT_GT(correction[0], error[0]) << "the correction over the error";
  ASSERT_TRUE(d[correction[0]].clip);
  EXPECT_TRUE(Same(*d[correction[0]].clip, panel.area));
  EXPECT_EQ(canvas.Polylines(PlotMasterColour).size(), 1u);
  EXPECT_TRUE(canvas.LabelAt(panel.caption));
  EXPECT_TRUE(testing::XmllintAccepts(PlotSvgDocument(layout)));
}

TEST(CorrectionPlot, ThePanelsAxisHoldsBothCurves) {
  // The error runs above zero only, the correction below it only: the axis holds both.
  const Correction c = ByHand();
  const PlotLayout layout = LayOutCorrectionPlot(c, Master, "");
  const PlotPanel& panel = layout.panels.at(0);
  const double low = std::stod(panel.valueTicks.front().text.text);
  const double high = std::stod(panel.valueTicks.back().text.text);
  for (const std::vector<double>* curve : {&c.error, &c.correction}) {
    for (const double v : *curve) {
      EXPECT_GE(v, low);
      EXPECT_LE(v, high);
    }
  }
  EXPECT_LT(low, -0.39);
  EXPECT_GT(high, 0.39);
}

TEST(CorrectionPlot, LongCurvesKeepEachPixelColumnsLowestAndHighest) {
  // 4000 lines over a panel some 700 units wide: each curve is drawn through each column's
  // lowest and highest value, the column being where the line's x falls.
  constexpr std::size_t n = 4000;
  const double step = 360.0 / n;
  CorrectionRequest request;
  request.master = {testing::CosineLobe(n, step, 10, 180, 150), step};
  request.lobes = {
      {testing::WithNoise(testing::CosineLobe(n, step, 10.05, 181, 150), 0.002, 9), step}};
  const Correction c = CorrectTable(request);
  const PlotLayout layout = LayOutCorrectionPlot(c, request.master.values, "");
  const PlotPanel& panel = layout.panels.at(0);
  const PlotRect& area = panel.area;
  const auto x = [&](std::size_t i) {
    return area.left + (static_cast<double>(i + 1) - 1) / static_cast<double>(n - 1) *
                           (area.Right() - area.left);
  };
  const auto column = [&](std::size_t i) { return std::floor(x(i) - area.left); };
  for (const auto& [values, points] :
       {std::pair{&c.error, &panel.points}, std::pair{&c.correction, &panel.correction}}) {
    ASSERT_LT(points->size(), n / 2);  // reduced
    std::vector<std::size_t> kept;
    for (const PlotPoint& p : *points) {
      kept.push_back(static_cast<std::size_t>(
          std::lround((p.x - area.left) / (area.Right() - area.left) * (n - 1))));
    }
    std::size_t first = 0;
    while (first < n) {
      std::size_t last = first;
      while (last + 1 < n && column(last + 1) == column(first)) ++last;
      std::size_t low = first, high = first;
      for (std::size_t i = first; i <= last; ++i) {
        if ((*values)[i] < (*values)[low]) low = i;
        if ((*values)[i] > (*values)[high]) high = i;
      }
      for (const std::size_t i : {low, high}) {
        EXPECT_NE(std::find(kept.begin(), kept.end(), i), kept.end()) << "line " << i + 1;
      }
      first = last + 1;
    }
  }
}

}  // namespace
}  // namespace liftconv
