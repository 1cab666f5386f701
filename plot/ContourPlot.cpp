/*
 * Scales the cam's polar contour into a square that starts at the layout's current right edge, and
 * hands it over as a finished set of canvas points. The square, its centre and one common scale
 * come first, since every later point and label is placed through them. The layout's width is the
 * only older value changed, and it is changed last.
 */
#include "plot/ContourPlot.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "plot/internal/LayoutText.h"
#include "text/PersonNumbers.h"

namespace liftconv {

using namespace layout;

namespace {

// Room between the contour's farthest point and the square's edge: the nose's label goes there.
constexpr double EdgeRoom = PlotFontSize + 2 * Gap;

// Keeps three decimals at most, so 1.23456 becomes 1235 / 1000 = 1.235.
std::string Rounded(double value) {
  return PersonNumber(std::round(value * 1e3) / 1e3);
}

}  // namespace

void AddContourPlot(PlotLayout& layout, const CamShape& shape) {
  // The lower bound leaves half a side at least one unit more than EdgeRoom, so the scale stays
  // positive however low the lift area is.
  const double side = std::max(layout.area.height, 2 * EdgeRoom + 2);
  PlotContour c;
  c.frame = {layout.width, layout.area.top, side, side};
  c.centre = {c.frame.left + side / 2, c.frame.top + side / 2};
  double farthest = shape.request.baseCircle;
  for (const ContourPoint& p : shape.contour) farthest = std::max(farthest, p.radius);
  const double scale = (side / 2 - EdgeRoom) / farthest;
  const auto at = [&](double x, double y) {
    return PlotPoint{c.centre.x + scale * x, c.centre.y - scale * y};
  };

  c.baseRadius = scale * shape.request.baseCircle;
  c.outline.reserve(shape.contour.size() + 1);
  for (const ContourPoint& p : shape.contour) c.outline.push_back(at(p.x, p.y));
  // A canvas polyline is open, so the first point is repeated to close the cam.
  if (!c.outline.empty()) c.outline.push_back(c.outline.front());

  c.nose = at(shape.nose.x, shape.nose.y);
  // The nose's label just outside it, on the side of the axis the nose is.
  const double a = shape.nose.angle * std::numbers::pi / 180;
  // Sine is subtracted because the canvas's y runs downwards; the third of a font size lowers the
  // baseline so the text sits level with the point.
  const PlotPoint beyond{c.nose.x + (Gap + PlotFontSize / 2) * std::cos(a),
                         c.nose.y - (Gap + PlotFontSize / 2) * std::sin(a) + PlotFontSize / 3};
  const PlotAnchor anchor = std::cos(a) > 0.3    ? PlotAnchor::Start
                            : std::cos(a) < -0.3 ? PlotAnchor::End
                                                 : PlotAnchor::Middle;
  c.noseLabel = {
      beyond, anchor,
      "nose " + Rounded(shape.nose.radius) + " at " + Rounded(shape.nose.angle) + " degrees"};

  for (const CamWarning& w : shape.warnings) c.warned.push_back(at(w.x, w.y));

  c.caption = FittedLabel(c.centre.x, layout.area.Bottom() + TickLength + Gap + PlotFontSize,
                          "cam contour: " + FollowerName(shape.request.from) + ", base circle " +
                              Rounded(shape.request.baseCircle),
                          c.frame.left, c.frame.Right());
  layout.width = c.frame.Right() + 2 * Gap;
  layout.contour = std::move(c);
}

}  // namespace liftconv
