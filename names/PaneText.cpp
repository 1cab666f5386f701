#include "names/Names.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/Errors.h"
#include "core/LineBreak.h"

namespace liftconv {
namespace {

constexpr char CR = '\r';
constexpr char LF = '\n';
constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view Utf16Marks[] = {"\xFF\xFE", "\xFE\xFF"};

// Whether the first bytes of a text, as far as they came, may still grow into a byte order mark.
bool MayBeginMark(std::string_view start) {
  for (const std::string_view mark : {Utf8Mark, Utf16Marks[0], Utf16Marks[1]})
    if (start.size() < mark.size() && mark.starts_with(start)) return true;
  return false;
}
// The quick road below writes the break as these two bytes.
static_assert(LineBreak == "\r\n");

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
  return builder.Take();
}

void PaneTextBuilder::Append(std::string_view bytes) {
  if (!started_) {
    const std::size_t taken = std::min(bytes.size(), Utf8Mark.size() - start_.size());
    start_.append(bytes.substr(0, taken));
    bytes.remove_prefix(taken);
    if (bytes.empty() && MayBeginMark(start_)) return;  // a later piece settles it
    SettleStart();
  }
  AppendText(bytes);
}

std::string PaneTextBuilder::Take() {
  if (!started_) SettleStart();
  return std::move(text_);
}

void PaneTextBuilder::SettleStart() {
  for (const std::string_view mark : Utf16Marks)
    if (start_.starts_with(mark)) throw EEncodingError("UTF-16 text: save it as UTF-8 or ANSI");
  started_ = true;
  if (start_ != Utf8Mark) AppendText(start_);
  start_.clear();
}

void PaneTextBuilder::AppendText(std::string_view bytes) {
  if (bytes.empty()) return;
  if (afterCr_ && bytes.front() == LF) bytes.remove_prefix(1);
  afterCr_ = false;
  if (bytes.empty()) return;
  afterCr_ = bytes.back() == CR;
  const std::size_t n = bytes.size();
  const std::size_t start = text_.size();
  // Text with no CR (a Unix file) is the common large case: every LF becomes CR LF, written
  // without a branch per byte, into room made once.
  if (std::memchr(bytes.data(), CR, n) == nullptr) {
    const auto lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), LF));
    text_.resize(start + n + lines);
    char* out = text_.data() + start;
    for (const char c : bytes) {
      const bool lf = c == LF;
      out[0] = CR;  // kept only before an LF: otherwise the byte itself overwrites it
      out[lf] = c;
      out += 1 + static_cast<std::size_t>(lf);
    }
    return;
  }
  // Each lone CR or LF grows by one byte into CR LF. Counted first, so that the text grows once
  // and a line costs one copy, not two appends.
  std::size_t lone = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const char c = bytes[i];
    if (c == LF) {
      ++lone;
    } else if (c == CR) {
      if (i + 1 < n && bytes[i + 1] == LF) {
        ++i;
      } else {
        ++lone;
      }
    }
  }
  text_.resize(start + n + lone * (LineBreak.size() - 1));
  char* out = text_.data() + start;
  std::size_t runStart = 0;  // bytes without a line break are copied a run at a time
  for (std::size_t i = 0; i < n; ++i) {
    const char c = bytes[i];
    if (c != CR && c != LF) continue;
    std::memcpy(out, bytes.data() + runStart, i - runStart);
    out += i - runStart;
    std::memcpy(out, LineBreak.data(), LineBreak.size());
    out += LineBreak.size();
    // A CR takes the LF right after it; an LF never takes a CR after it (LF CR is two breaks).
    if (c == CR && i + 1 < n && bytes[i + 1] == LF) ++i;
    runStart = i + 1;
  }
  std::memcpy(out, bytes.data() + runStart, n - runStart);
}

}  // namespace liftconv
