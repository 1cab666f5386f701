#pragma once
// The one writer of hexadecimal digits: escapes of bytes in shown text (\xNN), colours in SVG
// (#rrggbb) and bytes in links (%NN).

#include <cstdint>
#include <string>

namespace liftconv {

enum class HexLetters { Lower, Upper };

// Appends the lowest `digits` hex digits of `value`, the most significant first, with leading
// zeros; digits past eight are zeros.
//   (0x1b, 2) -> "1b"    (0x0a3f00, 6) -> "0a3f00"    (0xab, 2, Upper) -> "AB"    (0x123, 2) ->
//   "23"
void AppendHexDigits(std::string& out, std::uint32_t value, int digits,
                     HexLetters letters = HexLetters::Lower);

}  // namespace liftconv
