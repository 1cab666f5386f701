#pragma once
// A folder's real path, as the file system resolves it (the pure rules of names are
// names/Names.h).

#include <string>

namespace liftconv {

// The folder's absolute path with "." and ".." and (on Linux) symbolic links resolved, or the
// folder as written when that cannot be done (it does not exist, say).
std::string RealFolderPath(const std::string& folder);

}  // namespace liftconv
