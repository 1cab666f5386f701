/*
 * Holds the last converted file until its window is on the screen, and works out its figures just
 * then. Follow stores the conversion as pending; Show, or Follow itself when the window is
 * visible, hands it to ShowCurve, which makes it the curve shown and calls Redraw. Redraw fills
 * both the text pane and the plot, and the motion check goes through it too. A lobe is held
 * through shared pointers, so a reference can outlast the curve it was taken from.
 */
#include "ui/LiftCurve.h"

#include <stdexcept>
#include <utility>

#include <QAction>
#include <QFile>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QPlainTextEdit>

#include "curve/Figures.h"
#include "names/Names.h"
#include "platform/Menus.h"
#include "run/LobeRun.h"
#include "settings/RunSettings.h"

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
  // The message is put in last, so a "%1" inside it stays as it is instead of being taken for a
  // place marker.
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
  // There is nothing to hold as a reference until ShowCurve has set a curve.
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
                                std::shared_ptr<const RigConversion> lobe) {
  // Starts without a master, then copies in the reference as it stands now; choosing another one
  // later does not change this curve's comparison.
  shown_ = ShownCurve{fileName, std::move(lobe), std::nullopt, ""};
  if (reference_) {
    shown_->master = *reference_->profile;
    shown_->masterName = reference_->name;
  }
  referenceAction_->setEnabled(true);
  Redraw();
}

void LiftCurveWindow::ShowMotion(bool show) {
  showMotion_ = show;
  // Without a curve just the choice is kept, and the first Redraw applies it.
  if (shown_) Redraw();
}

void LiftCurveWindow::UseAsReference() {
  // The curve shown stays as it is: the reference is for the curves shown after it.
  if (shown_) {
    // The pointer leads to the profile but shares ownership of the whole lobe, which so lives on
    // after shown_ has moved to another file.
    reference_ =
        Reference{ShownName(shown_->fileName).toStdString(),
                  std::shared_ptr<const LiftProfile>(shown_->lobe, &shown_->lobe->tables.profile)};
  }
}

// Requires shown_ to hold a curve: ShowCurve sets it first, ShowMotion checks it.
void LiftCurveWindow::Redraw() {
  const ShownCurve& shown = *shown_;
  const QString name = ShownName(shown.fileName);
  // The window's settings are its two checks: no degrees per line (figures per line), no
  // checking heights (the master aligned at the peak), no smoothing and no tolerance.
  std::vector<GivenSetting> given;
  if (showMotion_) given.push_back({Setting::Motion, ""});
  if (shown.master) given.push_back({Setting::Reference, shown.masterName});
  const RunSettings settings = ComposeSettings(given);
  RigRequest rig = settings.rig;
  // The setting above carries just the master's name; its values go in here.
  rig.master = shown.master;
  LobeFigures figures = FigureLobe(name.toStdString(), *shown.lobe, settings.summary, rig);
  // Must be read before SetCurve, which may change the count.
  const int panelsBefore = plot_->PanelCount();
  figures_->setPlainText(FiguresText(name, figures.summary));
  const std::shared_ptr<const LiftProfile> values(shown.lobe, &shown.lobe->tables.profile);
  plot_->SetCurve(values, static_cast<std::ptrdiff_t>(shown.lobe->tables.peakIndex),
                  std::move(figures.plot));
  // The lift keeps its room: the window grows by the panels added and shrinks by those removed.
  const int added = plot_->PanelCount() - panelsBefore;
  // From 1 panel to 3, added is 2 and the window grows by two blocks; from 3 to 1 it is -2 and
  // shrinks as much.
  if (added != 0) resize(width(), height() + static_cast<int>(added * PlotPanelBlock));
}

// --- LiftCurve ---

LiftCurve::LiftCurve(TForm& form) : QObject(form.Window()), form_(form) {}

LiftCurve& LiftCurve::Attach(TForm& form, std::initializer_list<TMemo*> panes) {
  // The form's window is the QObject parent: it deletes the curve, and Of finds the curve among
  // its children.
  auto* curve = new LiftCurve(form);
  const TNotifyEvent show = [curve](TObject* /*Sender*/) { curve->Show(); };
  for (TMemo* memo : panes) AddPaneMenuItem(*memo, ShowLiftCurveCaption, ShowLiftCurveKey(), show);
  AddFormShortcut(form, ShowLiftCurveKey(), show);
  return *curve;
}

LiftCurve& LiftCurve::Of(const TForm& form) {
  // LiftCurve declares no Q_OBJECT, which qobject_cast needs, hence the dynamic_cast.
  for (QObject* child : form.Window()->children())
    if (auto* curve = dynamic_cast<LiftCurve*>(child)) return *curve;
  throw std::logic_error("The form has no lift curve attached");
}

void LiftCurve::Follow(std::string fileName, LiftProfile profile, std::ptrdiff_t peakIndex) {
  // Replaces a file still waiting: of several converted while the window is hidden, the last alone
  // is shown.
  pending_ = ConvertedFile{std::move(fileName),
                           std::make_shared<const RigConversion>(LobeOfValues(
                               std::move(profile), static_cast<std::size_t>(peakIndex)))};
  if (window_ && window_->isVisible()) ShowPending();
}

void LiftCurve::Show() {
  // The QPointer turns null if the window is destroyed, and a new one is then made.
  if (!window_) window_ = new LiftCurveWindow(form_.Window());
  ShowPending();
  window_->show();
  window_->raise();
  window_->activateWindow();
}

void LiftCurve::ShowPending() {
  // With nothing new the window keeps its curve, or its placeholder text when no file has come
  // yet.
  if (!pending_) return;
  window_->ShowCurve(pending_->fileName, pending_->lobe);
  pending_.reset();
}

}  // namespace liftconv
