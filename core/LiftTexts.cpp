#include "core/LiftTexts.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/LineBreak.h"
#include "core/TableLayout.h"
#include "core/ValueText.h"

namespace liftconv {
namespace {

// Room for a value line of the usual length, so that one reservation mostly suffices.
constexpr std::size_t TypicalLineLength = 16;

// A table as the bytes of its file: every line followed by CR LF, all in one buffer. Value lines
// that an earlier table already holds are copied from it rather than formatted again: the
// closing side is a run of the S96 table, the opening side another run of it read backwards.
// With `runBoth`, the work on a run of lines is halved between its two pieces.
class TextSink {
 public:
  explicit TextSink(const TextSink* earlier = nullptr, const RunBoth* runBoth = nullptr)
      : earlier_(earlier), runBoth_(runBoth) {}

  void Reserve(std::size_t lines) { text_.reserve(lines * TypicalLineLength); }
  void FillLines(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      text_ += FillLine;
      text_ += LineBreak;
    }
  }
  void ValueLines(std::span<const double> values) {
    if (values.empty()) return;
    if (const std::optional<std::string_view> written = EarlierLines(values)) {
      text_ += *written;
      return;
    }
    const std::size_t begin = text_.size();
    if (runBoth_ != nullptr && values.size() > 1) {
      const std::span<const double> head = values.first(values.size() / 2);
      const std::span<const double> tail = values.subspan(head.size());
      std::string tailText;
      RunBothOrFail(
          *runBoth_, [&] { AppendLiftValueLines(text_, head); },
          [&] {
            tailText.reserve(tail.size() * TypicalLineLength);
            AppendLiftValueLines(tailText, tail);
          });
      text_ += tailText;
    } else {
      AppendLiftValueLines(text_, values);
    }
    runs_.push_back(Run{values, begin, text_.size()});
  }
  void ValueLinesBackward(std::span<const double> values) {
    if (values.empty()) return;
    if (const std::optional<std::string_view> written = EarlierLines(values)) {
      AppendLinesBackward(*written);
      return;
    }
    for (std::size_t i = values.size(); i-- > 0;) {
      AppendLiftValue(text_, values[i]);
      text_ += LineBreak;
    }
  }

  std::string Take() { return std::move(text_); }

 private:
  struct Run {
    std::span<const double> values;
    std::size_t begin;  // its lines' bytes in the text
    std::size_t end;
  };

  std::optional<std::string_view> EarlierLines(std::span<const double> values) const {
    if (earlier_ == nullptr) return std::nullopt;
    return earlier_->Lines(values);
  }

  // The lines of exactly these values (none empty), when this table holds them in runs written
  // one after the other; none otherwise.
  std::optional<std::string_view> Lines(std::span<const double> values) const {
    const double* first = values.data();
    const double* last = first + values.size();
    for (std::size_t r = 0; r < runs_.size(); ++r) {
      const Run& run = runs_[r];
      if (first < run.values.data() || first >= run.values.data() + run.values.size()) continue;
      const std::size_t begin = SkipLines(run.begin, first - run.values.data());
      std::size_t k = r;
      while (last > runs_[k].values.data() + runs_[k].values.size()) {
        if (k + 1 == runs_.size()) return std::nullopt;
        const Run& next = runs_[k + 1];
        if (next.values.data() != runs_[k].values.data() + runs_[k].values.size() ||
            next.begin != runs_[k].end)
          return std::nullopt;
        ++k;
      }
      const Run& through = runs_[k];
      const std::size_t end = last == through.values.data() + through.values.size()
                                  ? through.end
                                  : SkipLines(through.begin, last - through.values.data());
      return std::string_view(text_).substr(begin, end - begin);
    }
    return std::nullopt;
  }

  // The offset `lines` lines on from `offset`.
  std::size_t SkipLines(std::size_t offset, std::ptrdiff_t lines) const {
    for (std::ptrdiff_t i = 0; i < lines; ++i)
      offset = text_.find(LineBreak, offset) + LineBreak.size();
    return offset;
  }

  // Whole lines, each ending in a line break, appended from the last to the first; with
  // `runBoth`, the later half of them and the earlier half at once, into their own places.
  void AppendLinesBackward(std::string_view lines) {
    const std::size_t start = text_.size();
    text_.resize(start + lines.size());
    char* out = text_.data() + start;
    const std::size_t middle = lines.find(LineBreak, lines.size() / 2);
    if (runBoth_ == nullptr || middle == std::string_view::npos) {
      CopyLinesBackward(lines, out);
      return;
    }
    const std::string_view earlier = lines.substr(0, middle + LineBreak.size());
    const std::string_view later = lines.substr(earlier.size());
    RunBothOrFail(
        *runBoth_, [&] { CopyLinesBackward(later, out); },
        [&] { CopyLinesBackward(earlier, out + later.size()); });
  }

