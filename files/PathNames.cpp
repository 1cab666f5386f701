/*
 * Puts path questions to the file system through realpath and stat, turning a failed lookup into a
 * fallback value, not an error.
 */
#include "files/PathNames.h"

#include <sys/stat.h>

#include <cstdlib>
#include <memory>

namespace liftconv {

std::string RealFolderPath(const std::string& folder) {
  // Given a null buffer, realpath allocates the result with malloc, so free must release it.
  const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(folder.c_str(), nullptr),
                                                             &std::free);
  return resolved ? std::string(resolved.get()) : folder;
}

std::optional<std::string> ExistingFileIdentity(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  // The colon keeps pairs apart: device 1, inode 23 and device 12, inode 3 would both read "123".
  return std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino);
}

}  // namespace liftconv
