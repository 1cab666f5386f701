#include "platform/Forms.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>

#include <QApplication>
#include <QDropEvent>
#include <QEvent>
#include <QFile>
#include <QFont>
#include <QIcon>
#include <QMainWindow>
#include <QMargins>
#include <QMimeData>
#include <QScrollArea>
#include <QUrl>
#include <QWindow>

#include "core/Errors.h"
#include "platform/Dialogs.h"
#include "platform/internal/ErrorBox.h"
#include "core/Errors.h"
#include "files/DecimalSymbol.h"
#include "platform/internal/EventEdge.h"
#include "platform/FormatSettings.h"
#include "liftconv/Version.h"

namespace liftconv {

TApplication* Application = nullptr;

namespace {

constexpr int StartupFailure = 1;
constexpr const char* IconResource = ":/MAINICON";

// The kind of control a description row creates; dialogs are components without a widget.
std::unique_ptr<TComponent> CreateComponent(const ComponentDescription& row, QWidget* canvas) {
  const std::string name(row.Name);
  switch (row.Kind) {
    case ComponentKind::Label: {
      auto label = std::make_unique<TLabel>(name, canvas);
      label->SetBounds(row.Left, row.Top, row.Width, row.Height);
      label->SetCaption(row.Caption);
      return label;
    }
    case ComponentKind::Memo: {
      auto memo = std::make_unique<TMemo>(name, canvas);
      memo->SetBounds(row.Left, row.Top, row.Width, row.Height);
      memo->SetScrollBars(row.ScrollBars);
      return memo;
    }
    case ComponentKind::Button: {
      auto button = std::make_unique<TButton>(name, canvas);
      button->SetBounds(row.Left, row.Top, row.Width, row.Height);
      button->SetCaption(row.Caption);
      return button;
    }
    case ComponentKind::OpenDialog:
      return std::make_unique<TOpenDialog>(name);
    case ComponentKind::SaveDialog:
      return std::make_unique<TSaveDialog>(name);
  }
  throw std::logic_error("Unknown component kind for " + name);
}

// Re-reads the decimal symbol whenever the system announces a new locale.
class LocaleWatch final : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::LocaleChange) SetDecimalSeparator(UserDecimalSymbol());
    return QObject::eventFilter(watched, event);
  }
};

// The stored size is the outer one, frame included, but a window manager tells the frame's size
// only once the window is on the screen: the client area gives way to it the first time it is
// known.
class OuterSizeKeeper final : public QObject {
 public:
  OuterSizeKeeper(QWidget& window, QSize outer) : window_(window), outer_(outer) {}

  void Apply() {
    if (done_ || window_.windowHandle() == nullptr) return;
    const QMargins frame = window_.windowHandle()->frameMargins();
    if (frame.isNull()) return;
    done_ = true;
    window_.resize(outer_.width() - frame.left() - frame.right(),
                   outer_.height() - frame.top() - frame.bottom());
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Show:
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::ActivationChange:
        Apply();
        break;
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QWidget& window_;
  QSize outer_;
  bool done_ = false;
};

// Takes the drag of a local file anywhere on one window, panes included, and hands the dropped
// file to the form; other drags (text between panes) go on as before.
class FileDropFilter final : public QObject {
 public:
  FileDropFilter(QWidget& window, std::function<void(const std::string&)> handler)
      : window_(window), handler_(std::move(handler)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
      return QObject::eventFilter(watched, event);
    const auto* widget = qobject_cast<QWidget*>(watched);
    auto* drop = static_cast<QDropEvent*>(event);
    const std::optional<std::string> file = DroppedFile(drop->mimeData());
    if (widget == nullptr || widget->window() != &window_ || !file)
      return QObject::eventFilter(watched, event);
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (type == QEvent::Drop) {
      RunAtEventEdge([&] {
        ShowBusyUntilEventEnds();
        handler_(*file);
      });
    }
    return true;
  }

 private:
  // The first of the dragged names when it is a local file; the others are left alone, as the
  // window holds one file at a time.
  static std::optional<std::string> DroppedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls() || data->urls().isEmpty()) return std::nullopt;
    const QUrl url = data->urls().front();
    if (!url.isLocalFile()) return std::nullopt;
    return QFile::encodeName(url.toLocalFile()).toStdString();
  }

  QWidget& window_;
  std::function<void(const std::string&)> handler_;
};

