#include "core/LiftTexts.h"

#include "core/LiftTables.h"
#include "core/ValueText.h"

namespace liftconv {
namespace {

constexpr std::string_view LineBreak = "\r\n";
// Room for a value line of the usual length, so that one reservation mostly suffices.
constexpr std::size_t TypicalLineLength = 16;

void AppendFill(std::string& text, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    text += FillLine;
    text += LineBreak;
  }
}

void AppendValueLine(std::string& text, double value) {
  AppendLiftValue(text, value);
  text += LineBreak;
}

}  // namespace

LiftTexts BuildLiftTexts(const LiftProfile& profile, std::ptrdiff_t peakIndex) {
  const auto peak = static_cast<std::size_t>(peakIndex);
  const S96Fill fill = S96FillCounts(profile.size(), peakIndex);
  LiftTexts texts;

  std::string& s96 = texts.S96Table;
  s96.reserve((fill.leading + profile.size() + fill.trailing) * TypicalLineLength);
  AppendFill(s96, fill.leading);
  std::size_t closingBegin = 0;
  for (std::size_t i = 0; i < profile.size(); ++i) {
    if (i == peak) closingBegin = s96.size();
    AppendValueLine(s96, profile[i]);
  }
  // The closing side is the S96 table's lines from the peak to the last value.
  texts.ClosingSide.assign(s96, closingBegin, s96.size() - closingBegin);
  AppendFill(s96, fill.trailing);

  texts.OpeningSide.reserve(peak * TypicalLineLength);
  for (std::size_t k = peak; k >= 1; --k) AppendValueLine(texts.OpeningSide, profile[k]);
  return texts;
}

}  // namespace liftconv
