#pragma once
// The three derived tables as the bytes of their files: each line of ConvertLift's tables
// followed by CR LF, built straight into one buffer per table instead of a string per line.

#include <cstddef>
#include <string>

#include "core/LiftProfile.h"
#include "core/RunBoth.h"

namespace liftconv {

struct LiftTexts {
  std::string S96Table;
  std::string OpeningSide;
  std::string ClosingSide;
};

// The tables of TableLayout, every line followed by CR LF: the bytes of JoinPaneLines on the
// lists of BuildS96Table, BuildOpeningSide and BuildClosingSide.
// Needs 0 <= peakIndex < profile.size().
//   {0, 1, 3, 2, 0}, peak 2 -> OpeningSide "3.0000000000\r\n1.0000000000\r\n",
//   ClosingSide "3.0000000000\r\n2.0000000000\r\n0.0000000000\r\n", S96Table 360 lines
LiftTexts BuildLiftTexts(const LiftProfile& profile, std::ptrdiff_t peakIndex);

// BuildLiftTexts with its work halved through `runBoth`: the same bytes. Each run of the S96
// table's values is formatted in two halves at once; then both sides, copied from it.
LiftTexts BuildLiftTexts(const LiftProfile& profile, std::ptrdiff_t peakIndex,
                         const RunBoth& runBoth);

// Where the closing side's bytes start in the S96 table's: the closing side is the table's run of
// the values from the peak on, which only the trailing fill lines follow. For texts that
// BuildLiftTexts made from valueCount values with that peak.
//   the example above -> 2506: the peak is on line 180, after 179 lines of 14 bytes
std::size_t ClosingSideInS96(const LiftTexts& texts, std::size_t valueCount,
                             std::ptrdiff_t peakIndex);

}  // namespace liftconv
