/*
 * Finds a batch's first repeated key in one pass.
 */
#include "names/Names.h"

#include <map>
#include <string_view>

namespace liftconv {

std::optional<OutputClash> FindOutputClash(std::span<const std::string> keys) {
  std::map<std::string_view, std::size_t> firstByKey;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // try_emplace leaves an existing entry alone, so `first` keeps the earliest index.
    const auto [first, isNew] = firstByKey.try_emplace(keys[i], i);
    if (!isNew) return OutputClash{first->second, i};
  }
  return std::nullopt;
}

}  // namespace liftconv
