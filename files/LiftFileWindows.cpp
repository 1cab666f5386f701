// Lift files on disk, Windows: the same promises as on Linux through the Win32 calls. Names are
// UTF-8 up to the call and UTF-16 in it; a file is read with share modes that let other programs
// read, write and delete it meanwhile; a save writes a temporary beside the target, flushes it,
// and moves it over the target with MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH. The part
// that no system call decides is shared, in LiftFile.cpp.
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <utility>

#include "files/LiftFile.h"
#include "files/StagedTemporaries.h"
#include "files/WideNames.h"
#include "files/internal/LiftFileParts.h"
#include "files/internal/StagingLock.h"
#include "files/internal/SystemCallsWindows.h"

namespace liftconv {

using namespace lift_file;

namespace {

// Others may read, write, rename and delete a file while we read it or stage it; a control
// event's handler deletes a temporary that is still open.
constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A handle kept in the int of the shared interface: Windows keeps handles within 32 bits so that
// 32- and 64-bit programs can share them, and INVALID_HANDLE_VALUE becomes -1.
int HandleNumber(HANDLE handle) {
  return static_cast<int>(::HandleToLong(handle));
}
HANDLE HandleOf(int number) {
  return ::LongToHandle(number);
}

void WriteAll(HANDLE file, std::string_view text) {
  const SystemCalls& calls = CurrentSystemCalls();
  constexpr std::size_t MaxPiece = std::size_t{1} << 30;
  std::size_t done = 0;
  while (done < text.size()) {
    const auto piece = static_cast<DWORD>(std::min(text.size() - done, MaxPiece));
    DWORD written = 0;
    // A full disk fails here (ERROR_DISK_FULL); none written would loop for ever.
    if (!calls.WriteFile(file, text.data() + done, piece, &written, nullptr) || written == 0)
      WriteFailed();
    done += written;
  }
}

// The text of an open handle: a disk file to the length it has now, anything else (a pipe, the
// console) to its end.
std::string ReadOpenHandle(HANDLE file, std::size_t capacity) {
  const SystemCalls& calls = CurrentSystemCalls();
  std::size_t size = 0;
  if (calls.GetFileType(file) == FILE_TYPE_DISK) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!calls.GetFileInformation(file, &info)) ReadFailed();
    size = (static_cast<std::size_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  }
  return ReadPieces(size, capacity, [&](char* buffer, std::size_t pieceSize) -> std::size_t {
    DWORD n = 0;
    if (calls.ReadFile(file, buffer, static_cast<DWORD>(pieceSize), &n, nullptr)) return n;
    // A pipe whose writer has gone has ended, as a Linux read of 0 says.
    if (::GetLastError() == ERROR_BROKEN_PIPE) return 0;
    ReadFailed();
  });
}

}  // namespace

std::string ReadPaneText(int fd, std::size_t capacity) {
  const auto file = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
  if (file == INVALID_HANDLE_VALUE) ReadFailed();
  return ReadOpenHandle(file, capacity);
}

std::string ReadPaneText(const std::string& fileName, std::size_t capacity) {
  const SystemCalls& calls = CurrentSystemCalls();
  // Without FILE_FLAG_BACKUP_SEMANTICS a folder does not open: it fails as a missing file.
  const HANDLE file = calls.CreateFile(SystemName(fileName).c_str(), GENERIC_READ, ShareAll,
                                       nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) CannotOpen(fileName);
  std::string text;
  try {
    text = ReadOpenHandle(file, capacity);
  } catch (...) {
    calls.CloseHandle(file);
    throw;
  }
  if (!calls.CloseHandle(file)) ReadFailed();
  return text;
}

StagedFile::StagedFile(const std::string& fileName, const TextPieces& pieces, StagedSync sync)
    : fileName_(fileName), target_(fileName) {
  const SystemCalls& calls = CurrentSystemCalls();
  const DWORD attributes = calls.GetFileAttributes(SystemName(target_).c_str());
  // A folder would not be replaced, and a read-only file must not be (for anyone).
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) {
    CannotCreate(fileName);
  }

  HANDLE file = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < MaxTemporaryTries && file == INVALID_HANDLE_VALUE; ++attempt) {
    std::string name = TemporaryName(target_, attempt);
    const StagingLock locked;  // listed and created as one step for an interrupt
    listed_ = ListStagedTemporary(name);
    if (listed_ < 0) CannotCreate(fileName);
    file = calls.CreateFile(SystemName(name).c_str(), GENERIC_WRITE, ShareAll, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      temporary_ = std::move(name);
    } else {
      const DWORD error = ::GetLastError();
      UnlistStagedTemporary(std::exchange(listed_, -1));
      if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
    }
  }
  if (file == INVALID_HANDLE_VALUE) CannotCreate(fileName);
  fd_ = HandleNumber(file);
  staged_ = true;

  try {
    pieces([file](std::string_view piece) { WriteAll(file, piece); });
    unsynced_ = sync == StagedSync::Later;
    if (unsynced_) return;
    if (!calls.FlushFileBuffers(file)) WriteFailed();
  } catch (...) {
    Discard();
    throw;
  }
  fd_ = -1;
  if (!calls.CloseHandle(file)) {
    Discard();
    WriteFailed();
  }
}

void SyncStagedFiles(std::span<StagedFile* const> files) {
  // Windows flushes a whole volume only for administrators, so each file is flushed on its own.
  const SystemCalls& calls = CurrentSystemCalls();
  bool failed = false;
  for (StagedFile* file : files) {
    if (!std::exchange(file->unsynced_, false)) continue;
    if (!calls.FlushFileBuffers(HandleOf(file->fd_))) failed = true;
    if (!calls.CloseHandle(HandleOf(std::exchange(file->fd_, -1)))) failed = true;
  }
  if (failed) {
    for (StagedFile* file : files) file->Discard();
    WriteFailed();
  }
}

namespace lift_file {

unsigned long long ProcessId() {
  return static_cast<unsigned long long>(::GetCurrentProcessId());
}

void CloseQuietly(int fd) noexcept {
  CurrentSystemCalls().CloseHandle(HandleOf(fd));
}

void RemoveQuietly(const std::string& name) noexcept {
  CurrentSystemCalls().DeleteFile(SystemName(name).c_str());
}

bool MoveOver(const std::string& temporary, const std::string& target) {
  // Write-through: the call returns once the new name is on disk, so no folder sync follows.
  return CurrentSystemCalls().MoveFileEx(SystemName(temporary).c_str(), SystemName(target).c_str(),
                                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

LinkResult LinkUnnamed(int, const std::string&) {
  return LinkResult::Failed;  // Windows stages named temporaries only
}

bool CloseStaged(int fd) {
  return CurrentSystemCalls().CloseHandle(HandleOf(fd)) != 0;
}

}  // namespace lift_file

void SyncFolderOf(const std::string&) {
  // Nothing to do: each rename was written through (MOVEFILE_WRITE_THROUGH), and a folder cannot
  // be flushed on its own.
}

}  // namespace liftconv
