#include "core/LiftTables.h"

#include <algorithm>

#include "core/Errors.h"
#include "core/ValueText.h"

namespace liftconv {
namespace {

std::size_t Count(std::ptrdiff_t n) {
  return static_cast<std::size_t>(std::max<std::ptrdiff_t>(n, 0));
}
std::size_t Index(std::ptrdiff_t i) {
  return static_cast<std::size_t>(i);
}

}  // namespace

S96Fill S96FillCounts(std::size_t valueCount, std::ptrdiff_t peakIndex) {
  // Signed: a peak beyond row 179 makes the leading count negative.
  const std::ptrdiff_t leading = S96PeakRow - peakIndex;
  const std::ptrdiff_t trailing = S96LineCount - leading - static_cast<std::ptrdiff_t>(valueCount);
  return S96Fill{Count(leading), Count(trailing)};
}

std::ptrdiff_t RequirePeak(const LiftProfile& profile) {
  const std::optional<std::ptrdiff_t> peakIndex = FindPeak(profile);
  if (!peakIndex) {
    throw ELiftDataError(profile.empty() ? "The lift file holds no values"
                                         : "The lift curve has no value of zero or above");
  }
  return *peakIndex;
}

LineList BuildS96Table(const LiftProfile& profile, std::ptrdiff_t peakIndex) {
  const S96Fill fill = S96FillCounts(profile.size(), peakIndex);
  LineList table;
  table.reserve(fill.leading + profile.size() + fill.trailing);
  table.insert(table.end(), fill.leading, FillLine);
  for (const double value : profile) table.push_back(FormatLiftValue(value));
  table.insert(table.end(), fill.trailing, FillLine);
  return table;
}

LineList BuildOpeningSide(const LiftProfile& profile, std::ptrdiff_t peakIndex) {
  LineList side;
  side.reserve(Count(peakIndex));
  for (std::ptrdiff_t k = peakIndex; k >= 1; --k)
    side.push_back(FormatLiftValue(profile[Index(k)]));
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
  const std::ptrdiff_t peakIndex = RequirePeak(profile);
  return LiftTables{BuildS96Table(profile, peakIndex), BuildOpeningSide(profile, peakIndex),
                    BuildClosingSide(profile, peakIndex)};
}

}  // namespace liftconv
