/*
 * Computes the fill counts as signed numbers and clamps them at zero only when storing them; the
 * rows then follow from the clamped leading count.
 */
#include "core/TableLayout.h"

#include <algorithm>

namespace liftconv {

S96Placement PlaceInS96(std::size_t valueCount, std::ptrdiff_t peakIndex) {
  // Signed: a peak beyond row 180 makes the leading count negative.
  const std::ptrdiff_t leading = S96PeakIndex - peakIndex;
  const auto values = static_cast<std::ptrdiff_t>(valueCount);
  // Takes leading before clamping: 300 values with peak index 200 give leading -21, so trailing is
  // 360 + 21 - 300 = 81.
  const std::ptrdiff_t trailing = S96LineCount - leading - values;
  const auto count = [](std::ptrdiff_t n) {
    return static_cast<std::size_t>(std::max<std::ptrdiff_t>(n, 0));
  };
  S96Placement p;
  p.leading = count(leading);
  p.trailing = count(trailing);
  p.lines = p.leading + valueCount + p.trailing;
  p.firstValueRow = p.leading + 1;
  p.lastValueRow = p.leading + valueCount;
  p.peakRow = p.leading + static_cast<std::size_t>(peakIndex) + 1;
  const std::ptrdiff_t peakLine = peakIndex + 1;
  p.firstWindowLine = peakLine - S96PeakIndex;
  p.lastWindowLine = peakLine + (S96LineCount - S96PeakIndex - 1);
  return p;
}

}  // namespace liftconv
