#include "names/Names.h"

#include <cstring>
#include <utility>

#include "core/LineBreak.h"

namespace liftconv {
namespace {

constexpr char CR = '\r';
constexpr char LF = '\n';

}  // namespace

std::string MakePaneText(std::string_view fileBytes) {
  // Everything from the first NUL on never reaches the pane, so it need not be scanned at all.
  const void* nul = std::memchr(fileBytes.data(), '\0', fileBytes.size());
  if (nul != nullptr)
    fileBytes = fileBytes.substr(
        0, static_cast<std::size_t>(static_cast<const char*>(nul) - fileBytes.data()));
  PaneTextBuilder builder;
  builder.Text().reserve(fileBytes.size() + fileBytes.size() / 8 + 2);
  builder.Append(fileBytes);
  return std::move(builder.Text());
}

void PaneTextBuilder::Append(std::string_view bytes) {
  if (bytes.empty()) return;
  if (afterCr_ && bytes.front() == LF) bytes.remove_prefix(1);
  afterCr_ = false;
  if (bytes.empty()) return;
  afterCr_ = bytes.back() == CR;
  const std::size_t n = bytes.size();
  std::size_t runStart = 0;  // bytes without a line break are copied a run at a time
  for (std::size_t i = 0; i < n; ++i) {
    const char c = bytes[i];
    if (c != CR && c != LF) continue;
    text_.append(bytes.data() + runStart, i - runStart);
    text_.append(LineBreak);
    // A CR takes the LF right after it; an LF never takes a CR after it (LF CR is two breaks).
    if (c == CR && i + 1 < n && bytes[i + 1] == LF) ++i;
    runStart = i + 1;
  }
  text_.append(bytes.data() + runStart, n - runStart);
}

}  // namespace liftconv
