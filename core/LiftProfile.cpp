/*
 * Parses lines into values one at a time, then finds the peak by two passes over them.
 */
#include "core/LiftProfile.h"

#include "core/Errors.h"
#include "core/ValueText.h"

namespace liftconv {

LiftProfile BuildLiftProfile(const LineList& lines, char decimalSymbol) {
  LiftProfileBuilder builder(decimalSymbol);
  builder.Reserve(lines.size());
  for (const std::string& line : lines) builder.Add(line);
  return builder.Take();
}

void LiftProfileBuilder::Add(std::string_view line) {
  try {
    profile_.push_back(ParseLiftValue(line, decimalSymbol_));
  } catch (Exception& failure) {
    // A line that fails to parse appends nothing, so the size is its index: after "0", a bad
    // second line gets 1.
    failure.SetLineIndex(static_cast<std::ptrdiff_t>(profile_.size()));
    throw;
  }
}

std::optional<std::ptrdiff_t> FindPeak(const LiftProfile& profile) {
  double maximum = 0.0;
  for (const double value : profile) {
    if (value > maximum) maximum = value;
  }
  // Overwriting on each match keeps the last of equal maxima.
  std::optional<std::ptrdiff_t> peakIndex;
  for (std::size_t i = 0; i < profile.size(); ++i) {
    if (profile[i] == maximum) peakIndex = static_cast<std::ptrdiff_t>(i);
  }
  return peakIndex;
}

}  // namespace liftconv
