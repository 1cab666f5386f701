#pragma once
// What a file name means on this system, for the few places that take names apart or compare
// them: where its folder ends, the folder's real path, and whether two names can be one file.

#include <cstddef>
#include <string>
#include <string_view>

namespace liftconv {

// The place of the last folder separator in `path`, or npos: '/' on Linux; '/' or '\' on
// Windows, where "C:" also ends a folder.
//   "out/cam"  -> 3      "cam" -> npos      Windows: "out\cam" -> 3, "C:cam" -> 1
std::size_t LastSeparator(std::string_view path);

// The folder's absolute path with "." and ".." and (on Linux) symbolic links resolved, or the
// folder as written when that cannot be done (it does not exist, say).
std::string RealFolderPath(const std::string& folder);

// A key that is equal for two names the file system takes as one: the name itself on Linux, the
// name with ASCII letters in lower case on Windows (whose file systems ignore case).
std::string SameFileKey(std::string_view name);

}  // namespace liftconv
