#pragma once
// Two files of one batch that would write the same outputs: the batch is refused before anything
// is written (the command line) or packed (the page's ZIP).

#include <cstddef>
#include <optional>
#include <span>
#include <string>

namespace liftconv {

struct OutputClash {
  std::size_t first;   // the earlier file
  std::size_t second;  // the first file after it whose outputs are the same
};

// `keys[i]` names file i's outputs as the system tells names apart (equal keys: the same
// files). The first file whose key an earlier one has, with that earlier one; none when all
// differ.
//   {"./a", "./b", "./a", "./b"} -> {0, 2}      {"./a", "./b"} -> none
std::optional<OutputClash> FindOutputClash(std::span<const std::string> keys);

}  // namespace liftconv
