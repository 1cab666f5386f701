// Windows: Ctrl+C and Ctrl+Break, and the console's closing, end liftconv as the signals do on
// Linux: every staged temporary removed, the outputs already in place kept, and the status of
// the matching signal (an interrupt from the keyboard 128+2, the console gone 128+1).
#include <windows.h>

#include "cli/Interrupts.h"
#include "files/StagedTemporaries.h"

namespace liftconv {
namespace {

constexpr UINT KeyboardInterruptStatus = 128 + 2;  // as SIGINT
constexpr UINT ConsoleGoneStatus = 128 + 1;        // as SIGHUP

// Held by a group of renames, so that the handler (on a thread of its own) waits for its end.
SRWLOCK commitLock = SRWLOCK_INIT;

BOOL WINAPI EndOnControlEvent(DWORD event) {
  UINT status = 0;
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      status = KeyboardInterruptStatus;
      break;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      status = ConsoleGoneStatus;
      break;
    default:
      return FALSE;
  }
  ::AcquireSRWLockExclusive(&commitLock);
  RemoveStagedTemporaries();
  // At once, as _exit does: no static destructors racing the thread that was interrupted.
  ::TerminateProcess(::GetCurrentProcess(), status);
  return TRUE;
}

}  // namespace

void InstallInterruptHandlers() {
  // Started with Ctrl+C ignored (start /b, or a parent's CREATE_NEW_PROCESS_GROUP), the program
  // keeps ignoring it, as a Linux program keeps an ignored SIGINT; Ctrl+Break still ends it.
  ::SetConsoleCtrlHandler(EndOnControlEvent, TRUE);
}

InterruptsHeld::InterruptsHeld() {
  ::AcquireSRWLockExclusive(&commitLock);
}

InterruptsHeld::~InterruptsHeld() {
  ::ReleaseSRWLockExclusive(&commitLock);
}

}  // namespace liftconv
