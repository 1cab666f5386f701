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

// MakePaneText for bytes that arrive in pieces, none of them holding a NUL: a CR that ends one
// piece takes an LF that starts the next, as it would in one scan.
//   Append("1.5\r"), Append("\n2") -> Text() "1.5\r\n2"
class PaneTextBuilder {
 public:
  void Append(std::string_view bytes);
  std::string& Text() { return text_; }

 private:
  std::string text_;
  bool afterCr_ = false;  // the last byte appended was a CR, already written as CR LF
};

}  // namespace liftconv
