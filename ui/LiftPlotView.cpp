#include "ui/LiftPlotView.h"

#include <exception>
#include <string>
#include <utility>

#include <QFont>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include "core/Errors.h"

namespace liftconv {
namespace {

// Strokes as the SVG file draws them, in layout units.
constexpr double FrameWidth = 1.0;
constexpr double CurveWidth = 1.5;
constexpr double PeakRadius = 3.5;
constexpr double HeightDash = 6.0;  // dash and gap, in line widths
constexpr double HeightGap = 4.0;
// The view's size before the window gives it one.
constexpr int PreferredWidth = 720;
constexpr int PreferredHeight = 420;

QColor Colour(std::uint32_t rgb) {
  return QColor::fromRgb(static_cast<QRgb>(rgb));
}

QPen Pen(std::uint32_t rgb, double width) {
  QPen pen(Colour(rgb), width);
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

QFont PlotFont(double size, bool bold = false) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(static_cast<int>(size));
  font.setBold(bold);
  return font;
}

// A label on its baseline point, the anchor saying which end of the text stands there.
void DrawLabel(QPainter& painter, const PlotLabel& label) {
  if (label.text.empty()) return;
  const QString text =
      QString::fromUtf8(label.text.data(), static_cast<qsizetype>(label.text.size()));
  const double advance = QFontMetricsF(painter.font()).horizontalAdvance(text);
  double x = label.position.x;
  if (label.anchor == PlotAnchor::Middle) x -= advance / 2;
  if (label.anchor == PlotAnchor::End) x -= advance;
  painter.drawText(QPointF(x, label.position.y), text);
}

QRectF ToRect(const PlotRect& rect) {
  return QRectF(rect.left, rect.top, rect.width, rect.height);
}

QLineF Across(const PlotRect& area, double y) {
  return QLineF(area.left, y, area.Right(), y);
}

}  // namespace

void PaintPlot(QPainter& painter, const PlotLayout& layout) {
  const PlotRect& area = layout.area;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.fillRect(QRectF(0, 0, layout.width, layout.height), Qt::white);
  painter.setFont(PlotFont(PlotFontSize));

  // Behind the curve: the band, the grid, the zero line, the checking heights.
  painter.fillRect(ToRect(layout.s96Band), Colour(PlotBandColour));
  painter.setPen(Pen(PlotGridColour, FrameWidth));
  for (const PlotTick& tick : layout.liftTicks) painter.drawLine(Across(area, tick.position));
  for (const PlotTick& tick : layout.lineTicks)
    painter.drawLine(QLineF(tick.position, area.top, tick.position, area.Bottom()));
  painter.setPen(Pen(PlotAxisColour, FrameWidth));
  if (layout.zeroY) painter.drawLine(Across(area, *layout.zeroY));
  QPen dashed = Pen(PlotHeightColour, FrameWidth);
  dashed.setDashPattern({HeightDash, HeightGap});
  painter.setPen(dashed);
  for (const PlotHeightLine& height : layout.heights) painter.drawLine(Across(area, height.y));
  painter.setPen(Colour(PlotHeightColour));
  DrawLabel(painter, layout.s96Label);

  painter.save();
  painter.setClipRect(ToRect(area));
  for (const PlotCurve& curve : layout.curves) {
    if (curve.points.empty()) continue;
    QPainterPath path(QPointF(curve.points.front().x, curve.points.front().y));
    for (std::size_t i = 1; i < curve.points.size(); ++i)
      path.lineTo(curve.points[i].x, curve.points[i].y);
    const bool opening = curve.side == PlotSide::Opening;
    painter.strokePath(path, Pen(opening ? PlotOpeningColour : PlotClosingColour, CurveWidth));
  }
  painter.restore();
  painter.setPen(Colour(PlotHeightColour));
  for (const PlotHeightLine& height : layout.heights) DrawLabel(painter, height.label);

  // The frame, the ticks and their values.
  painter.setPen(Pen(PlotAxisColour, FrameWidth));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(ToRect(area));
  for (const auto* ticks : {&layout.liftTicks, &layout.lineTicks, &layout.degreeTicks}) {
    for (const PlotTick& tick : *ticks) {
      painter.setPen(Pen(PlotAxisColour, FrameWidth));
      painter.drawLine(QLineF(tick.markFrom.x, tick.markFrom.y, tick.markTo.x, tick.markTo.y));
      painter.setPen(Colour(PlotAxisColour));
      DrawLabel(painter, tick.text);
    }
  }
  painter.setPen(Colour(PlotAxisColour));
  DrawLabel(painter, layout.lineAxisLabel);
  DrawLabel(painter, layout.liftAxisLabel);
  if (layout.degreeAxisLabel) DrawLabel(painter, *layout.degreeAxisLabel);

  // The peak on top of everything, then the title.
  painter.setPen(Qt::NoPen);
  painter.setBrush(Colour(PlotPeakColour));
  painter.drawEllipse(QPointF(layout.peak.x, layout.peak.y), PeakRadius, PeakRadius);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(Colour(PlotPeakColour));
  DrawLabel(painter, layout.peakLabel);
  painter.setFont(PlotFont(PlotTitleFontSize, true));
  painter.setPen(Colour(PlotAxisColour));
  DrawLabel(painter, layout.title);
  painter.restore();
}

LiftPlotView::LiftPlotView(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void LiftPlotView::SetCurve(std::shared_ptr<const LiftProfile> profile, std::ptrdiff_t peakIndex,
                            std::string title) {
  profile_ = std::move(profile);
  peakIndex_ = peakIndex;
  options_.title = std::move(title);
  placeholder_.clear();
  layout_.reset();
  update();
}

void LiftPlotView::ClearCurve(const QString& text) {
  profile_.reset();
  placeholder_ = text;
  layout_.reset();
  update();
}

const PlotLayout* LiftPlotView::Layout() const {
  if (!profile_) return nullptr;
  const QSize size = this->size();
  if (!layout_ || layoutSize_ != size) {
    PlotOptions options = options_;
    options.width = size.width();
    options.height = size.height();
    layout_.reset();
    layout_ = LayOutPlot(*profile_, peakIndex_, options);
    layoutSize_ = size;
  }
  return &*layout_;
}

QSize LiftPlotView::sizeHint() const {
  return {PreferredWidth, PreferredHeight};
}

QSize LiftPlotView::minimumSizeHint() const {
  return {static_cast<int>(PlotMinimumWidth), static_cast<int>(PlotMinimumHeight)};
}

void LiftPlotView::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  QString text = placeholder_;
  // A paint event cannot open a box: a plot that cannot be laid out says why in its place.
  try {
    if (const PlotLayout* layout = Layout()) {
      PaintPlot(painter, *layout);
      return;
    }
  } catch (const std::exception& failure) {
    text = QString::fromStdString(FailureMessage(failure));
  }
  painter.fillRect(rect(), Qt::white);
  painter.setPen(Colour(PlotAxisColour));
  painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, text);
}

}  // namespace liftconv
