#pragma once
// The plot of a lift curve on the screen: a widget that lays the plot out for its own size each
// time that size changes, and draws the layout as it stands through the plot's one drawing on a
// PainterCanvas, so the window shows what the SVG file shows.

#include <cstddef>
#include <memory>
#include <optional>

#include <QString>
#include <QWidget>

#include "core/LiftProfile.h"
#include "plot/PlotGeometry.h"

namespace liftconv {

class LiftPlotView final : public QWidget {
 public:
  explicit LiftPlotView(QWidget* parent = nullptr);

  // The curve to draw: a profile with its peak (0 <= peakIndex < size), and the plot's title and
  // extras (the motion panels, a master); the size is the view's own. The panels share the
  // view's height with the lift, which keeps at least the plot's minimum height.
  void SetCurve(std::shared_ptr<const LiftProfile> profile, std::ptrdiff_t peakIndex,
                PlotOptions options);
  // No curve: the view shows `text` in its middle instead.
  void ClearCurve(const QString& text);

  bool HasCurve() const { return profile_ != nullptr; }
  // The panels that the layout puts below the lift for the extras given.
  int PanelCount() const;
  // The layout for the view's present size; none without a curve.
  const PlotLayout* Layout() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::shared_ptr<const LiftProfile> profile_;
  std::ptrdiff_t peakIndex_ = 0;
  PlotOptions options_;
  QString placeholder_;
  // Laid out again only when the size or the curve changes; a repaint reuses it.
  mutable std::optional<PlotLayout> layout_;
  mutable QSize layoutSize_;
};

}  // namespace liftconv
