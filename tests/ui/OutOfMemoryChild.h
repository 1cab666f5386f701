#pragma once
// The window under a memory limit, run in a process of its own: ui_test starts itself again with
// LIFTCONV_OUT_OF_MEMORY_FILE naming a big lift file, and its main runs this instead of the tests.

#include <string>

namespace liftconv {

// The variable that makes ui_test this child.
inline constexpr const char* OutOfMemoryFileVariable = "LIFTCONV_OUT_OF_MEMORY_FILE";

// Opens the sample, then "Open File" on `bigFile` under address-space limits that its load cannot
// meet, then the sample again with no limit; writes what each step left to standard output.
// Returns the process's exit status.
int RunOutOfMemoryChild(const std::string& bigFile);

}  // namespace liftconv
