/*
 * Resolves a folder through realpath, whose malloc'ed result is freed by the unique_ptr; a null
 * result returns the folder unchanged.
 */
#include "files/PathNames.h"

#include <cstdlib>
#include <memory>

namespace liftconv {

std::string RealFolderPath(const std::string& folder) {
  const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(folder.c_str(), nullptr),
                                                             &std::free);
  return resolved ? std::string(resolved.get()) : folder;
}

}  // namespace liftconv
