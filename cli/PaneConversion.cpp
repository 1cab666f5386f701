#include "cli/PaneConversion.h"

#include <algorithm>

#include "core/Errors.h"
#include "core/LiftTables.h"
#include "files/PaneText.h"

namespace liftconv {
namespace {

// Lines handed to BuildLiftProfile at a time.
constexpr std::size_t BlockLines = 4096;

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

PaneConversion ConvertPaneText(std::string_view paneText, char decimalSymbol) {
  const LiftProfile profile = BuildProfile(paneText, decimalSymbol);
  const std::ptrdiff_t peakIndex = RequirePeak(profile);
  return PaneConversion{profile.size(), static_cast<std::size_t>(peakIndex),
                        BuildLiftTexts(profile, peakIndex)};
}

}  // namespace liftconv
