#include "text/ShownText.h"

#include "text/HexDigits.h"

namespace liftconv {
namespace {

// U+FEFF, the byte order mark: it shows as nothing, so a name or a line holding one would look
// like one without it.
bool IsByteOrderMark(std::string_view text, std::size_t i, std::size_t length) {
  return length == 3 && text.substr(i, 3) == "\xEF\xBB\xBF";
}

bool IsControl(std::string_view text, std::size_t i, std::size_t length) {
  const auto lead = static_cast<unsigned char>(text[i]);
  if (IsByteOrderMark(text, i, length)) return true;
  if (length == 1) return lead < 0x20 || lead == 0x7F;
  // U+0080 to U+009F: C2 80 to C2 9F.
  if (length == 2) return lead == 0xC2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F;
  return IsBidiControl(text, i, length);
}

// The space, the apostrophe and the backslash are not in the set, so a name holding one of them
// gets quoted.
bool StandsBare(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("_-.,/+:@%=^~").find(static_cast<char>(c)) != std::string_view::npos;
}

// Appends text with every byte that is not UTF-8 (and, for the terminal, every control
// character) as \xNN; `alsoEscaped` names further ASCII bytes to escape.
void AppendShown(std::string& out, std::string_view text, bool terminal,
                 std::string_view alsoEscaped = {}) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8SequenceLength(text, i);
    if (length == 0 || (terminal && IsControl(text, i, length)) ||
        (length == 1 && alsoEscaped.find(text[i]) != std::string_view::npos)) {
      // A control character of two bytes is escaped whole.
      const std::size_t bytes = length == 0 ? 1 : length;
      // U+009B, the bytes C2 9B, becomes \xc2\x9b; escaping the lead byte alone would leave a
      // stray 9B for the next round.
      for (std::size_t k = 0; k < bytes; ++k)
        AppendHexEscape(out, static_cast<unsigned char>(text[i + k]));
      i += bytes;
      continue;
    }
    out.append(text, i, length);
    i += length;
  }
}

}  // namespace

std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  // C0 and C1 could only begin overlong forms of ASCII, so two-byte leads start at C2.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // The narrowed second byte shuts out overlong forms after E0 and F0, surrogates after ED (ED
    // A0 80 would be U+D800) and values beyond U+10FFFF after F4.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // Must come before the continuation bytes are read, since a sequence cut off by the end of the
  // text would be read past its end.
  if (i + length > text.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k)
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  return length;
}

bool IsBidiControl(std::string_view text, std::size_t i, std::size_t length) {
  if (length != 3 || static_cast<unsigned char>(text[i]) != 0xE2) return false;
  const auto second = static_cast<unsigned char>(text[i + 1]);
  const auto third = static_cast<unsigned char>(text[i + 2]);
  // U+202A to U+202E: E2 80 AA to E2 80 AE; U+2066 to U+2069: E2 81 A6 to E2 81 A9.
  return (second == 0x80 && third >= 0xAA && third <= 0xAE) ||
         (second == 0x81 && third >= 0xA6 && third <= 0xA9);
}

void AppendHexEscape(std::string& out, unsigned char byte) {
  out += "\\x";
  AppendHexDigits(out, byte, 2);
}

std::string TerminalText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendShown(out, text, true);
  return out;
}

std::string QuotedName(std::string_view name) {
  bool bare = !name.empty();
  // Stops at the first character that needs quoting; an empty name is never bare and skips the
  // loop.
  for (std::size_t i = 0; bare && i < name.size();) {
    const std::size_t length = Utf8SequenceLength(name, i);
    bare = length > 1 ? !IsControl(name, i, length)
                      : length == 1 && StandsBare(static_cast<unsigned char>(name[i]));
    i += length == 0 ? 1 : length;
  }
  if (bare) return std::string(name);
  std::string out = "'";
  // Escaping the backslash keeps a name that really contains \x41 apart from an escaped byte: it
  // is shown as \x5cx41.
  AppendShown(out, name, true, "'\\");
  out += '\'';
  return out;
}

std::string JsonText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendShown(out, text, false);
  return out;
}

}  // namespace liftconv
