/*
 * Shows one curve, or a text in its place, and puts off the layout work until it is needed.
 * SetCurve and ClearCurve only store their input, drop the cached layout and ask for a repaint;
 * paintEvent then calls Layout, which builds a new layout if the cache is empty or was made for
 * another size.
 */
#include "ui/LiftPlotView.h"

#include <exception>
#include <string>
#include <utility>

#include <QColor>
#include <QPaintEvent>
#include <QPainter>

#include "core/Errors.h"
#include "plot/PlotStyle.h"
#include "ui/PainterCanvas.h"

namespace liftconv {
namespace {

// The view's size before the window gives it one.
constexpr int PreferredWidth = 720;
constexpr int PreferredHeight = 420;

}  // namespace

LiftPlotView::LiftPlotView(QWidget* parent) : QWidget(parent) {
  // Qt no longer clears the background, so a paint has to cover the whole widget itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void LiftPlotView::SetCurve(std::shared_ptr<const LiftProfile> profile, std::ptrdiff_t peakIndex,
                            PlotOptions options) {
  profile_ = std::move(profile);
  peakIndex_ = peakIndex;
  options_ = std::move(options);
  placeholder_.clear();
  layout_.reset();
  // Both size hints grow with the panel count, so the enclosing layout has to ask for them again.
  updateGeometry();
  update();
}

int LiftPlotView::PanelCount() const {
  if (!profile_) return 0;
  return static_cast<int>(PlotPanelCount(profile_->size(), options_));
}

void LiftPlotView::ClearCurve(const QString& text) {
  profile_.reset();
  placeholder_ = text;
  layout_.reset();
  update();
}

// The pointer leads into the cache, so it holds only until the curve is changed or cleared, or
// until a call after a resize.
const PlotLayout* LiftPlotView::Layout() const {
  if (!profile_) return nullptr;
  const QSize size = this->size();
  if (!layout_ || layoutSize_ != size) {
    PlotOptions options = options_;
    options.width = size.width();
    // The panels come below the lift, which gets the rest of the height.
    options.height = size.height() - PanelCount() * PlotPanelBlock;
    // If LayOutPlot throws, the cache stays empty and the next call tries again.
    layout_.reset();
    layout_ = LayOutPlot(*profile_, peakIndex_, options);
    layoutSize_ = size;
  }
  return &*layout_;
}

QSize LiftPlotView::sizeHint() const {
  return {PreferredWidth, PreferredHeight + static_cast<int>(PanelCount() * PlotPanelBlock)};
}

QSize LiftPlotView::minimumSizeHint() const {
  return {static_cast<int>(PlotMinimumWidth),
          static_cast<int>(PlotMinimumHeight + PanelCount() * PlotPanelBlock)};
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
  // Reached without a curve or after a failure; the fill also covers whatever was drawn before the
  // exception.
  painter.fillRect(rect(), Qt::white);
  painter.setPen(QColor::fromRgb(static_cast<QRgb>(PlotAxisColour)));
  painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, text);
}

}  // namespace liftconv
