#pragma once
// The "Lift curve" window: the plot of the last lift file that "Open File" converted, with the
// curve's figures and warnings beside it. "Show Lift Curve" in the panes' context menu, or its
// shortcut in the main window, opens it; from then on it follows every "Open File" that converts
// a file. A cancelled or failed "Open File" leaves it showing the curve that the result panes
// still hold.
//
// Its plot's context menu holds two checks of a measured lobe: "Show Motion Panels" (off at
// first) adds the velocity and acceleration per line below the lift and their figures beside
// it; "Use as Reference" holds the curve shown as the master that every curve shown after it is
// compared with, aligned at the peak (the master's grey overlay, a deviation panel and figure).
//
// Unused, it costs "Open File" nothing but keeping the values just converted: their figures are
// worked out only when the window shows them.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include "core/LiftProfile.h"
#include "platform/Forms.h"
#include "rig/RigConversion.h"
#include "ui/LiftPlotView.h"

class QAction;
class QPlainTextEdit;

namespace liftconv {

inline constexpr const char* LiftCurveCaption = "Lift curve";
inline constexpr const char* ShowLiftCurveCaption = "Show Lift Curve";
inline constexpr const char* ShowMotionPanelsCaption = "Show Motion Panels";
inline constexpr const char* UseAsReferenceCaption = "Use as Reference";

// Ctrl+L: none of Qt's standard keys, nothing that the panes take, and no button has a mnemonic.
QKeySequence ShowLiftCurveKey();

// The window itself: the plot, and the figures and warnings in a read-only pane at its right.
class LiftCurveWindow final : public QWidget {
 public:
  explicit LiftCurveWindow(QWidget* owner);

  // The curve of `fileName`: its values and their peak, as converted.
  void ShowCurve(const std::string& fileName, std::shared_ptr<const RigConversion> lobe);

  LiftPlotView* Plot() const { return plot_; }
  QPlainTextEdit* Figures() const { return figures_; }
  // The plot's context menu entries.
  QAction* MotionPanelsAction() const { return motionAction_; }
  QAction* UseAsReferenceAction() const { return referenceAction_; }

 private:
  struct ShownCurve {
    std::string fileName;
    std::shared_ptr<const RigConversion> lobe;
    std::optional<LiftProfile> master;  // the reference it is compared with
    std::string masterName;
  };
  struct Reference {
    std::string name;  // as the window shows it
    std::shared_ptr<const LiftProfile> profile;
  };

  void ShowMotion(bool show);
  void UseAsReference();
  // Draws the curve shown with the extras asked for, and tells its figures.
  void Redraw();

  LiftPlotView* plot_;
  QPlainTextEdit* figures_;
  QAction* motionAction_;
  QAction* referenceAction_;
  bool showMotion_ = false;
  std::optional<ShownCurve> shown_;
  std::optional<Reference> reference_;
};

// The curve of one main window: what "Open File" converted last, and the window that shows it,
// made when it is first asked for. Owned by the main window; it has no field in the form.
class LiftCurve final : public QObject {
 public:
  // Adds "Show Lift Curve" to the context menu of each pane and its shortcut to the form's
  // window.
  static LiftCurve& Attach(TForm& form, std::initializer_list<TMemo*> panes);
  // The curve attached to `form`; throws std::logic_error when there is none.
  static LiftCurve& Of(const TForm& form);

  // A file that "Open File" has just converted: its name, its values and their peak. A window on
  // the screen shows it at once; otherwise it is summarised when shown.
  void Follow(std::string fileName, LiftProfile profile, std::ptrdiff_t peakIndex);

  // Shows the window with the last file followed and brings it to the front.
  void Show();

  // The window; nullptr until first shown.
  LiftCurveWindow* Window() const { return window_.data(); }

 private:
  explicit LiftCurve(TForm& form);
  void ShowPending();

  struct ConvertedFile {
    std::string fileName;
    std::shared_ptr<const RigConversion> lobe;
  };

  TForm& form_;
  QPointer<LiftCurveWindow> window_;
  std::optional<ConvertedFile> pending_;
};

}  // namespace liftconv
