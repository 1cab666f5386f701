/*
 * Fills the Windows table with the Win32 functions themselves, no wrappers between.
 */
#include "files/internal/SystemCallsWindows.h"

namespace liftconv {
namespace {

// windows.h makes CreateFile and some others macros, which rename those members alike here and in
// the struct.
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

}  // namespace

const SystemCalls& PlainSystemCalls() {
  return windowsCalls;
}

}  // namespace liftconv
