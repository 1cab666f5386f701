#include "files/PaneText.h"

#include <algorithm>
#include <cstring>

namespace liftconv {
namespace {

constexpr char CR = '\r';
constexpr char LF = '\n';
constexpr std::string_view LineBreak = "\r\n";

}  // namespace

std::string MakePaneText(std::string_view fileBytes) {
  // Everything from the first NUL on never reaches the pane, so it need not be scanned at all.
  const void* nul = std::memchr(fileBytes.data(), '\0', fileBytes.size());
  if (nul != nullptr)
    fileBytes = fileBytes.substr(
        0, static_cast<std::size_t>(static_cast<const char*>(nul) - fileBytes.data()));
  std::string text;
  text.reserve(fileBytes.size() + fileBytes.size() / 8 + 2);
  const std::size_t n = fileBytes.size();
  std::size_t runStart = 0;  // bytes without a line break are copied a run at a time
  for (std::size_t i = 0; i < n; ++i) {
    const char c = fileBytes[i];
    if (c != CR && c != LF) continue;
    text.append(fileBytes.data() + runStart, i - runStart);
    text.append(LineBreak);
    // A CR takes the LF right after it; an LF never takes a CR after it (LF CR is two breaks).
    if (c == CR && i + 1 < n && fileBytes[i + 1] == LF) ++i;
    runStart = i + 1;
  }
  text.append(fileBytes.data() + runStart, n - runStart);
  return text;
}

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
