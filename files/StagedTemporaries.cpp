#include "files/StagedTemporaries.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>

namespace liftconv {
namespace {

// Each slot owns a copy of a name (new[]), or is null. A slot is filled before its file is
// created and emptied after the file is gone or renamed, so a handler that runs in between
// unlinks at worst a name that no longer exists.
std::array<std::atomic<char*>, MaxStagedTemporaries> slots{};
std::size_t nextFree = 0;  // where the search for a free slot starts

static_assert(std::atomic<char*>::is_always_lock_free, "the signal handler reads the slots");

}  // namespace

int ListStagedTemporary(const std::string& name) {
  for (std::size_t tried = 0; tried < slots.size(); ++tried) {
    const std::size_t slot = (nextFree + tried) % slots.size();
    if (slots[slot].load(std::memory_order_relaxed) != nullptr) continue;
    char* copy = new char[name.size() + 1];
    std::memcpy(copy, name.c_str(), name.size() + 1);
    slots[slot].store(copy, std::memory_order_seq_cst);
    nextFree = (slot + 1) % slots.size();
    return static_cast<int>(slot);
  }
  return -1;
}

void UnlistStagedTemporary(int slot) noexcept {
  if (slot < 0) return;
  delete[] slots[static_cast<std::size_t>(slot)].exchange(nullptr, std::memory_order_seq_cst);
}

void RemoveStagedTemporaries() noexcept {
  for (std::atomic<char*>& slot : slots) {
    const char* name = slot.load(std::memory_order_seq_cst);
    if (name != nullptr) ::unlink(name);
  }
}

}  // namespace liftconv
