#pragma once
// A PlotCanvas over a QPainter: one layout unit to one logical pixel of the painter. Sharp at
// any device pixel ratio: everything is drawn as vectors and text, nothing through a bitmap.

#include <QFont>

#include "plot/PlotCanvas.h"

class QPainter;

namespace liftconv {

class PainterCanvas final : public PlotCanvas {
 public:
  // Draws with `painter`, which must outlive the canvas; its state is changed as drawing needs.
  explicit PainterCanvas(QPainter& painter);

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

 private:
  void Paint(std::optional<std::uint32_t> fill, const std::optional<PlotStroke>& stroke);

  QPainter& painter_;
  bool clipped_ = false;
  // The last text's font, kept while the style stays the same.
  QFont font_;
  double fontSize_ = 0;
  bool fontBold_ = false;
};

// Draws `layout` through a PainterCanvas, antialiased, leaving the painter's state as it was.
void PaintPlot(QPainter& painter, const PlotLayout& layout);

}  // namespace liftconv
