/*
 * Walks the text once, ASCII byte by byte and anything above it a whole sequence at a time, and
 * appends the input, an entity or \xNN escapes to the caller's string. Each turn moves the index
 * by at least one byte, so malformed input cannot stall the loop.
 */
#include "text/MarkupText.h"

#include <cstddef>

#include "text/ShownText.h"

namespace liftconv {
namespace {

// The length of the valid UTF-8 sequence at text[i] that XML allows, or 0.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
  const std::size_t length = Utf8SequenceLength(text, i);
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  // U+FFFE and U+FFFF are not XML characters.
  if (length == 3 && byte(i) == 0xEF && byte(i + 1) == 0xBF && byte(i + 2) >= 0xBE) return 0;
  return length;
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
          // Carriage return and DEL are escaped here too, although XML 1.0 allows both.
          if ((c < 0x20 && c != '\t' && c != '\n') || c == 0x7F) {
            AppendHexEscape(out, c);
          } else {
            out += static_cast<char>(c);
          }
      }
      ++i;
      continue;
    }
    const std::size_t length = Utf8Length(text, i);
    // Only one byte is consumed, so a broken sequence cannot swallow markup after it: C3 followed
    // by '<' gives "\xc3&lt;". U+FFFE takes three turns, as its BF and BE are then stray bytes.
    if (length == 0) {
      AppendHexEscape(out, c);
      ++i;
    } else if (IsBidiControl(text, i, length)) {
      for (std::size_t k = 0; k < length; ++k)
        AppendHexEscape(out, static_cast<unsigned char>(text[i + k]));
      i += length;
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
