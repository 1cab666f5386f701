/*
 * Makes a folder's path absolute in two calls, one to size the buffer and one to fill it.
 */
#include "files/PathNames.h"

#include <windows.h>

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

}  // namespace liftconv
