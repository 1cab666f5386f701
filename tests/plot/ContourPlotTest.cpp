// The cam's contour beside a lift's plot: where the layout puts the cam, and that the one
// drawing draws it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "cam/CamShape.h"
#include "plot/ContourPlot.h"
#include "plot/PlotDrawing.h"
#include "plot/PlotStyle.h"
#include "tests/plot/RecordingCanvas.h"
#include "tests/support/CamLobes.h"

namespace liftconv {
namespace {

using testing::Bump;
using testing::Disc;
using testing::Drawn;
using testing::RecordingCanvas;

PlotLayout LiftPlot() {
  PlotOptions options;
  options.width = 600;
  options.height = 300;
  const LiftProfile profile{0, 1, 3, 2, 0};
  return LayOutPlot(profile, 2, options);
}

// A disc of radius 20 whose centre stands 5 off the axis at polar angle 90: the nose is
// straight up from the axis, 25 from it, and the base circle 15.
CamShape DiscCam() {
  const Disc disc{20, 5, testing::Radians(90)};
  const Follower knife{FollowerKind::Knife, 0};
  CamRequest request;
  request.baseCircle = disc.BaseCircle();
  request.from = knife;
  request.wholeTurn = true;
  return WorkOutCam(disc.Lines(knife), request);
}

double Distance(PlotPoint a, PlotPoint b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

TEST(ContourPlot, TheCamStandsInASquareBesideThePlotWithItsNoseUp) {
  PlotLayout layout = LiftPlot();
  const PlotLayout before = layout;
  AddContourPlot(layout, DiscCam());
  ASSERT_TRUE(layout.contour);
  const PlotContour& c = *layout.contour;

  // Beside the plot, which stays where it was; the canvas widened to hold it.
  EXPECT_TRUE(testing::Same(layout.area, before.area));
  EXPECT_EQ(layout.title.position, before.title.position);
  EXPECT_EQ(c.frame.left, before.width);
  EXPECT_EQ(c.frame.top, before.area.top);
  EXPECT_EQ(c.frame.width, before.area.height);
  EXPECT_EQ(c.frame.height, before.area.height);
  EXPECT_GT(layout.width, c.frame.Right());
  EXPECT_EQ(layout.height, before.height);

  // The axis at the square's centre; the outline closed, inside the square, every point 20
  // from the disc's centre, which is 5 up from the axis (the canvas's y runs down).
  EXPECT_EQ(c.centre,
            (PlotPoint{c.frame.left + c.frame.width / 2, c.frame.top + c.frame.height / 2}));
  ASSERT_EQ(c.outline.size(), 361u);
  EXPECT_EQ(c.outline.front(), c.outline.back());
  const double unit = c.baseRadius / 15;
  const PlotPoint disc{c.centre.x, c.centre.y - 5 * unit};
  for (const PlotPoint& p : c.outline) {
    EXPECT_NEAR(Distance(p, disc), 20 * unit, 1e-6);
    EXPECT_GT(p.x, c.frame.left);
    EXPECT_LT(p.x, c.frame.Right());
    EXPECT_GT(p.y, c.frame.top);
    EXPECT_LT(p.y, c.frame.Bottom());
  }
  // The nose straight up, 25 from the axis, room for its label above it.
  EXPECT_NEAR(c.nose.x, c.centre.x, 1e-9);
  EXPECT_NEAR(c.centre.y - c.nose.y, 25 * unit, 1e-9);
  EXPECT_GT(c.nose.y - c.frame.top, PlotFontSize);
  EXPECT_EQ(c.noseLabel.text, "nose 25 at 90 degrees");
  EXPECT_EQ(c.noseLabel.anchor, PlotAnchor::Middle);
  EXPECT_LT(c.noseLabel.position.y, c.nose.y);
  EXPECT_EQ(c.caption.text, "cam contour: knife edge, base circle 15");
  EXPECT_GT(c.caption.position.y, c.frame.Bottom());
  EXPECT_TRUE(c.warned.empty());
}

TEST(ContourPlot, DrawnByTheOneDrawingWithEachWarnedPlaceRinged) {
  // A flat face on a narrow bump: a cusp at its nose (tests/cam/CamFaultsTest.cpp).
  const Bump bump{10, 0.8, testing::Radians(100)};
  CamRequest request;
  request.baseCircle = 20;
  request.from = {FollowerKind::Flat, 0};
  const CamShape shape = WorkOutCam(bump.Lines(200), request);
  ASSERT_EQ(shape.warnings.size(), 1u);
  PlotLayout layout = LiftPlot();
  AddContourPlot(layout, shape);
  const PlotContour& c = *layout.contour;
  ASSERT_EQ(c.warned.size(), 1u);
  const double unit = c.baseRadius / 20;
  EXPECT_NEAR(c.warned[0].x, c.centre.x + unit * shape.warnings[0].x, 1e-9);
  EXPECT_NEAR(c.warned[0].y, c.centre.y - unit * shape.warnings[0].y, 1e-9);

  RecordingCanvas canvas;
  DrawPlot(layout, canvas);
  const auto outlines = canvas.Polylines(PlotContourColour);
  ASSERT_EQ(outlines.size(), 1u);
  EXPECT_EQ(canvas.drawn[outlines[0]].points, c.outline);
  EXPECT_FALSE(canvas.drawn[outlines[0]].clip) << "drawn outside the lift's clip";
  std::size_t baseCircles = 0, rings = 0, noses = 0;
  for (const Drawn& d : canvas.drawn) {
    if (d.kind != Drawn::Circle) continue;
    if (d.points[0] == c.centre && d.radius == c.baseRadius && d.stroke && d.stroke->Dashed())
      ++baseCircles;
    if (d.points[0] == c.warned[0] && d.stroke && d.stroke->colour == PlotWarnedColour) ++rings;
    if (d.points[0] == c.nose && d.fill) ++noses;
  }
  EXPECT_EQ(baseCircles, 1u);
  // The axis's cross: two short lines through the centre, across and up.
  std::size_t across = 0, up = 0;
  for (const Drawn& d : canvas.drawn) {
    if (d.kind != Drawn::Line || d.clip) continue;
    const PlotPoint mid{(d.points[0].x + d.points[1].x) / 2, (d.points[0].y + d.points[1].y) / 2};
    if (!(mid == c.centre)) continue;
    across += d.points[0].y == d.points[1].y && d.points[0].x != d.points[1].x;
    up += d.points[0].x == d.points[1].x && d.points[0].y != d.points[1].y;
  }
  EXPECT_EQ(across, 1u);
  EXPECT_EQ(up, 1u);
  EXPECT_EQ(rings, 1u);
  EXPECT_EQ(noses, 1u);
  EXPECT_TRUE(canvas.LabelAt(c.noseLabel));
  EXPECT_TRUE(canvas.LabelAt(c.caption));

  // Without the contour none of it is drawn.
  RecordingCanvas plain;
  DrawPlot(LiftPlot(), plain);
  EXPECT_TRUE(plain.Polylines(PlotContourColour).empty());
  for (const Drawn& d : plain.drawn)
    EXPECT_FALSE(d.kind == Drawn::Circle && d.stroke && d.stroke->colour == PlotWarnedColour);
}

}  // namespace
}  // namespace liftconv
