#pragma once
// The text of the error box, and how 8-bit message bytes become text on the screen.

#include <string>
#include <string_view>

#include <QString>

namespace liftconv {

// The message with "." appended unless it is empty or its last byte, taken unsigned, is "." or
// lower. Every byte above 0x7F counts as above ".", so the last byte of a multi-byte character
// decides for that whole character.
//   "Out of memory" -> "Out of memory."     "Done." -> "Done."     "" -> ""
//   "(3)" -> "(3)"    "why?" -> "why?."     "a\n" -> "a\n"          "caf\xE9" -> "caf\xE9."
std::string ErrorBoxText(std::string_view message);

// Message bytes to screen text: messages carry file names (UTF-8 on this system) or pane text
// (Latin-1), so bytes that form valid UTF-8 are read as UTF-8 and all others as Latin-1.
//   "caf\xC3\xA9" -> u"café"     "caf\xE9" -> u"café"
QString MessageToQString(std::string_view message);

}  // namespace liftconv
