#pragma once
// Text that comes from outside (file names, lines of lift files, messages that quote them) as each
// place shows it. One policy for bytes that are not UTF-8 everywhere: every byte that is not part
// of a valid UTF-8 sequence is shown as the four characters \xNN (two lower-case hex digits), on
// the terminal, in HTML and SVG, and in JSON strings. Valid UTF-8 passes as it is, except:
//   - on the terminal, control characters (below 0x20, 0x7F, and U+0080 to U+009F), the byte
//     order mark U+FEFF, which shows as nothing, and the bidirectional controls (IsBidiControl)
//     are \xNN too, byte by byte, so that no name or line moves the cursor, recolours the screen,
//     forges a line, hides a byte or reads reversed; names are quoted when they need it
//     (QuotedName);
//   - in HTML and SVG, the markup characters are entities, and the control characters that XML
//     refuses and the bidirectional controls are \xNN (text/MarkupText.h);
//   - in JSON, control characters are JSON's own escapes (\u001b), which give the bytes back.

#include <cstddef>
#include <string>
#include <string_view>

namespace liftconv {

// The length of the valid UTF-8 sequence that starts at text[i] (1 for ASCII), or 0 when none
// does (a stray byte, an overlong form, a surrogate, a value beyond U+10FFFF, a cut sequence).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i);

// Whether the valid UTF-8 sequence of `length` bytes at text[i] is a bidirectional control:
// an embedding, override or isolate (U+202A to U+202E, U+2066 to U+2069), which reorders the text
// after it, so that "abc\u202Etxt.exe" reads "abcexe.txt".
//   "\xE2\x80\xAE" (U+202E) -> true    "\xE2\x80\xAC" (U+202C) -> true    "\xE2\x80\xAF" -> false
bool IsBidiControl(std::string_view text, std::size_t i, std::size_t length);

// Appends "\xNN" for one byte: 0x1B -> "\x1b", 0xFF -> "\xff".
void AppendHexEscape(std::string& out, unsigned char byte);

// Text for the terminal: control characters, bidirectional controls and bytes that are not UTF-8
// as \xNN.
//   "a\tb\x1b[2J" -> "a\\x09b\\x1b[2J"    "caf\xC3\xA9" -> unchanged    "x\xFF" -> "x\\xff"
std::string TerminalText(std::string_view text);

// A name (of a file, from the command line) for the terminal. A name of letters, digits, UTF-8
// letters and "_-.,/+:@%=^~" stands as it is; any other name is put between apostrophes with
// TerminalText's escapes, and the apostrophe and the backslash written as \x27 and \x5c, so that
// it reads back unambiguously and a name holding ESC [31m or a line feed cannot act on the
// terminal or forge a second line.
//   "cam1.txt" -> "cam1.txt"    "my cam.txt" -> "'my cam.txt'"    "" -> "''"
//   "a\nb.txt" -> "'a\\x0ab.txt'"    "it's" -> "'it\\x27s'"    "\x1b[31m" -> "'\\x1b[31m'"
std::string QuotedName(std::string_view name);

// Text for a JSON string: bytes that are not UTF-8 as \xNN; the JSON writer escapes the rest.
//   "x\xFFy" -> "x\\xffy"    "a\nb" -> unchanged
std::string JsonText(std::string_view text);

}  // namespace liftconv