  static void CopyLinesBackward(std::string_view lines, char* out) {
    std::size_t end = lines.size();
    while (end > 0) {
      // The line starts after the break that ends the line before it, or at the start.
      std::size_t begin = end - LineBreak.size();
      while (begin > 0 && lines[begin - 1] != LineBreak.back()) --begin;
      std::memcpy(out, lines.data() + begin, end - begin);
      out += end - begin;
      end = begin;
    }
  }

  const TextSink* earlier_;
  const RunBoth* runBoth_;
  std::string text_;
  std::vector<Run> runs_;
};

// A table's lines into a buffer that is handed on and emptied whenever it holds a piece.
class PieceSink {
 public:
  PieceSink(const std::function<void(std::string_view)>& write, std::size_t pieceBytes)
      : write_(write), pieceBytes_(std::max<std::size_t>(pieceBytes, 1)) {
    buffer_.reserve(pieceBytes_ + MaxLineBytes);
  }

  void Reserve(std::size_t) {}
  void FillLines(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      buffer_ += FillLine;
      buffer_ += LineBreak;
      HandOnFull();
    }
  }
  void ValueLines(std::span<const double> values) {
    // Runs of as many lines as the piece has room for at their longest, formatted as one.
    while (!values.empty()) {
      const std::size_t room = pieceBytes_ - std::min(buffer_.size(), pieceBytes_);
      const std::size_t run = std::max<std::size_t>(room / MaxLineBytes, 1);
      const std::span<const double> now = values.first(std::min(run, values.size()));
      AppendLiftValueLines(buffer_, now);
      values = values.subspan(now.size());
      HandOnFull();
    }
  }
  void ValueLinesBackward(std::span<const double> values) {
    for (std::size_t i = values.size(); i-- > 0;) {
      AppendLiftValue(buffer_, values[i]);
      buffer_ += LineBreak;
      HandOnFull();
    }
  }
  void Finish() {
    if (!buffer_.empty()) write_(buffer_);
    buffer_.clear();
  }

 private:
  // A value line at its longest: 19 characters of value text, its sign included, and the break.
  static constexpr std::size_t MaxLineBytes = 19 + 2;

  void HandOnFull() {
    if (buffer_.size() < pieceBytes_) return;
    write_(buffer_);
    buffer_.clear();
  }

  const std::function<void(std::string_view)>& write_;
  const std::size_t pieceBytes_;
  std::string buffer_;
};

}  // namespace

void WriteLiftText(const LiftProfile& profile, std::ptrdiff_t peakIndex, LiftTable table,
                   const std::function<void(std::string_view)>& write, std::size_t pieceBytes) {
  PieceSink sink(write, pieceBytes);
  switch (table) {
    case LiftTable::S96Table:
      LayOutS96Table(profile, peakIndex, sink);
      break;
    case LiftTable::OpeningSide:
      LayOutOpeningSide(profile, peakIndex, sink);
      break;
    case LiftTable::ClosingSide:
      LayOutClosingSide(profile, peakIndex, sink);
      break;
  }
  sink.Finish();
}

LiftTexts BuildLiftTexts(const LiftProfile& profile, std::ptrdiff_t peakIndex) {
  TextSink s96;
  LayOutS96Table(profile, peakIndex, s96);
  // Both sides are runs of the S96 table's values: s96 is taken only after them.
  TextSink opening(&s96);
  TextSink closing(&s96);
  LayOutOpeningSide(profile, peakIndex, opening);
  LayOutClosingSide(profile, peakIndex, closing);
  return LiftTexts{s96.Take(), opening.Take(), closing.Take()};
}

LiftTexts BuildLiftTexts(const LiftProfile& profile, std::ptrdiff_t peakIndex,
                         const RunBoth& runBoth) {
  TextSink s96(nullptr, &runBoth);
  LayOutS96Table(profile, peakIndex, s96);
  TextSink opening(&s96, &runBoth);
  TextSink closing(&s96);
  LayOutOpeningSide(profile, peakIndex, opening);
  LayOutClosingSide(profile, peakIndex, closing);
  return LiftTexts{s96.Take(), opening.Take(), closing.Take()};
}

std::size_t ClosingSideInS96(const LiftTexts& texts, std::size_t valueCount,
                             std::ptrdiff_t peakIndex) {
  const std::size_t fillBytes = PlaceInS96(valueCount, peakIndex).trailing *
                                (std::string_view(FillLine).size() + LineBreak.size());
  return texts.S96Table.size() - fillBytes - texts.ClosingSide.size();
}

}  // namespace liftconv
