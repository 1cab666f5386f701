#include "core/LiftTexts.h"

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

// A table as the bytes of its file: every line followed by CR LF, all in one buffer. A run of
// value lines that an earlier table already holds is copied from it rather than formatted again.
class TextSink {
 public:
  explicit TextSink(const TextSink* earlier = nullptr) : earlier_(earlier) {}

  void Reserve(std::size_t lines) { text_.reserve(lines * TypicalLineLength); }
  void FillLines(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      text_ += FillLine;
      text_ += LineBreak;
    }
  }
  void ValueLines(std::span<const double> values) {
    if (earlier_ != nullptr) {
      if (const std::optional<std::string_view> written = earlier_->Written(values)) {
        text_ += *written;
        return;
      }
    }
    const std::size_t begin = text_.size();
    for (const double value : values) ValueLine(value);
    runs_.push_back(Run{values, begin, text_.size()});
  }
  void ValueLine(double value) {
    AppendLiftValue(text_, value);
    text_ += LineBreak;
  }

  std::string Take() { return std::move(text_); }

 private:
  struct Run {
    std::span<const double> values;
    std::size_t begin;
    std::size_t end;
  };

  // The lines of exactly these values, when this table holds them as one run.
  std::optional<std::string_view> Written(std::span<const double> values) const {
    for (const Run& run : runs_) {
      if (run.values.data() == values.data() && run.values.size() == values.size())
        return std::string_view(text_).substr(run.begin, run.end - run.begin);
    }
    return std::nullopt;
  }

  const TextSink* earlier_;
  std::string text_;
  std::vector<Run> runs_;
};

}  // namespace

LiftTexts BuildLiftTexts(const LiftProfile& profile, std::ptrdiff_t peakIndex) {
  TextSink s96;
  TextSink opening;
  // The closing side is the S96 table's run from the peak on; s96 is taken only after it.
  TextSink closing(&s96);
  LayOutS96Table(profile, peakIndex, s96);
  LayOutOpeningSide(profile, peakIndex, opening);
  LayOutClosingSide(profile, peakIndex, closing);
  return LiftTexts{s96.Take(), opening.Take(), closing.Take()};
}

LiftTexts BuildLiftTexts(const LiftProfile& profile, std::ptrdiff_t peakIndex,
                         const RunBoth& runBoth) {
  TextSink s96;
  TextSink opening;
  RunBothOrFail(
      runBoth, [&] { LayOutS96Table(profile, peakIndex, s96); },
      [&] { LayOutOpeningSide(profile, peakIndex, opening); });
  TextSink closing(&s96);
  LayOutClosingSide(profile, peakIndex, closing);
  return LiftTexts{s96.Take(), opening.Take(), closing.Take()};
}

}  // namespace liftconv
