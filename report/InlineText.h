#pragma once

#include <string_view>

namespace liftconv {

// A script or style that a page writes inline, and what its Content-Security-Policy names to
// let exactly that text run or apply. The build writes both from the same file
// (cmake/EmbedWithHash.cmake), so that they cannot differ.
//   {"p { color: red; }\n", "'sha256-...'"}
struct InlineText {
  std::string_view text;
  std::string_view policySource;  // 'sha256-' and the text's SHA-256 in base64, quoted
};

}  // namespace liftconv