std::string programName = "liftconv";

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// The display Qt was asked to open, as the user named it: `the X display ":99" named by
// DISPLAY`. Qt picks its platform from QT_QPA_PLATFORM (its name before any ":"), else X.
std::string DisplayDescription() {
  const std::string requested = Environment("QT_QPA_PLATFORM");
  const std::string platform = requested.substr(0, requested.find(':'));
  if (platform.starts_with("wayland") || (platform.empty() && Environment("DISPLAY").empty() &&
                                          !Environment("WAYLAND_DISPLAY").empty())) {
    const std::string name = Environment("WAYLAND_DISPLAY");
    return "the Wayland display \"" + (name.empty() ? std::string("wayland-0") : name) +
           "\" named by WAYLAND_DISPLAY";
  }
  if (platform.empty() || platform == "xcb")
    return "the X display \"" + Environment("DISPLAY") + "\" named by DISPLAY";
  return "Qt's \"" + platform + "\" platform named by QT_QPA_PLATFORM";
}

// Qt ends the process through a fatal message when its platform cannot open the display, with
// advice about reinstalling that does not fit a display that is simply not there. The program
// names the display instead and ends with status 1; Qt's warnings before it say why.
void StartupMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "%s: cannot open %s\n", programName.c_str(), DisplayDescription().c_str());
    std::fflush(stderr);
    std::_Exit(StartupFailure);
  }
  const QByteArray text = qFormatLogMessage(type, context, message).toLocal8Bit();
  std::fprintf(stderr, "%s\n", text.constData());
}

// True from ShowBusyUntilEventEnds to the end of the event.
bool busy = false;

void EndBusy() {
  if (!busy) return;
  busy = false;
  QApplication::restoreOverrideCursor();
}

void Report(const std::exception& failure) {
  try {
    if (Application != nullptr) {
      Application->HandleException(failure);
      return;
    }
  } catch (...) {
    // The box itself failed: standard error is all that is left.
  }
  std::fprintf(stderr, "%s\n", FailureMessage(failure).c_str());
}

}  // namespace

void ReportFailure(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& known) {
    Report(known);
  } catch (...) {
    Report(Exception(""));
  }
}

void RunAtEventEdge(const std::function<void()>& handler) {
  std::exception_ptr failure;
  try {
    handler();
  } catch (...) {
    failure = std::current_exception();
  }
  // The busy cursor ends with the event, before any box opens.
  EndBusy();
  if (failure) ReportFailure(failure);
}

void PostToEventLoop(std::function<void()> handler) {
  QMetaObject::invokeMethod(
      qApp, [handler = std::move(handler)] { RunAtEventEdge(handler); }, Qt::QueuedConnection);
}

void ShowBusyUntilEventEnds() {
  if (busy) return;
  busy = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible()) window->repaint();
}

// --- TForm ---

