/*
 * Converts names between UTF-8 and UTF-16, measuring each result with a first call and filling it
 * with a second. SystemName builds on this and makes long names absolute before prefixing them,
 * because Windows does not resolve relative parts after the prefix.
 */
#include "files/WideNames.h"

#include <windows.h>

#include <climits>

namespace liftconv {
namespace {

// Room left below MAX_PATH for what Windows appends (a temporary name's suffix, a terminator).
constexpr std::size_t ClassicLimit = MAX_PATH - 12;

}  // namespace

std::wstring WideFromUtf8(std::string_view text) {
  // The API takes int lengths and fails on a length of zero, so both cases end here with an empty
  // result.
  if (text.empty() || text.size() > INT_MAX) return std::wstring();
  const int size = static_cast<int>(text.size());
  const int length = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
  return wide;
}

std::string Utf8FromWide(std::wstring_view text) {
  if (text.empty() || text.size() > INT_MAX) return std::string();
  const int size = static_cast<int>(text.size());
  const int length =
      ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
  return narrow;
}

std::wstring SystemName(std::string_view name) {
  std::wstring wide = WideFromUtf8(name);
  // The limit is 260 - 12 = 248 UTF-16 units: 247 pass unchanged, 248 go on to be prefixed.
  if (wide.size() < ClassicLimit || wide.starts_with(LR"(\\?\)")) return wide;
  const DWORD needed = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return wide;
  std::wstring full(needed, L'\0');
  const DWORD length = ::GetFullPathNameW(wide.c_str(), needed, full.data(), nullptr);
  if (length == 0 || length >= needed) return wide;
  full.resize(length);
  // A share loses its two leading backslashes: \\server\dir becomes \\?\UNC\server\dir.
  if (full.starts_with(LR"(\\)")) return LR"(\\?\UNC\)" + full.substr(2);
  return LR"(\\?\)" + full;
}

}  // namespace liftconv
