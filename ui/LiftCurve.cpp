#include "ui/LiftCurve.h"

#include <stdexcept>
#include <utility>

#include <QAction>
#include <QFile>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QPlainTextEdit>

#include "curve/Figures.h"
#include "curve/RigSummary.h"
#include "names/Names.h"
#include "platform/Menus.h"
#include "plot/RigPlot.h"

namespace liftconv {
namespace {

constexpr int FiguresWidth = 320;
constexpr int InitialWidth = 1040;
constexpr int InitialHeight = 480;
constexpr const char* NoFileYet = "No lift file has been opened yet.";

// A file name as the window shows it: its last part, decoded as the file dialog encoded it.
QString ShownName(const std::string& fileName) {
  return QFile::decodeName(QByteArray::fromStdString(SplitPath(fileName).name));
}

QString FiguresText(const QString& name, const LiftSummary& summary) {
  QStringList text{name, QString()};
  for (const std::string& line : DescribeFigures(summary)) text << QString::fromStdString(line);
  text << QString();
  if (summary.warnings.empty())
    text << QStringLiteral("No warnings.");
  else
    text << QStringLiteral("Warnings:");
  for (const LiftWarning& warning : summary.warnings)
    text << QStringLiteral("line %1: %2")
                .arg(warning.line)
                .arg(QString::fromStdString(warning.message));
  return text.join(u'\n');
}

}  // namespace

QKeySequence ShowLiftCurveKey() {
  return QKeySequence(Qt::CTRL | Qt::Key_L);
}

// --- LiftCurveWindow ---

LiftCurveWindow::LiftCurveWindow(QWidget* owner)
    : QWidget(owner, Qt::Window),
      plot_(new LiftPlotView),
      figures_(new QPlainTextEdit),
      motionAction_(AddWidgetMenuItem(*plot_, ShowMotionPanelsCaption, true,
                                      [this](bool checked) { ShowMotion(checked); })),
      referenceAction_(AddWidgetMenuItem(*plot_, UseAsReferenceCaption, false,
                                         [this](bool /*checked*/) { UseAsReference(); })) {
  referenceAction_->setEnabled(false);
  setWindowTitle(QString::fromLatin1(LiftCurveCaption));
  figures_->setReadOnly(true);
  figures_->setFixedWidth(FiguresWidth);
  figures_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(plot_, 1);
  layout->addWidget(figures_);
  plot_->ClearCurve(QString::fromLatin1(NoFileYet));
  resize(InitialWidth, InitialHeight);
}

void LiftCurveWindow::ShowCurve(const std::string& fileName,
                                std::shared_ptr<const LiftProfile> profile,
                                std::ptrdiff_t peakIndex, const LiftSummary& summary) {
  shown_ = ShownCurve{fileName, std::move(profile), peakIndex, summary, RigRequest{}};
  if (reference_) {
    shown_->rig.master = *reference_->profile;
    shown_->rig.masterName = reference_->name;
  }
  referenceAction_->setEnabled(true);
  Redraw();
}

void LiftCurveWindow::ShowMotion(bool show) {
  showMotion_ = show;
  if (shown_) Redraw();
}

void LiftCurveWindow::UseAsReference() {
  // The curve shown stays as it is: the reference is for the curves shown after it.
  if (shown_) reference_ = Reference{ShownName(shown_->fileName).toStdString(), shown_->profile};
}

void LiftCurveWindow::Redraw() {
  ShownCurve& shown = *shown_;
  const LiftProfile& values = *shown.profile;
  const QString name = ShownName(shown.fileName);
  // The window reads no options: no degrees per line (figures per line), no checking heights
  // (the master aligned at the peak), no smoothing and no tolerance.
  shown.rig.motion = showMotion_;
  LiftSummary summary = shown.summary;
  AddRigFigures(values, values, summary, shown.rig);
  PlotOptions options =
      RigPlotOptions(name.toStdString(), values, SummaryOptions{}, shown.rig, summary.master);
  const int panelsBefore = plot_->PanelCount();
  figures_->setPlainText(FiguresText(name, summary));
  plot_->SetCurve(shown.profile, shown.peakIndex, std::move(options));
  // The lift keeps its room: the window grows by the panels added and shrinks by those removed.
  const int added = plot_->PanelCount() - panelsBefore;
  if (added != 0) resize(width(), height() + static_cast<int>(added * PlotPanelBlock));
}

// --- LiftCurve ---

LiftCurve::LiftCurve(TForm& form) : QObject(form.Window()), form_(form) {}

LiftCurve& LiftCurve::Attach(TForm& form, std::initializer_list<TMemo*> panes) {
  auto* curve = new LiftCurve(form);
  const TNotifyEvent show = [curve](TObject* /*Sender*/) { curve->Show(); };
  for (TMemo* memo : panes) AddPaneMenuItem(*memo, ShowLiftCurveCaption, ShowLiftCurveKey(), show);
  AddFormShortcut(form, ShowLiftCurveKey(), show);
  return *curve;
}

LiftCurve& LiftCurve::Of(const TForm& form) {
  for (QObject* child : form.Window()->children())
    if (auto* curve = dynamic_cast<LiftCurve*>(child)) return *curve;
  throw std::logic_error("The form has no lift curve attached");
}

void LiftCurve::Follow(std::string fileName, LiftProfile profile, std::ptrdiff_t peakIndex) {
  pending_ = ConvertedFile{std::move(fileName),
                           std::make_shared<const LiftProfile>(std::move(profile)), peakIndex};
  if (window_ && window_->isVisible()) ShowPending();
}

void LiftCurve::Show() {
  if (!window_) window_ = new LiftCurveWindow(form_.Window());
  ShowPending();
  window_->show();
  window_->raise();
  window_->activateWindow();
}

void LiftCurve::ShowPending() {
  if (!pending_) return;
  const LiftSummary summary = SummarizeLift(*pending_->profile, pending_->peakIndex);
  window_->ShowCurve(pending_->fileName, pending_->profile, pending_->peakIndex, summary);
  pending_.reset();
}

}  // namespace liftconv