TForm::TForm(const FormDescription& description, std::span<const FormMethod> methods)
    : TComponent("Form"), window_(std::make_unique<QMainWindow>()) {
  window_->setWindowTitle(QString::fromLatin1(description.Caption.data(),
                                              static_cast<qsizetype>(description.Caption.size())));
  QFont font(QString::fromLatin1(description.FontName.data(),
                                 static_cast<qsizetype>(description.FontName.size())));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(description.FontPointSize);
  window_->setFont(font);

  scrollArea_ = new QScrollArea(window_.get());
  scrollArea_->setFrameShape(QFrame::NoFrame);
  scrollArea_->setFocusPolicy(Qt::NoFocus);
  scrollArea_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  canvas_ = new QWidget;
  // The labels size themselves while they are built, so the canvas has the font before they do.
  canvas_->setFont(font);

  std::vector<std::pair<int, QWidget*>> tabStops;
  for (const ComponentDescription& row : description.Components) {
    components_.push_back(CreateComponent(row, canvas_));
    if (const auto* control = dynamic_cast<const TControl*>(components_.back().get())) {
      if (row.TabOrder != ComponentDescription::NoTabStop)
        tabStops.emplace_back(row.TabOrder, control->Widget());
      else
        control->Widget()->setFocusPolicy(Qt::NoFocus);
    }
  }
  BindEvents(description, methods);

  std::sort(tabStops.begin(), tabStops.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 1; i < tabStops.size(); ++i)
    QWidget::setTabOrder(tabStops[i - 1].second, tabStops[i].second);

  // The canvas reaches exactly to the components' far edges, so the window scrolls only when it
  // is made smaller than they need.
  QRect extent;
  for (const QObject* child : canvas_->children())
    if (const auto* widget = qobject_cast<const QWidget*>(child)) extent |= widget->geometry();
  canvas_->setFixedSize(extent.right() + 1, extent.bottom() + 1);
  scrollArea_->setWidget(canvas_);
  scrollArea_->setWidgetResizable(false);
  window_->setCentralWidget(scrollArea_);

  window_->move(description.Left, description.Top);
  window_->resize(description.Width, description.Height);
  outerSize_ =
      std::make_unique<OuterSizeKeeper>(*window_, QSize(description.Width, description.Height));
  window_->installEventFilter(outerSize_.get());
  if (!tabStops.empty()) {
    firstTabStop_ = tabStops.front().second;
    firstTabStop_->setFocus();
  }
}

TForm::~TForm() {
  window_->removeEventFilter(outerSize_.get());
  if (fileDrops_) qApp->removeEventFilter(fileDrops_.get());
  // The components let go of their widgets before the window takes the rest with it.
  components_.clear();
}

void TForm::Show() {
  window_->show();
  static_cast<OuterSizeKeeper*>(outerSize_.get())->Apply();
  if (firstTabStop_ != nullptr) firstTabStop_->setFocus();
}

void TForm::AcceptFileDrops(std::function<void(const std::string&)> handler) {
  if (fileDrops_) qApp->removeEventFilter(fileDrops_.get());
  fileDrops_ = std::make_unique<FileDropFilter>(*window_, std::move(handler));
  qApp->installEventFilter(fileDrops_.get());
  window_->setAcceptDrops(true);
}

void TForm::Close() {
  window_->close();
}

void TForm::BindEvents(const FormDescription& description, std::span<const FormMethod> methods) {
  for (const ComponentDescription& row : description.Components) {
    if (row.OnClick.empty()) continue;
    const auto method = std::find_if(methods.begin(), methods.end(),
                                     [&row](const FormMethod& m) { return m.Name == row.OnClick; });
    if (method == methods.end()) {
      throw std::logic_error("The form has no method " + std::string(row.OnClick) +
                             " for the OnClick of " + std::string(row.Name));
    }
    Component<TButton>(row.Name)->OnClick = method->Handler;
  }
}

// --- TApplication ---

bool DisplayConfigured() {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

TApplication::TApplication(int& argc, char** argv) {
  if (argc > 0 && argv[0] != nullptr) programName = std::filesystem::path(argv[0]).filename();
  const QtMessageHandler previous = qInstallMessageHandler(StartupMessages);
  qt_ = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(previous);

  QApplication::setApplicationVersion(QString::fromLatin1(ProgramVersion));
  if (QFile::exists(IconResource)) QApplication::setWindowIcon(QIcon(IconResource));
  SetDecimalSeparator(UserDecimalSymbol());
  localeWatch_ = std::make_unique<LocaleWatch>();
  qt_->installEventFilter(localeWatch_.get());
  if (Application == nullptr) Application = this;
}

TApplication::~TApplication() {
  forms_.clear();
  if (qt_) qt_->removeEventFilter(localeWatch_.get());
  if (Application == this) Application = nullptr;
}

int TApplication::Run() {
  if (mainForm_ == nullptr) return 0;
  mainForm_->Show();
  return QApplication::exec();
}

void TApplication::HandleException(const std::exception& failure) {
  ShowException(failure);
}

void TApplication::ShowException(const std::exception& failure) {
  CurrentUserDialogs().ShowErrorBox(Title, ErrorBoxText(FailureMessage(failure)));
}

}  // namespace liftconv
