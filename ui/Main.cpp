// liftconv-gui: the window of the lift converter.
//   liftconv-gui [FILE]
// FILE, when given, is opened at start as "Open File" opens a chosen file; the desktop's "Open
// with" and its menu entry hand a file over this way.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QPixmap>

#include "liftconv/Version.h"
#include "platform/Forms.h"
#include "ui/Lift1.h"

namespace {

constexpr int Closed = 0;
constexpr int StartupFailed = 1;
constexpr int BadUsage = 2;

// When set, the window is drawn into this PNG file once it has started (and opened FILE), and
// the program ends: pictures of the window for its documentation, and a check of an installed
// copy where there is no screen.
constexpr const char* PictureVariable = "LIFTCONV_GUI_PICTURE";

constexpr const char* Usage =
    "Usage: liftconv-gui [FILE]\n"
    "Shows the window of the cam lift converter; FILE, a lift file, is opened at start.\n"
    "  -h, --help     show this help and end\n"
    "      --version  show the version and end\n";

// What the command line asks of the program before the display is opened.
struct Request {
  std::string file;  // empty for none
  int endWith = -1;  // the status to end with at once, or -1 to show the window
};

Request ReadArguments(int argc, char** argv) {
  Request request;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (!optionsEnded && (argument == "-h" || argument == "--help")) {
      std::fputs(Usage, stdout);
      return {{}, Closed};
    }
    if (!optionsEnded && argument == "--version") {
      std::printf("liftconv-gui %s\n", liftconv::ProgramVersion);
      return {{}, Closed};
    }
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && argument.size() > 1 && argument.front() == '-') {
      std::fprintf(stderr, "liftconv-gui: unknown option '%s'\n%s", argv[i], Usage);
      return {{}, BadUsage};
    } else if (request.file.empty()) {
      request.file = std::filesystem::absolute(argv[i]).string();
    } else {
      std::fprintf(stderr, "liftconv-gui: one lift file at a time\n%s", Usage);
      return {{}, BadUsage};
    }
  }
  return request;
}

// Draws the window into `file` once the events before it are done, then closes the window.
void PostPictureAndClose(std::string file) {
  liftconv::PostToEventLoop([file = std::move(file)] {
    const QImage picture = liftconv::Form1->Window()->grab().toImage();
    if (!picture.save(QString::fromLocal8Bit(file.c_str()), "PNG"))
      std::fprintf(stderr, "liftconv-gui: cannot write the picture %s\n", file.c_str());
    liftconv::Form1->Close();
  });
}

}  // namespace

int main(int argc, char** argv) {
  using namespace liftconv;
  if (!DisplayConfigured()) {
    std::fprintf(stderr,
                 "liftconv-gui: no display to show the window on: set DISPLAY or "
                 "WAYLAND_DISPLAY, or QT_QPA_PLATFORM=offscreen to run without one\n");
    return StartupFailed;
  }
  TApplication application(argc, argv);
  // Ties the window to its menu entry and icon (the Wayland app id, the X startup notice).
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.liftconv.Liftconv"));
  // Qt has taken its own options (-platform, -style, ...) out of argv.
  const Request request = ReadArguments(argc, argv);
  if (request.endWith >= 0) return request.endWith;
  try {
    Application->Title = ApplicationTitle;
    Application->CreateForm(Form1);
    if (!request.file.empty())
      PostToEventLoop([file = request.file] { Form1->OpenLiftFile(file); });
    if (const char* picture = std::getenv(PictureVariable)) PostPictureAndClose(picture);
    Application->Run();
    return Closed;
  } catch (...) {
    // The same road as a failure at the edge of an event handler.
    ReportFailure(std::current_exception());
  }
  // A start-up that failed is a failure, even once its box has been closed.
  return StartupFailed;
}
