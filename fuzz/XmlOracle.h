#pragma once
// What the markup fuzz targets hold their output against: libxml2's parser (a document that it
// refuses is a finding), and a plain code point by code point reading of the input that says
// which texts must come back unchanged after unescaping.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace liftconv::fuzz {

// Aborts, naming the check's line, when the oracle does not hold.
inline void Check(bool condition, const char* file = __builtin_FILE(),
                  int line = __builtin_LINE()) {
  if (condition) return;
  std::fprintf(stderr, "oracle failed: %s:%d\n", file, line);
  std::abort();
}

// One UTF-8 sequence read by its bit pattern: its code point and length, or length 0 where the
// bytes are no valid sequence (cut short, overlong, a surrogate, beyond U+10FFFF).
struct CodePoint {
  std::uint32_t value = 0;
  std::size_t length = 0;
};
inline CodePoint ReadCodePoint(std::string_view text, std::size_t i) {
  const auto b = static_cast<unsigned char>(text[i]);
  std::size_t length = 0;
  std::uint32_t value = 0;
  if (b < 0x80) return {b, 1};
  if ((b & 0xE0) == 0xC0)
    length = 2, value = b & 0x1Fu;
  else if ((b & 0xF0) == 0xE0)
    length = 3, value = b & 0x0Fu;
  else if ((b & 0xF8) == 0xF0)
    length = 4, value = b & 0x07u;
  else
    return {};
  for (std::size_t k = 1; k < length; ++k) {
    if (i + k >= text.size()) return {};
    const auto c = static_cast<unsigned char>(text[i + k]);
    if ((c & 0xC0) != 0x80) return {};
    value = (value << 6) | (c & 0x3Fu);
  }
  constexpr std::uint32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < Smallest[length] || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) {
    return {};
  }
  return {value, length};
}

// The characters that markup text keeps as they are: XML's characters, less the controls but
// tab and line feed (carriage return would be read back as a line feed) and less DEL.
inline bool KeptAsItIs(std::uint32_t c) {
  // The bidirectional embeddings, overrides and isolates are shown escaped: they reorder text.
  if ((c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069)) return false;
  return c == '\t' || c == '\n' || (c >= 0x20 && c < 0x7F) || (c > 0x7F && c <= 0xD7FF) ||
         (c >= 0xE000 && c <= 0xFFFD) || c >= 0x10000;
}

// True when every character of `text` is kept as it is: such a text must come back unchanged.
inline bool CleanText(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const CodePoint c = ReadCodePoint(text, i);
    if (c.length == 0 || !KeptAsItIs(c.value)) return false;
    i += c.length;
  }
  return true;
}

struct DocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using Doc = std::unique_ptr<xmlDoc, DocFree>;

inline void Silent(void*, const char*, ...) {}

// The document, or none when libxml2 finds it not well-formed. Nothing is fetched.
inline Doc ParseXml(std::string_view text) {
  static const bool once = [] {
    xmlInitParser();
    xmlSetGenericErrorFunc(nullptr, Silent);
    return true;
  }();
  (void)once;
  return Doc(xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, "UTF-8",
                           XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
}

inline std::string Name(const xmlNode* node) {
  return reinterpret_cast<const char*>(node->name);
}

// All text below `node`, entities and character references resolved.
inline std::string TextOf(const xmlNode* node) {
  xmlChar* content = xmlNodeGetContent(node);
  std::string text = content ? reinterpret_cast<const char*>(content) : "";
  xmlFree(content);
  return text;
}

inline std::string Attribute(const xmlNode* node, const char* name) {
  xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  std::string text = value ? reinterpret_cast<const char*>(value) : "";
  xmlFree(value);
  return text;
}

inline bool HasAttribute(const xmlNode* node, const char* name) {
  return xmlHasProp(node, reinterpret_cast<const xmlChar*>(name)) != nullptr;
}

// `node` and every element below it, in document order.
template <typename Visit>
void ForEachElement(const xmlNode* node, Visit&& visit) {
  if (node->type != XML_ELEMENT_NODE) return;
  visit(node);
  for (const xmlNode* child = node->children; child != nullptr; child = child->next) {
    ForEachElement(child, visit);
  }
}

}  // namespace liftconv::fuzz
