// Lift files on disk, Windows: the same promises as on Linux through the Win32 calls. Names are
// UTF-8 up to the call and UTF-16 in it; a file is read with share modes that let other programs
// read, write and delete it meanwhile; a save writes a temporary beside the target, flushes it,
// and moves it over the target with MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH.
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/Errors.h"
#include "files/LiftFile.h"
#include "files/PathNames.h"
#include "files/StagedTemporaries.h"
#include "files/internal/StagingLock.h"
#include "files/internal/SystemCallsWindows.h"
#include "files/internal/WideNames.h"

namespace liftconv {
namespace {

constexpr int MaxTemporaryTries = 100;
// Characters of the final name kept in the temporary name, so that it stays within 255.
constexpr std::size_t MaxTemporaryStem = 200;
constexpr DWORD ReadPiece = DWORD{1} << 20;
constexpr std::size_t MaxReservedText = std::size_t{64} << 20;
// Others may read, write, rename and delete a file while we read it or stage it; a control
// event's handler deletes a temporary that is still open.
constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

[[noreturn]] void CannotOpen(const std::string& fileName) {
  throw EFOpenError("Cannot open file " + fileName);
}
[[noreturn]] void ReadFailed() {
  throw EReadError("Stream read error");
}
[[noreturn]] void CannotCreate(const std::string& fileName) {
  throw EFCreateError("Cannot create file " + fileName);
}
[[noreturn]] void WriteFailed() {
  throw EWriteError("Stream write error");
}

// A handle kept in the int of the shared interface: Windows keeps handles within 32 bits so that
// 32- and 64-bit programs can share them, and INVALID_HANDLE_VALUE becomes -1.
int HandleNumber(HANDLE handle) {
  return static_cast<int>(::HandleToLong(handle));
}
HANDLE HandleOf(int number) {
  return ::LongToHandle(number);
}

std::string FolderOf(const std::string& path) {
  const std::size_t separator = LastSeparator(path);
  return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

std::string LastComponent(const std::string& path) {
  const std::size_t separator = LastSeparator(path);
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string TemporaryName(const std::string& target, int attempt) {
  static std::atomic<unsigned> counter{0};
  const auto ticks =
      static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  const unsigned long long mix =
      ticks ^ (static_cast<unsigned long long>(::GetCurrentProcessId()) << 20) ^
      (static_cast<unsigned long long>(counter++) << 40) ^ static_cast<unsigned long long>(attempt);
  // A stem cut inside a UTF-8 sequence would make a name that cannot be converted back.
  std::string stem = LastComponent(target);
  std::size_t keep = std::min(stem.size(), MaxTemporaryStem);
  while (keep < stem.size() && (static_cast<unsigned char>(stem[keep]) & 0xC0) == 0x80) --keep;
  stem.resize(keep);
  std::string name = FolderOf(target) + "." + stem + ".";
  constexpr char Digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  unsigned long long rest = mix;
  for (int i = 0; i < 8; ++i) {
    name += Digits[rest % 36];
    rest /= 36;
  }
  name += ".tmp";
  return name;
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
  bool sized = false;
  if (calls.GetFileType(file) == FILE_TYPE_DISK) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!calls.GetFileInformation(file, &info)) ReadFailed();
    size = (static_cast<std::size_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    sized = size > 0;
  }
  std::string piece(sized ? std::min<std::size_t>(size, ReadPiece) : ReadPiece, '\0');
  PaneTextBuilder builder;
  builder.Text().reserve(std::min(size + size / 8 + 2, MaxReservedText));
  std::size_t got = 0;
  while (!sized || got < size) {
    DWORD n = 0;
    if (!calls.ReadFile(file, piece.data(), static_cast<DWORD>(piece.size()), &n, nullptr)) {
      // A pipe whose writer has gone has ended, as a Linux read of 0 says.
      if (::GetLastError() == ERROR_BROKEN_PIPE) break;
      ReadFailed();
    }
    if (n == 0) break;
    got += n;
    const std::string_view bytes(piece.data(), n);
    const std::size_t nul = bytes.find('\0');
    builder.Append(bytes.substr(0, nul));
    if (builder.Text().size() > capacity) throw EInvalidOperation("Text exceeds memo capacity");
    if (nul != std::string_view::npos) break;
  }
  return std::move(builder.Text());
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

std::string LoadPaneText(const std::string& fileName, std::size_t capacity) {
  return ReadPaneText(fileName, capacity);
}

void SavePaneText(const std::string& fileName, std::string_view text) {
  StagedFile file(fileName, text);
  file.Commit();
}

StagedFile::StagedFile(const std::string& fileName, std::string_view text, StagedSync sync)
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

  try {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!calls.GetFileInformation(file, &info)) CannotCreate(fileName);
    device_ = static_cast<dev_t>(info.dwVolumeSerialNumber);
    WriteAll(file, text);
    if (sync == StagedSync::Later) return;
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

StagedFile::StagedFile(StagedFile&& other) noexcept
    : fileName_(std::move(other.fileName_)),
      target_(std::move(other.target_)),
      temporary_(std::exchange(other.temporary_, std::string())),
      listed_(std::exchange(other.listed_, -1)),
      fd_(std::exchange(other.fd_, -1)),
      device_(other.device_) {}

StagedFile::~StagedFile() {
  Discard();
}

void StagedFile::Discard() noexcept {
  const SystemCalls& calls = CurrentSystemCalls();
  if (fd_ != -1) calls.CloseHandle(HandleOf(std::exchange(fd_, -1)));
  if (!temporary_.empty()) calls.DeleteFile(SystemName(temporary_).c_str());
  temporary_.clear();
  UnlistStagedTemporary(std::exchange(listed_, -1));
}

void StagedFile::Commit() {
  if (temporary_.empty()) return;
  if (fd_ != -1) throw std::logic_error("StagedFile committed before its bytes were synced");
  // Write-through: the call returns once the new name is on disk, so no folder sync follows.
  if (!CurrentSystemCalls().MoveFileEx(SystemName(temporary_).c_str(), SystemName(target_).c_str(),
                                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    Discard();
    CannotCreate(fileName_);
  }
  temporary_.clear();
  UnlistStagedTemporary(std::exchange(listed_, -1));
}

void SyncStagedFiles(std::span<StagedFile* const> files) {
  // Windows flushes a whole volume only for administrators, so each file is flushed on its own.
  const SystemCalls& calls = CurrentSystemCalls();
  bool failed = false;
  for (StagedFile* file : files) {
    if (file->fd_ == -1) continue;
    if (!calls.FlushFileBuffers(HandleOf(file->fd_))) failed = true;
    if (!calls.CloseHandle(HandleOf(std::exchange(file->fd_, -1)))) failed = true;
  }
  if (failed) {
    for (StagedFile* file : files) file->Discard();
    WriteFailed();
  }
}

void SyncFolderOf(const std::string&) {
  // Nothing to do: each rename was written through (MOVEFILE_WRITE_THROUGH), and a folder cannot
  // be flushed on its own.
}

}  // namespace liftconv
