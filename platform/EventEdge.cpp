// The edge of every event: what a handler throws goes to the error box, never into Qt's event
// loop, and the busy cursor of long work ends with the event.
#include <cstdio>
#include <exception>
#include <functional>

#include <QApplication>
#include <QCursor>
#include <QWidget>

#include "core/Errors.h"
#include "platform/Forms.h"
#include "platform/internal/EventEdge.h"

namespace liftconv {
namespace {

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

}  // namespace liftconv
