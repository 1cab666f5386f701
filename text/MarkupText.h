#pragma once
// Text for XML and HTML documents (the SVG plot, the batch report): names and messages that come
// from the user's files, made safe to put between tags or inside attribute quotes.

#include <string>
#include <string_view>

namespace liftconv {

// `text` with & < > " ' written as entities, and every byte that is not part of valid UTF-8, or
// is a control character that XML does not allow or a bidirectional control (IsBidiControl),
// written as the visible text "\xNN" (the policy of text/ShownText.h). Tab and line feed stay.
// The result is always valid UTF-8 and valid XML character data.
//   "a&b" -> "a&amp;b"     "caf\xC3\xA9" -> unchanged     "x\xFFy" -> "x\\xffy"
//   "a\xE2\x80\xAEb" (U+202E) -> "a\\xe2\\x80\\xaeb"
std::string EscapeMarkup(std::string_view text);

// Appends EscapeMarkup(text) to out.
void AppendEscapedMarkup(std::string& out, std::string_view text);

}  // namespace liftconv
