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
std::atomic<std::size_t> nextFree{0};  // where the search for a free slot starts

static_assert(std::atomic<char*>::is_always_lock_free, "the signal handler reads the slots");

}  // namespace

// A slot is taken with a compare-and-swap, so that threads staging at once never share one.
int ListStagedTemporary(const std::string& name) {
  char* copy = new char[name.size() + 1];
  std::memcpy(copy, name.c_str(), name.size() + 1);
  const std::size_t start = nextFree.load(std::memory_order_relaxed);
  for (std::size_t tried = 0; tried < slots.size(); ++tried) {
    const std::size_t slot = (start + tried) % slots.size();
    char* empty = nullptr;
    if (!slots[slot].compare_exchange_strong(empty, copy, std::memory_order_seq_cst)) continue;
    nextFree.store((slot + 1) % slots.size(), std::memory_order_relaxed);
    return static_cast<int>(slot);
  }
  delete[] copy;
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
