#pragma once
// Windows: the system calls that loading and saving make, reached through one table so that a
// test can make any of them fail in turn and watch what the file layer does about it.
// Production code never changes the table; the defaults are the plain Win32 calls.

#include <windows.h>

#include "files/internal/SystemCallsInForce.h"

namespace liftconv {

struct SystemCalls {
  decltype(&::CreateFileW) CreateFile;
  decltype(&::GetFileAttributesW) GetFileAttributes;
  decltype(&::GetFileInformationByHandle) GetFileInformation;
  decltype(&::GetFileType) GetFileType;
  decltype(&::ReadFile) ReadFile;
  decltype(&::WriteFile) WriteFile;
  decltype(&::FlushFileBuffers) FlushFileBuffers;
  decltype(&::CloseHandle) CloseHandle;
  decltype(&::MoveFileExW) MoveFileEx;
  decltype(&::DeleteFileW) DeleteFile;
};

// The plain Win32 calls.
inline const SystemCalls& WindowsSystemCalls() {
  return PlainSystemCalls();
}

}  // namespace liftconv
