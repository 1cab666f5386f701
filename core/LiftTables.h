#pragma once
// The three derived tables: the S96 table with the peak on row 179, the opening side (peak back
// to the second value) and the closing side (peak to the last value).

#include <cstddef>

#include "core/LiftProfile.h"

namespace liftconv {

// Row index of the peak in the S96 table, and the table's length when everything fits.
inline constexpr std::ptrdiff_t S96PeakRow = 179;
inline constexpr std::ptrdiff_t S96LineCount = 360;

// The text of a fill line: FormatLiftValue(0.0).
inline constexpr const char* FillLine = "0.0000000000";

struct LiftTables {
  LineList S96Table;
  LineList OpeningSide;
  LineList ClosingSide;
};

// The fill lines before and after the values of the S96 table: 179 - peak before (none when that
// is not above zero), and as many after as bring the table to 360 lines counting a negative
// leading count, so that a peak beyond row 179 lengthens the trailing fill.
//   5 values, peak 2 -> {177, 178}    300 values, peak 200 -> {0, 81}    400, 100 -> {79, 0}
struct S96Fill {
  std::size_t leading = 0;
  std::size_t trailing = 0;
};
S96Fill S96FillCounts(std::size_t valueCount, std::ptrdiff_t peakIndex);

// FindPeak for a profile that must have a peak; ELiftDataError when it has none:
//   no values -> "The lift file holds no values"
//   every value below zero -> "The lift curve has no value of zero or above"
std::ptrdiff_t RequirePeak(const LiftProfile& profile);

// The builders need 0 <= peakIndex < profile.size().
// {0, 1, 3, 2, 0}, peak 2 -> 177 fill lines, the 5 values, 178 fill lines (360 lines).
// Peak beyond row 179 gets no leading fill; more than 180 values after the peak, no trailing fill.
LineList BuildS96Table(const LiftProfile& profile, std::ptrdiff_t peakIndex);
// {0, 1, 3, 2, 0}, peak 2 -> {"3.0000000000", "1.0000000000"}: index 0 is never part of it.
LineList BuildOpeningSide(const LiftProfile& profile, std::ptrdiff_t peakIndex);
// {0, 1, 3, 2, 0}, peak 2 -> {"3.0000000000", "2.0000000000", "0.0000000000"}.
LineList BuildClosingSide(const LiftProfile& profile, std::ptrdiff_t peakIndex);

// The whole conversion: BuildLiftProfile, RequirePeak, then the three builders. Fails with the
// parse error of the first bad line, or with RequirePeak's ELiftDataError.
LiftTables ConvertLift(const LineList& lines, char decimalSymbol = '.');

}  // namespace liftconv
