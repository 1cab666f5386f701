/*
 * Turns the plot's drawing calls into QPainter calls. PaintPlot saves the painter's state, runs
 * DrawPlot on a canvas and restores the state afterwards. Within that, each drawing call sets the
 * pen, brush or font it depends on, because the painter keeps the previous one and Unclip can
 * bring back an older one.
 */
#include "ui/PainterCanvas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QString>

#include "plot/PlotDrawing.h"

namespace liftconv {
namespace {

QColor Colour(std::uint32_t rgb) {
  return QColor::fromRgb(static_cast<QRgb>(rgb));
}

QPen Pen(const PlotStroke& stroke) {
  QPen pen(Colour(stroke.colour), stroke.width);
  // Flat caps keep dashes at their stated length; wider caps would reach into the gaps.
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::RoundJoin);
  // Qt measures dashes in line widths.
  if (stroke.Dashed() && stroke.width > 0) {
    pen.setDashPattern({stroke.dashOn / stroke.width, stroke.dashOff / stroke.width});
  }
  return pen;
}

QRectF ToRect(const PlotRect& rect) {
  return QRectF(rect.left, rect.top, rect.width, rect.height);
}

}  // namespace

PainterCanvas::PainterCanvas(QPainter& painter) : painter_(painter) {}

void PainterCanvas::Paint(std::optional<std::uint32_t> fill,
                          const std::optional<PlotStroke>& stroke) {
  // A missing stroke or fill has to be switched off explicitly, or the shape would take the pen or
  // brush of an earlier one.
  painter_.setPen(stroke ? Pen(*stroke) : QPen(Qt::NoPen));
  painter_.setBrush(fill ? QBrush(Colour(*fill)) : QBrush(Qt::NoBrush));
}

void PainterCanvas::Line(PlotPoint from, PlotPoint to, const PlotStroke& stroke) {
  painter_.setPen(Pen(stroke));
  painter_.drawLine(QLineF(from.x, from.y, to.x, to.y));
}

void PainterCanvas::Polyline(std::span<const PlotPoint> points, const PlotStroke& stroke) {
  // front() below needs at least one point.
  if (points.empty()) return;
  QPainterPath path(QPointF(points.front().x, points.front().y));
  for (std::size_t i = 1; i < points.size(); ++i) path.lineTo(points[i].x, points[i].y);
  // strokePath ignores the painter's brush, so a fill left by an earlier shape cannot fill the
  // curve.
  painter_.strokePath(path, Pen(stroke));
}

void PainterCanvas::Rectangle(const PlotRect& rect, std::optional<std::uint32_t> fill,
                              std::optional<PlotStroke> stroke) {
  if (fill && !stroke) {
    painter_.fillRect(ToRect(rect), Colour(*fill));
    return;
  }
  if (!fill && !stroke) return;
  Paint(fill, stroke);
  painter_.drawRect(ToRect(rect));
}

void PainterCanvas::Circle(PlotPoint centre, double radius, std::optional<std::uint32_t> fill,
                           std::optional<PlotStroke> stroke) {
  if (!fill && !stroke) return;
  Paint(fill, stroke);
  painter_.drawEllipse(QPointF(centre.x, centre.y), radius, radius);
}

void PainterCanvas::Text(PlotPoint baseline, PlotAnchor anchor, std::string_view text,
                         const PlotTextStyle& style) {
  // The font is rebuilt only when size or weight differs from the last text; colour is not part of
  // it and is set each time.
  if (style.size != fontSize_ || style.bold != fontBold_) {
    font_ = QFont(QStringLiteral("DejaVu Sans"));
    font_.setStyleHint(QFont::SansSerif);
    // Pixel sizes are whole numbers, so 11.5 becomes 11. The advance below is measured with this
    // same font, so the anchoring still fits the text drawn.
    font_.setPixelSize(static_cast<int>(style.size));
    font_.setBold(style.bold);
    fontSize_ = style.size;
    fontBold_ = style.bold;
  }
  // Needed even for an unchanged font, since the restore in Unclip may have put back an earlier
  // one.
  painter_.setFont(font_);
  painter_.setPen(Colour(style.colour));
  const QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  const double advance = QFontMetricsF(font_).horizontalAdvance(string);
  // drawText starts at the left end of the baseline. With x = 100 and an advance of 40, Middle
  // starts at 80, End at 60 and the remaining case at 100.
  double x = baseline.x;
  if (anchor == PlotAnchor::Middle) x -= advance / 2;
  if (anchor == PlotAnchor::End) x -= advance;
  painter_.drawText(QPointF(x, baseline.y), string);
}

void PainterCanvas::ClipTo(const PlotRect& rect) {
  // Ending the previous clip first means at most one saved state is open, so a single Unclip
  // undoes it.
  Unclip();
  painter_.save();
  painter_.setClipRect(ToRect(rect));
  clipped_ = true;
}

void PainterCanvas::Unclip() {
  // Without this check, a call with no clip set would pop a state that the canvas did not save,
  // such as the one PaintPlot saved.
  if (!clipped_) return;
  painter_.restore();
  clipped_ = false;
}

void PaintPlot(QPainter& painter, const PlotLayout& layout) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  PainterCanvas canvas(painter);
  DrawPlot(layout, canvas);
  // A clip still open after DrawPlot has its own saved state, which must be popped before the
  // restore below can match the first save.
  canvas.Unclip();
  painter.restore();
}

}  // namespace liftconv
