#include "LiftTables.h"

#include <algorithm>

#include "Errors.h"
#include "ValueText.h"

namespace liftconv {
namespace {

std::size_t Count(std::ptrdiff_t n) { return static_cast<std::size_t>(std::max<std::ptrdiff_t>(n, 0)); }
std::size_t Index(std::ptrdiff_t i) { return static_cast<std::size_t>(i); }

}  // namespace

LineList BuildS96Table(const LiftProfile& profile, std::ptrdiff_t peakIndex) {
  const auto n = static_cast<std::ptrdiff_t>(profile.size());
  // L is signed: a peak beyond row 179 makes it negative and so lengthens the trailing fill.
  const std::ptrdiff_t leading = S96PeakRow - peakIndex;
  const std::ptrdiff_t trailing = S96LineCount - leading - n;
  LineList table;
  table.reserve(Count(leading) + profile.size() + Count(trailing));
  table.insert(table.end(), Count(leading), FillLine);
  for (const double value : profile) table.push_back(FormatLiftValue(value));
  table.insert(table.end(), Count(trailing), FillLine);
  return table;
}

LineList BuildOpeningSide(const LiftProfile& profile, std::ptrdiff_t peakIndex) {
  LineList side;
  side.reserve(Count(peakIndex));
  for (std::ptrdiff_t k = peakIndex; k >= 1; --k) side.push_back(FormatLiftValue(profile[Index(k)]));
  return side;
}

LineList BuildClosingSide(const LiftProfile& profile, std::ptrdiff_t peakIndex) {
  LineList side;
  side.reserve(profile.size() - Index(peakIndex));
  for (std::size_t k = Index(peakIndex); k < profile.size(); ++k) {
    side.push_back(FormatLiftValue(profile[k]));
  }
  return side;
}

LiftTables ConvertLift(const LineList& lines, char decimalSymbol) {
  const LiftProfile profile = BuildLiftProfile(lines, decimalSymbol);
  const std::optional<std::ptrdiff_t> peakIndex = FindPeak(profile);
  if (!peakIndex) {
    throw ELiftDataError(profile.empty() ? "The lift file holds no values"
                                         : "The lift curve has no value of zero or above");
  }
  return LiftTables{BuildS96Table(profile, *peakIndex), BuildOpeningSide(profile, *peakIndex),
                    BuildClosingSide(profile, *peakIndex)};
}

}  // namespace liftconv
