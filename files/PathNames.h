#pragma once
// A folder's real path and a file's identity, as the file system resolves them (the pure rules of
// names are names/Names.h).

#include <optional>
#include <string>

namespace liftconv {

// The folder's absolute path with "." and ".." and (on Linux) symbolic links resolved, or the
// folder as written when that cannot be done (it does not exist, say).
std::string RealFolderPath(const std::string& folder);

// What tells the file at `path` from every other file while it exists: its device and inode (on
// Windows its volume and file index), links followed; none when there is no file to open there,
// or (Windows) its file system gives no index.
// Two paths of one file (a hard link, a symbolic link, "./a" and "a") give the same identity.
std::optional<std::string> ExistingFileIdentity(const std::string& path);

}  // namespace liftconv
