#pragma once
// Whether a folder's file system gives unnamed files (O_TMPFILE): where it does, a save stages
// its bytes with no name; where it does not, in a named temporary.

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

namespace liftconv::testing {

inline bool UnnamedFilesWork(const std::filesystem::path& folder) {
#ifdef O_TMPFILE
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return true;
#else
  (void)folder;
  return false;
#endif
}

}  // namespace liftconv::testing
