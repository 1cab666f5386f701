#pragma once
// Windows only: names are UTF-8 everywhere in the program and UTF-16 only at the system call,
// here and in the command line's own calls.

#include <string>
#include <string_view>

namespace liftconv {

// UTF-8 to UTF-16 and back. A byte sequence that is not UTF-8 becomes U+FFFD, as Windows
// converts it; such a name cannot name an existing file, so it fails to open as a missing one.
std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);

// The name as the wide system calls take it. A name too long for the classic 260-character
// limit is made absolute and given the \\?\ prefix (\\?\UNC\ for a share), which lifts the
// limit to 32,767 characters; shorter names pass as they are, so that Windows reads them as it
// always has ("/" and "\" alike, "." and ".." resolved).
//   "cam.OPN" -> L"cam.OPN"     "C:\<300 characters>" -> L"\\?\C:\<300 characters>"
std::wstring SystemName(std::string_view name);

}  // namespace liftconv
