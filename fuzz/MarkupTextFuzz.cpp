// Arbitrary bytes through EscapeMarkup, held against a reading of the same bytes code point by
// code point: the same escaped text; libxml2 reads it back, as element text and as an attribute
// value, to exactly what was kept; and a text that needed no \xNN comes back unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/XmlOracle.h"
#include "text/MarkupText.h"

namespace liftconv {
namespace {

using fuzz::Check;

void AppendHex(std::string& out, unsigned char byte) {
  constexpr const char* Digits = "0123456789abcdef";
  out += "\\x";
  out += Digits[byte >> 4];
  out += Digits[byte & 0xF];
}

// The escaped text, and the text that reading it back must give.
struct Expected {
  std::string markup;
  std::string text;
};

Expected Escape(std::string_view input) {
  Expected e;
  for (std::size_t i = 0; i < input.size();) {
    const fuzz::CodePoint c = fuzz::ReadCodePoint(input, i);
    if (c.length == 0 || !fuzz::KeptAsItIs(c.value)) {
      const std::size_t before = e.text.size();
      AppendHex(e.text, static_cast<unsigned char>(input[i]));
      e.markup.append(e.text, before);
      ++i;
      continue;
    }
    const std::string_view kept = input.substr(i, c.length);
    e.text += kept;
    switch (c.value) {
      case '&':
        e.markup += "&amp;";
        break;
      case '<':
        e.markup += "&lt;";
        break;
      case '>':
        e.markup += "&gt;";
        break;
      case '"':
        e.markup += "&quot;";
        break;
      case '\'':
        e.markup += "&#39;";
        break;
      default:
        e.markup += kept;
    }
    i += c.length;
  }
  return e;
}

}  // namespace
}  // namespace liftconv

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace liftconv;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string escaped = EscapeMarkup(input);
  const Expected expected = Escape(input);
  Check(escaped == expected.markup);
  std::string appended = "x";
  AppendEscapedMarkup(appended, input);
  Check(appended == "x" + escaped);

  const fuzz::Doc doc = fuzz::ParseXml("<r a=\"" + escaped + "\">" + escaped + "</r>");
  Check(doc != nullptr);
  const xmlNode* root = xmlDocGetRootElement(doc.get());
  Check(fuzz::TextOf(root) == expected.text);
  // An attribute value has its tabs and line feeds read as spaces.
  std::string attribute = expected.text;
  for (char& c : attribute) {
    if (c == '\t' || c == '\n') c = ' ';
  }
  Check(fuzz::Attribute(root, "a") == attribute);
  if (fuzz::CleanText(input)) Check(expected.text == input);
  return 0;
}
