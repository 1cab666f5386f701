#include "core/TableLayout.h"

#include <algorithm>

namespace liftconv {

S96Fill S96FillCounts(std::size_t valueCount, std::ptrdiff_t peakIndex) {
  // Signed: a peak beyond row 179 makes the leading count negative.
  const std::ptrdiff_t leading = S96PeakRow - peakIndex;
  const std::ptrdiff_t trailing = S96LineCount - leading - static_cast<std::ptrdiff_t>(valueCount);
  const auto count = [](std::ptrdiff_t n) {
    return static_cast<std::size_t>(std::max<std::ptrdiff_t>(n, 0));
  };
  return S96Fill{count(leading), count(trailing)};
}

}  // namespace liftconv
