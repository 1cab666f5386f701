#include "files/PathNames.h"

#include <windows.h>

#include <cstdint>

#include "files/WideNames.h"

namespace liftconv {

std::string RealFolderPath(const std::string& folder) {
  const std::wstring wide = SystemName(folder);
  const DWORD needed = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return folder;
  std::wstring full(needed, L'\0');
  const DWORD length = ::GetFullPathNameW(wide.c_str(), needed, full.data(), nullptr);
  // Success returns the length without the terminator, so a value of `needed` or more means the
  // path outgrew the buffer.
  if (length == 0 || length >= needed) return folder;
  full.resize(length);
  while (full.size() > 3 && (full.back() == L'\\' || full.back() == L'/')) full.pop_back();
  return Utf8FromWide(full);
}

std::optional<std::string> ExistingFileIdentity(const std::string& path) {
  // Attributes only, shared every way, a folder too: opening it disturbs no other program.
  const HANDLE file = ::CreateFileW(SystemName(path).c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION information{};
  const BOOL known = ::GetFileInformationByHandle(file, &information);
  ::CloseHandle(file);
  if (!known) return std::nullopt;
  const std::uint64_t index =
      (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow;
  // Some network shares give every file the index 0: there the file's name has to tell.
  if (index == 0) return std::nullopt;
  return std::to_string(information.dwVolumeSerialNumber) + ":" + std::to_string(index);
}

}  // namespace liftconv
