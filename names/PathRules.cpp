// Path rules of Linux, and of the page, which keeps its names as Linux does.
#include "names/Names.h"

namespace liftconv {

std::size_t LastSeparator(std::string_view path) {
  return path.rfind('/');
}

std::string SameFileKey(std::string_view name) {
  return std::string(name);
}

}  // namespace liftconv
