#pragma once
// Pane text from a file: what a file's bytes become when they are loaded into a pane (the pane's
// lines are core/PaneLines.h).

#include <cstddef>
#include <string>
#include <string_view>

namespace liftconv {

// The most text a pane takes, in bytes after line breaks are made CR LF.
inline constexpr std::size_t PaneCapacity = std::size_t{16} * 1024 * 1024;

// File bytes to pane text, in one scan: CR LF stays, a lone CR or a lone LF becomes CR LF, and
// the text ends before the first NUL byte. Every other byte is kept as it is.
//   "1.5\n2.5" -> "1.5\r\n2.5"     "1.5\n\r2.5" -> "1.5\r\n\r\n2.5"     "1.5\r\n\0 2.5" ->
//   "1.5\r\n"
std::string MakePaneText(std::string_view fileBytes);

}  // namespace liftconv
