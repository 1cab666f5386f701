#include "files/StagedTemporaries.h"

#include <windows.h>

#include <array>

#include "files/WideNames.h"
#include "files/internal/StagingLock.h"

namespace liftconv {
namespace {

// Each slot owns the name as the system call takes it, or is empty. Every access holds the lock.
std::array<std::wstring, MaxStagedTemporaries> slots;
std::size_t nextFree = 0;  // where the search for a free slot starts

// Reentrant, so that a save may list a name while it holds the lock for the name's creation.
struct Section {
  Section() { ::InitializeCriticalSection(&section); }
  CRITICAL_SECTION section;
};

CRITICAL_SECTION& Lock() {
  static Section lock;
  return lock.section;
}

}  // namespace

StagingLock::StagingLock() {
  ::EnterCriticalSection(&Lock());
}

StagingLock::~StagingLock() {
  ::LeaveCriticalSection(&Lock());
}

int ListStagedTemporary(const std::string& name) {
  const StagingLock locked;
  for (std::size_t tried = 0; tried < slots.size(); ++tried) {
    const std::size_t slot = (nextFree + tried) % slots.size();
    if (!slots[slot].empty()) continue;
    slots[slot] = SystemName(name);
    nextFree = (slot + 1) % slots.size();
    return static_cast<int>(slot);
  }
  return -1;
}

void UnlistStagedTemporary(int slot) noexcept {
  if (slot < 0) return;
  const StagingLock locked;
  std::wstring().swap(slots[static_cast<std::size_t>(slot)]);
}

void RemoveStagedTemporaries() noexcept {
  // Entered and never left: the program ends right after, and no save may stage another file.
  ::EnterCriticalSection(&Lock());
  for (const std::wstring& name : slots)
    if (!name.empty()) ::DeleteFileW(name.c_str());
}

}  // namespace liftconv
