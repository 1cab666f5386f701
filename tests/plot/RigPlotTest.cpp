// The plot of a rig's file: the values as read drawn as dots at their own angles under the curve
// resampled from them, and the peak told as the file has it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "plot/PlotGeometry.h"
#include "plot/RigPlot.h"
#include "rig/RigConversion.h"
#include "tests/support/RigCurves.h"

namespace liftconv {
namespace {

PlotLayout RigLayout(const std::string& file, const RigRequest& rig) {
  const RigConversion conversion = ConvertRigText(
      testing::DataPaneText(std::string(LIFTCONV_TEST_DATA) + "/" + file), '.', std::nullopt, rig);
  return LayOutPlot(conversion.tables.profile,
                    static_cast<std::ptrdiff_t>(conversion.tables.peakIndex),
                    RigPlotOptions(file, conversion, SummaryOptions{}, rig, std::nullopt));
}

// The lift curve's height at x, between the points either side: both sides, peak and all.
double CurveY(const PlotLayout& layout, double x) {
  std::vector<PlotPoint> points = layout.curves[0].points;
  points.insert(points.end(), layout.curves[1].points.begin(), layout.curves[1].points.end());
  const auto above = std::upper_bound(points.begin(), points.end(), x,
                                      [](double at, const PlotPoint& p) { return at < p.x; });
  if (above == points.begin()) return above->y;
  if (above == points.end()) return points.back().y;
  const PlotPoint& a = *(above - 1);
  const PlotPoint& b = *above;
  return b.x == a.x ? a.y : a.y + (x - a.x) / (b.x - a.x) * (b.y - a.y);
}

TEST(RigPlot, TheValuesAsReadLieAtTheirAnglesUnderTheCurve) {
  // The coarse lobe read every 10 degrees from -90, resampled every degree: the value read at
  // angle a lies on the plotted line 1 + (a + 90), which the curve passes through.
  RigRequest coarse;
  coarse.columns = LiftColumns{1, 2};
  coarse.resampleStep = 1;
  const PlotLayout even = RigLayout("coarse-lobe.txt", coarse);
  ASSERT_EQ(even.measured.size(), 19u);
  const std::vector<PlotPoint>& opening = even.curves[0].points;
  const std::vector<PlotPoint>& closing = even.curves[1].points;
  ASSERT_EQ(opening.size() + closing.size(), 182u);  // the peak in both
  for (std::size_t k = 0; k < 19; ++k) {
    const std::size_t line = 1 + 10 * k;
    const PlotPoint& onCurve = line <= opening.size() ? opening[line - 1] : closing[line - 91];
    EXPECT_NEAR(even.measured[k].x, onCurve.x, 1e-9) << k;
    EXPECT_NEAR(even.measured[k].y, onCurve.y, 1e-9) << k;
  }
  EXPECT_EQ(even.peakLabel.text, "peak 0.2600000000 on line 11");

  // Crank degrees at uneven steps with a gap of 420, a whole turn resampled every cam degree:
  // every dot on the curve the cubic draws through the values, within a unit (a lift of 0.0102
  // spans some 300 units; the spacing of the lines read, if the dots were spread evenly over
  // the turn, would put them several units off on the flanks).
  RigRequest turn;
  turn.columns = LiftColumns{1, 2};
  turn.crankDegrees = true;
  turn.turn = true;
  turn.resampleStep = 1;
  const PlotLayout uneven = RigLayout("uneven-gap.txt", turn);
  EXPECT_GE(uneven.measured.size(), 148u);
  for (std::size_t i = 0; i < uneven.measured.size(); ++i) {
    const PlotPoint& dot = uneven.measured[i];
    EXPECT_NEAR(dot.y, CurveY(uneven, dot.x), 1) << i;
  }
  EXPECT_EQ(uneven.peakLabel.text, "peak 0.0101994000 at 50 degrees (nearest line 52)");
}

}  // namespace
}  // namespace liftconv
