// Markup escaping: entities, bytes that are not UTF-8 and characters that XML does not allow.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tests/support/XmlCheck.h"
#include "text/MarkupText.h"

namespace liftconv {
namespace {

TEST(EscapeMarkup, EntitiesAndBytesThatAreNotUtf8) {
  // text -> escaped
  const std::pair<std::string, std::string> cases[] = {
      {"a&b<c>\"d'", "a&amp;b&lt;c&gt;&quot;d&#39;"},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
      {"x\xFFy", "x\\xffy"},
      {"\xC3", "\\xc3"},                             // cut short
      {"\xC0\xAF", "\\xc0\\xaf"},                    // overlong
      {"\xED\xA0\x80", "\\xed\\xa0\\x80"},           // a surrogate
      {"\xF4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // beyond U+10FFFF
      {"\xEF\xBF\xBD", "\xEF\xBF\xBD"},              // U+FFFD, the last character below them
      {"\xEF\xBF\xBE", "\\xef\\xbf\\xbe"},           // U+FFFE, not an XML character
      {"\xEF\xBF\xBF", "\\xef\\xbf\\xbf"},           // U+FFFF, not an XML character
      {"\xEE\x80\x80 \xF0\x90\x80\x80", "\xEE\x80\x80 \xF0\x90\x80\x80"},  // U+E000, U+10000
      {std::string("a\x01\tb\n\x7F\r", 7), "a\\x01\tb\n\\x7f\\x0d"},
  };
  for (const auto& [text, escaped] : cases) {
    EXPECT_EQ(EscapeMarkup(text), escaped) << text;
    // Between tags and inside attribute quotes alike.
    EXPECT_TRUE(testing::XmllintAccepts("<r a=\"" + escaped + "\">" + escaped + "</r>")) << text;
  }
}

}  // namespace
}  // namespace liftconv
