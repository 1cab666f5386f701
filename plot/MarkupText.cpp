/*
 * Turns arbitrary bytes into text that can stand in XML content or a quoted attribute. One pass
 * replaces the markup characters with references and copies other printable ASCII; a byte from
 * 0x80 up goes to a validity check, which returns the length to copy or 0. What fails is written
 * visibly as \xNN, so no input is rejected.
 */
#include "plot/MarkupText.h"

#include <cstddef>

namespace liftconv {
namespace {

// The length of the valid UTF-8 sequence at text[i], or 0 when there is none (overlong forms,
// surrogates and values beyond U+10FFFF are not valid).
std::size_t Utf8Length(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // Narrowing the second byte rules out overlong forms after E0 and surrogates after ED; F0 and
    // F4 below work alike.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // Must come before the continuation bytes are read, or a sequence cut short would index past the
  // end.
  if (i + length > text.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  }
  // U+FFFE and U+FFFF are not XML characters.
  if (length == 3 && lead == 0xEF && byte(i + 1) == 0xBF && byte(i + 2) >= 0xBE) return 0;
  return length;
}

void AppendHexByte(std::string& out, unsigned char byte) {
  constexpr const char* Digits = "0123456789ABCDEF";
  out += "\\x";
  out += Digits[byte >> 4];
  out += Digits[byte & 0xF];
}

}  // namespace

void AppendEscapedMarkup(std::string& out, std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      switch (c) {
        case '&':
          out += "&amp;";
          break;
        case '<':
          out += "&lt;";
          break;
        case '>':
          out += "&gt;";
          break;
        case '"':
          out += "&quot;";
          break;
        case '\'':
          out += "&#39;";
          break;
        default:
          // XML 1.0 forbids most control characters even as references, hence the visible form;
          // carriage return becomes \x0D.
          if ((c < 0x20 && c != '\t' && c != '\n') || c == 0x7F) {
            AppendHexByte(out, c);
          } else {
            out += static_cast<char>(c);
          }
      }
      ++i;
      continue;
    }
    const std::size_t length = Utf8Length(text, i);
    if (length == 0) {
      // Gives up one byte only, so the next is judged afresh: E2 41 becomes \xE2A.
      AppendHexByte(out, c);
      ++i;
    } else {
      out.append(text, i, length);
      i += length;
    }
  }
}

std::string EscapeMarkup(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendEscapedMarkup(out, text);
  return out;
}

}  // namespace liftconv
