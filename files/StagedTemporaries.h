#pragma once
// The temporary files that saves have staged and not yet renamed or removed, listed where a
// signal handler can reach them: an interrupted program removes them before it ends.

#include <cstddef>
#include <string>

namespace liftconv {

// The most temporaries staged at once; a save beyond it fails as one that cannot create its file.
inline constexpr std::size_t MaxStagedTemporaries = 1024;

// Lists `name` (a copy is kept); returns its slot, or -1 when every slot is taken.
int ListStagedTemporary(const std::string& name);

// Takes the temporary in `slot` off the list (it was renamed or removed); -1 does nothing.
void UnlistStagedTemporary(int slot) noexcept;

// Removes every listed temporary. Safe in a signal handler that interrupts the thread that
// lists and unlists them (it only reads the slots and calls unlink). On Windows, where the
// console's handler runs on a thread of its own, it locks the list for good: end the program
// right after.
void RemoveStagedTemporaries() noexcept;

}  // namespace liftconv
