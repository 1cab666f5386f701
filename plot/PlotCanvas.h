#pragma once
// What a plot is drawn on: a handful of primitives in the layout's own units (x to the right,
// y downwards, text positions are baselines). The SVG file, the window and any later surface
// each implement this, and DrawPlot (plot/PlotDrawing.h) is the one walk over a layout, so every
// surface shows the same picture.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "plot/PlotGeometry.h"

namespace liftconv {

// A stroke: colour 0xRRGGBB, width in units, and a dash pattern (on, off in units; both zero for
// a solid line). Lines end flat; a polyline's corners are rounded.
struct PlotStroke {
  std::uint32_t colour = 0;
  double width = 1;
  double dashOn = 0;
  double dashOff = 0;
  bool Dashed() const { return dashOn > 0 && dashOff > 0; }
};

// How a text is set: its colour, its size in units (the font's pixel size) and its weight.
struct PlotTextStyle {
  std::uint32_t colour = 0;
  double size = PlotFontSize;
  bool bold = false;
};

class PlotCanvas {
 public:
  virtual ~PlotCanvas() = default;

  virtual void Line(PlotPoint from, PlotPoint to, const PlotStroke& stroke) = 0;
  // Open, not closed: first to last point.
  virtual void Polyline(std::span<const PlotPoint> points, const PlotStroke& stroke) = 0;
  // Filled, outlined, or both; neither draws nothing.
  virtual void Rectangle(const PlotRect& rect, std::optional<std::uint32_t> fill,
                         std::optional<PlotStroke> stroke) = 0;
  virtual void Circle(PlotPoint centre, double radius, std::optional<std::uint32_t> fill,
                      std::optional<PlotStroke> stroke) = 0;
  // UTF-8 text (any bytes: a canvas that writes markup escapes them) on its baseline point, the
  // anchor saying which end of the text stands there.
  virtual void Text(PlotPoint baseline, PlotAnchor anchor, std::string_view text,
                    const PlotTextStyle& style) = 0;
  // Everything drawn until the matching Unclip stays inside `rect`. Clips do not nest.
  virtual void ClipTo(const PlotRect& rect) = 0;
  virtual void Unclip() = 0;
};

}  // namespace liftconv
