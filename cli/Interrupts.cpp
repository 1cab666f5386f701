#include "cli/Interrupts.h"

#include <signal.h>
#include <unistd.h>

#include "files/StagedTemporaries.h"

namespace liftconv {
namespace {

constexpr int Interrupts[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int SignalExitBase = 128;

sigset_t maskBeforeHold;  // what InterruptsHeld gives back

void EndOnInterrupt(int signal) {
  RemoveStagedTemporaries();
  ::_exit(SignalExitBase + signal);
}

sigset_t InterruptSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : Interrupts) sigaddset(&set, signal);
  return set;
}

}  // namespace

void InstallInterruptHandlers() {
  struct sigaction action {};
  action.sa_handler = EndOnInterrupt;
  action.sa_mask = InterruptSet();  // one handler at a time
  for (const int signal : Interrupts) {
    // A signal ignored by whoever started us (a background job of a plain shell) stays ignored.
    struct sigaction previous {};
    if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
    ::sigaction(signal, &action, nullptr);
  }
}

InterruptsHeld::InterruptsHeld() {
  const sigset_t set = InterruptSet();
  ::sigprocmask(SIG_BLOCK, &set, &maskBeforeHold);
}

InterruptsHeld::~InterruptsHeld() {
  ::sigprocmask(SIG_SETMASK, &maskBeforeHold, nullptr);
}

}  // namespace liftconv
