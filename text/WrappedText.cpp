/*
 * Fills each line greedily in one pass, deciding on a break before the word is added.
 */
#include "text/WrappedText.h"

#include <algorithm>

namespace liftconv {

std::string WrapText(std::string_view paragraph, std::size_t width, std::size_t indent,
                     std::size_t start) {
  std::string text;
  std::size_t column = start;
  bool lineHasWord = false;
  std::size_t at = 0;
  while (at < paragraph.size()) {
    if (paragraph[at] == ' ') {
      ++at;
      continue;
    }
    const std::size_t end = std::min(paragraph.find(' ', at), paragraph.size());
    const std::string_view word = paragraph.substr(at, end - at);
    at = end;
    // The 1 is the joining blank: at width 6, "a bb" and "ccc" need 4 + 1 + 3 = 8. A line without
    // a word never breaks, so an overlong word leaves no empty line.
    if (lineHasWord && column + 1 + word.size() > width) {
      text += '\n';
      text.append(indent, ' ');
      column = indent;
      lineHasWord = false;
    }
    if (lineHasWord) {
      text += ' ';
      ++column;
    }
    text += word;
    column += word.size();
    lineHasWord = true;
  }
  return text;
}

}  // namespace liftconv
