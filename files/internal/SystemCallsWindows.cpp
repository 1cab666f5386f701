/*
 * Holds the Win32 table and the pointer to the one in force, which scopes swap and restore.
 */
#include "files/internal/SystemCallsWindows.h"

namespace liftconv {
namespace {

// Designated initializers must keep the order in which the struct declares its members.
const SystemCalls windowsCalls{
    .CreateFile = ::CreateFileW,
    .GetFileAttributes = ::GetFileAttributesW,
    .GetFileInformation = ::GetFileInformationByHandle,
    .GetFileType = ::GetFileType,
    .ReadFile = ::ReadFile,
    .WriteFile = ::WriteFile,
    .FlushFileBuffers = ::FlushFileBuffers,
    .CloseHandle = ::CloseHandle,
    .MoveFileEx = ::MoveFileExW,
    .DeleteFile = ::DeleteFileW,
};

const SystemCalls* current = &windowsCalls;

}  // namespace

const SystemCalls& WindowsSystemCalls() {
  return windowsCalls;
}

const SystemCalls& CurrentSystemCalls() {
  return *current;
}

// previous_ is saved before the body overwrites `current`.
ScopedSystemCalls::ScopedSystemCalls(const SystemCalls& calls) : previous_(current) {
  current = &calls;
}

// Nested scopes must end in reverse order, or an outer table is restored too early.
ScopedSystemCalls::~ScopedSystemCalls() {
  current = previous_;
}

}  // namespace liftconv
