#pragma once
// Text for people laid out in lines of a terminal's width.

#include <cstddef>
#include <string>
#include <string_view>

namespace liftconv {

// A paragraph broken at blanks into lines of at most `width` characters, each after the first
// indented by `indent` blanks; the first starts at column `start`, after what the caller has put
// there. Runs of blanks count as one; a word longer than a line stands alone on its own.
// Lines are joined by '\n', with none at the end.
//   ("a bb ccc dd", 6)         -> "a bb\nccc dd"
//   ("a bb ccc", 8, 2, 4)      -> "a bb\n  ccc"      (the first line's room: 8 - 4 = 4)
//   ("abcdefgh ij", 4)         -> "abcdefgh\nij"
std::string WrapText(std::string_view paragraph, std::size_t width, std::size_t indent = 0,
                     std::size_t start = 0);

}  // namespace liftconv
