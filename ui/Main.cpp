// liftconv-gui: the window of the lift converter.
#include <cstdio>
#include <exception>

#include "platform/Forms.h"
#include "ui/Lift1.h"

namespace {

constexpr int Closed = 0;
constexpr int StartupFailed = 1;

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
  try {
    Application->Initialize();
    Application->Title = ApplicationTitle;
    Application->CreateForm(Form1);
    Application->Run();
    return Closed;
  } catch (...) {
    // The same road as a failure at the edge of an event handler.
    ReportFailure(std::current_exception());
  }
  // A start-up that failed is a failure, even once its box has been closed.
  return StartupFailed;
}
