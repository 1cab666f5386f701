#pragma once
// A failure as the command line and the page report it, one line for a person.

#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace liftconv {

// The line for standard error: "FILE:LINE: message" when a line is at fault (LINE from 1),
// else "FILE: message"; FILE as QuotedName gives it, the message as the window would show it
// (without its full stop), but fit for a terminal: the name in "Cannot open file NAME" and
// "Cannot create file NAME" quoted as FILE is, control characters and bytes that are not UTF-8
// written as \xNN (TerminalText), and a quoted line cut after QuotedLineLimit characters with
// "...".
//   "cam.txt", EConvertError at line index 4 -> "cam.txt:5: '1,5' is not a valid floating point
//   value"
//   "my cam.txt", EFOpenError -> "'my cam.txt': Cannot open file 'my cam.txt'"
inline constexpr std::size_t QuotedLineLimit = 200;
std::string FailureLine(std::string_view fileName, const std::exception& failure);

// The line at fault in `failure`, counted from 1 as people count lines; none when no line is at
// fault or the failure is not one of ours.
//   EConvertError at line index 4 -> 5    std::bad_alloc -> none
std::optional<std::size_t> FailureLineNumber(const std::exception& failure);

}  // namespace liftconv
