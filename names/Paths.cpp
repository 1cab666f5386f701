/*
 * Cuts a path just after LastSeparator's result, so folder and name joined give the path back.
 */
#include "names/Names.h"

namespace liftconv {

PathParts SplitPath(std::string_view path) {
  const std::size_t slash = LastSeparator(path);
  if (slash == std::string_view::npos) return {"", std::string(path)};
  return {std::string(path.substr(0, slash + 1)), std::string(path.substr(slash + 1))};
}

}  // namespace liftconv
