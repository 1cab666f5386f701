#pragma once
// SIGINT, SIGTERM and SIGHUP end liftconv with 128+signal after removing every temporary file
// that a save has staged (StagedTemporaries); outputs already in place stay. On Windows the
// console's control events do the same (cli/InterruptsWindows.cpp says with which status).

namespace liftconv {

// Installs the handler for the three signals (the program's entry calls it once).
void InstallInterruptHandlers();

// Holds the three signals back for its lifetime, so that a group of renames is done whole or not
// at all; one that came meanwhile is handled when it ends. One at a time, never nested.
class InterruptsHeld {
 public:
  InterruptsHeld();
  ~InterruptsHeld();
  InterruptsHeld(const InterruptsHeld&) = delete;
  InterruptsHeld& operator=(const InterruptsHeld&) = delete;
};

}  // namespace liftconv
