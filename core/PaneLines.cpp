#include "core/PaneLines.h"

#include <algorithm>

namespace liftconv {
namespace {

constexpr char LF = '\n';

}  // namespace

LineList PaneLines(std::string_view paneText) {
  LineList lines;
  // One count first: growing a list of a million lines step by step costs more than the split.
  lines.reserve(static_cast<std::size_t>(std::count(paneText.begin(), paneText.end(), LF)) + 1);
  ForEachPaneLine(paneText, [&lines](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

std::string JoinPaneLines(const LineList& lines) {
  std::size_t size = 0;
  for (const std::string& line : lines) size += line.size() + LineBreak.size();
  std::string text;
  text.reserve(size);
  for (const std::string& line : lines) {
    text += line;
    text += LineBreak;
  }
  return text;
}

}  // namespace liftconv
