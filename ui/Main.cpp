// liftconv-gui: the window of the lift converter.
#include <cstdio>
#include <new>

#include "core/Errors.h"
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
  } catch (const Exception& failure) {
    Application->ShowException(failure);
  } catch (const std::bad_alloc& failure) {
    Application->ShowException(failure);
  } catch (...) {
    try {
      throw Exception("");
    } catch (const Exception& failure) {
      Application->ShowException(failure);
    }
  }
  // A start-up that failed is a failure, even once its box has been closed.
  return StartupFailed;
}
