#include "LiftTexts.h"

#include <algorithm>
#include <stdexcept>

#include "Errors.h"
#include "LiftTables.h"
#include "PaneText.h"
#include "ValueText.h"

namespace liftconv {
namespace {

constexpr std::string_view LineBreak = "\r\n";
// Lines handed to BuildLiftProfile at a time.
constexpr std::size_t BlockLines = 4096;
// Room for a value line of the usual length, so that one reservation mostly suffices.
constexpr std::size_t TypicalLineLength = 16;

void AppendFill(std::string& text, std::ptrdiff_t count) {
  for (std::ptrdiff_t i = 0; i < count; ++i) {
    text += FillLine;
    text += LineBreak;
  }
}

// BuildLiftProfile on the pane's lines, a block of lines at a time, so that no list of every
// line is ever held: a failure's line index is made to count from the first line of the text.
LiftProfile BuildProfile(std::string_view paneText, char decimalSymbol) {
  LiftProfile profile;
  profile.reserve(static_cast<std::size_t>(std::count(paneText.begin(), paneText.end(), '\n')) + 1);
  LineList block;
  block.reserve(BlockLines);
  const auto convertBlock = [&] {
    try {
      const LiftProfile values = BuildLiftProfile(block, decimalSymbol);
      profile.insert(profile.end(), values.begin(), values.end());
    } catch (Exception& failure) {
      failure.SetLineIndex(failure.LineIndex() + static_cast<std::ptrdiff_t>(profile.size()));
      throw;
    }
    block.clear();
  };
  ForEachPaneLine(paneText, [&](std::string_view line) {
    block.emplace_back(line);
    if (block.size() == BlockLines) convertBlock();
  });
  convertBlock();
  return profile;
}

}  // namespace

LiftTexts ConvertLiftTexts(std::string_view paneText, char decimalSymbol) {
  const LiftProfile profile = BuildProfile(paneText, decimalSymbol);
  const std::optional<std::ptrdiff_t> peak = FindPeak(profile);
  if (!peak) {
    // No peak: ConvertLift's own failure, so that its message is said in one place only.
    ConvertLift(PaneLines(paneText), decimalSymbol);
    throw std::logic_error("a lift profile without a peak was converted");
  }
  const auto n = static_cast<std::ptrdiff_t>(profile.size());
  const std::ptrdiff_t leading = S96PeakRow - *peak;  // signed, as in BuildS96Table
  const std::ptrdiff_t trailing = S96LineCount - leading - n;

  LiftTexts texts;
  texts.valueCount = profile.size();
  texts.peakIndex = static_cast<std::size_t>(*peak);
  std::string& s96 = texts.s96;
  s96.reserve(static_cast<std::size_t>(std::max<std::ptrdiff_t>(leading, 0) + n +
                                       std::max<std::ptrdiff_t>(trailing, 0)) *
              TypicalLineLength);
  AppendFill(s96, leading);
  const std::size_t valuesBegin = s96.size();
  for (std::size_t i = 0; i < profile.size(); ++i) {
    if (i == texts.peakIndex) texts.closingBegin = s96.size();
    AppendLiftValue(s96, profile[i]);
    s96 += LineBreak;
  }
  texts.closingEnd = s96.size();
  AppendFill(s96, trailing);

  // The opening side copies the value lines from the peak's back to the second one's.
  texts.opening.reserve(texts.closingBegin - valuesBegin + TypicalLineLength);
  std::size_t lineBegin = texts.closingBegin;
  std::size_t lineEnd = s96.find('\n', lineBegin) + 1;
  while (lineBegin > valuesBegin) {
    texts.opening.append(s96, lineBegin, lineEnd - lineBegin);
    lineEnd = lineBegin;
    lineBegin = s96.rfind('\n', lineEnd - 2) + 1;  // values hold no line break of their own
    if (lineBegin < valuesBegin) lineBegin = valuesBegin;
  }
  return texts;
}

}  // namespace liftconv
