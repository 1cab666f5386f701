#include "files/PaneText.h"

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

}  // namespace liftconv
