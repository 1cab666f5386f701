#pragma once
// A PlotCanvas that writes one <svg> element: black text on white, solid colours and no
// effects, so that it prints as it shows. Every text is escaped for markup on its way in. A
// polyline is a path of steps from point to point, which a noisy curve of a thousand points
// writes in two thirds of the text its places would take.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "plot/PlotCanvas.h"

namespace liftconv {

class SvgCanvas final : public PlotCanvas {
 public:
  // Opens an element of width x height units with `title` as its accessible name. `idPrefix`
  // starts the ids inside it (the clip paths), so that several elements on one page keep theirs
  // apart: "p3" -> "p3-area", "p3-area2", ...
  SvgCanvas(double width, double height, std::string_view title, std::string_view idPrefix);

  void Line(PlotPoint from, PlotPoint to, const PlotStroke& stroke) override;
  void Polyline(std::span<const PlotPoint> points, const PlotStroke& stroke) override;
  void Rectangle(const PlotRect& rect, std::optional<std::uint32_t> fill,
                 std::optional<PlotStroke> stroke) override;
  void Circle(PlotPoint centre, double radius, std::optional<std::uint32_t> fill,
              std::optional<PlotStroke> stroke) override;
  void Text(PlotPoint baseline, PlotAnchor anchor, std::string_view text,
            const PlotTextStyle& style) override;
  void ClipTo(const PlotRect& rect) override;
  void Unclip() override;

  // Closes what is open and the element, and hands its text over; the canvas is spent.
  std::string Finish();

 private:
  void Attribute(const char* name, double value);
  void Paint(std::optional<std::uint32_t> fill, const std::optional<PlotStroke>& stroke);
  void Stroke(const PlotStroke& stroke);
  void RectAttributes(const PlotRect& rect);
  // Lines drawn one after another in one stroke are written as one path of a segment each: the
  // same picture (each segment its own subpath, dashes starting anew) in a fifth of the text.
  // Rectangles filled one after another in one colour are one path of a subpath each: filled as
  // one shape, so that where two meet no seam of the background shows between them.
  void FlushLines();
  void FlushFills();
  void Flush();

  std::optional<PlotStroke> runStroke_;  // the stroke of the lines held, if any
  std::vector<std::pair<PlotPoint, PlotPoint>> run_;
  std::optional<std::uint32_t> runFill_;  // the colour of the rectangles held, if any
  std::vector<PlotRect> fills_;

  std::string out_;
  std::string idPrefix_;
  int clips_ = 0;
  bool clipped_ = false;
};

}  // namespace liftconv
