#pragma once
// The three derived tables: the S96 table with the peak on row 180, the opening side (peak back
// to the second value) and the closing side (peak to the last value).

#include <cstddef>

#include "core/LiftProfile.h"
#include "core/TableLayout.h"

namespace liftconv {

struct LiftTables {
  LineList S96Table;
  LineList OpeningSide;
  LineList ClosingSide;
};

// FindPeak for a profile that must have a peak; ELiftDataError when it has none:
//   no values -> "The lift file holds no values"
//   every value below zero -> "The lift curve has no value of zero or above"
std::ptrdiff_t RequirePeak(const LiftProfile& profile);

// The tables of TableLayout as line lists, one FormatLiftValue text per line. The builders need
// 0 <= peakIndex < profile.size().
// {0, 1, 3, 2, 0}, peak 2 -> 177 fill lines, the 5 values, 178 fill lines (360 lines).
LineList BuildS96Table(const LiftProfile& profile, std::ptrdiff_t peakIndex);
// {0, 1, 3, 2, 0}, peak 2 -> {"3.0000000000", "1.0000000000"}: index 0 is never part of it.
LineList BuildOpeningSide(const LiftProfile& profile, std::ptrdiff_t peakIndex);
// {0, 1, 3, 2, 0}, peak 2 -> {"3.0000000000", "2.0000000000", "0.0000000000"}.
LineList BuildClosingSide(const LiftProfile& profile, std::ptrdiff_t peakIndex);

// The whole conversion: BuildLiftProfile, RequirePeak, then the three builders. Fails with the
// parse error of the first bad line, or with RequirePeak's ELiftDataError.
LiftTables ConvertLift(const LineList& lines, char decimalSymbol = '.');

// ConvertLift with what the tables were built from, so that the figures and the plot of the same
// values need no second reading of the lines.
//   {"0", "1", "3", "2", "0"} -> profile {0, 1, 3, 2, 0}, peak 2, the tables of ConvertLift
struct LiftConversion {
  LiftProfile profile;
  std::ptrdiff_t peakIndex = 0;
  LiftTables tables;
};
LiftConversion ConvertLiftLines(const LineList& lines, char decimalSymbol = '.');

}  // namespace liftconv
