// Path rules of Windows: two separators, drive letters, and names that ignore ASCII case.
#include "names/Names.h"

namespace liftconv {

std::size_t LastSeparator(std::string_view path) {
  const std::size_t separator = path.find_last_of("/\\");
  // "C:name" names a file in drive C's current folder.
  if (separator == std::string_view::npos && path.size() >= 2 && path[1] == ':') return 1;
  return separator;
}

std::string SameFileKey(std::string_view name) {
  std::string key(name);
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c == '\\') c = '/';
  }
  return key;
}

}  // namespace liftconv
