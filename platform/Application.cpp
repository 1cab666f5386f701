// The application object: opening the display (and saying plainly which one failed), the
// program's icon and version, the decimal symbol kept in step with the locale, the error box.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QIcon>
#include <QObject>

#include "core/Errors.h"
#include "files/DecimalSymbol.h"
#include "liftconv/Version.h"
#include "platform/FormatSettings.h"
#include "platform/Forms.h"
#include "platform/UserDialogs.h"
#include "platform/internal/ErrorBox.h"

namespace liftconv {

TApplication* Application = nullptr;

namespace {

constexpr int StartupFailure = 1;
constexpr const char* IconResource = ":/MAINICON";

// Re-reads the decimal symbol whenever the system announces a new locale.
class LocaleWatch final : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::LocaleChange) SetDecimalSeparator(UserDecimalSymbol());
    return QObject::eventFilter(watched, event);
  }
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

}  // namespace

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
