#include "files/PathNames.h"

#include <cstdlib>
#include <memory>

namespace liftconv {

std::size_t LastSeparator(std::string_view path) {
  return path.rfind('/');
}

std::string RealFolderPath(const std::string& folder) {
  const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(folder.c_str(), nullptr),
                                                             &std::free);
  return resolved ? std::string(resolved.get()) : folder;
}

std::string SameFileKey(std::string_view name) {
  return std::string(name);
}

}  // namespace liftconv
