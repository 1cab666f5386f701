#include "files/PathNames.h"

#include <windows.h>

#include "files/internal/WideNames.h"

namespace liftconv {

std::size_t LastSeparator(std::string_view path) {
  const std::size_t separator = path.find_last_of("/\\");
  // "C:name" names a file in drive C's current folder.
  if (separator == std::string_view::npos && path.size() >= 2 && path[1] == ':') return 1;
  return separator;
}

std::string RealFolderPath(const std::string& folder) {
  const std::wstring wide = SystemName(folder);
  const DWORD needed = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return folder;
  std::wstring full(needed, L'\0');
  const DWORD length = ::GetFullPathNameW(wide.c_str(), needed, full.data(), nullptr);
  if (length == 0 || length >= needed) return folder;
  full.resize(length);
  while (full.size() > 3 && (full.back() == L'\\' || full.back() == L'/')) full.pop_back();
  return Utf8FromWide(full);
}

std::string SameFileKey(std::string_view name) {
  std::string key(name);
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c == '\\') c = '/';
  }
  return key;
}

}  // namespace liftconv
