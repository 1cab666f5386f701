#include "core/PaneConversion.h"

#include <algorithm>
#include <utility>

#include "core/LiftTables.h"
#include "core/PaneLines.h"

namespace liftconv {

PaneConversion ConvertPaneText(std::string_view paneText, char decimalSymbol) {
  LiftProfileBuilder builder(decimalSymbol);
  builder.Reserve(static_cast<std::size_t>(std::count(paneText.begin(), paneText.end(), '\n')) + 1);
  ForEachPaneLine(paneText, [&builder](std::string_view line) { builder.Add(line); });
  LiftProfile profile = builder.Take();
  const std::ptrdiff_t peakIndex = RequirePeak(profile);
  LiftTexts texts = BuildLiftTexts(profile, peakIndex);
  return PaneConversion{profile.size(), static_cast<std::size_t>(peakIndex), std::move(texts),
                        std::move(profile)};
}

}  // namespace liftconv
