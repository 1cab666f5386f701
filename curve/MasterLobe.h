#pragma once
// A lobe held against a master lobe, as a grinder checks a cam: the two aligned, then the
// deviation of the lobe from the master line by line.

#include <cstddef>
#include <optional>
#include <vector>

#include "core/LiftProfile.h"

namespace liftconv {

struct MasterOptions {
  // Align at the centre of the duration at this height, each end where the flank crosses it
  // between two lines; at the peak when none is given: the vertex of the parabola fitted to the
  // top of the lobe (the values around the peak at or above 90% of it), where that top has
  // three lines or more, else the peak line. Both to a fraction of a line: a measured lobe's
  // highest line wanders within its noise, and a line's misalignment on a flank is a deviation
  // of the flank's slope.
  std::optional<double> alignHeight;
  std::optional<double> degreesPerLine;  // for the angles of the figures
};

struct MasterComparison {
  bool compared = false;  // false when the alignment height is not reached by one of the two,
                          // or no line of the lobe falls within the shifted master
  double shift = 0;       // the lobe's alignment line minus the master's, in lines (may be x.5)
  std::optional<double> shiftDegrees;  // shift * D
  std::size_t comparedLines = 0;
  double largestDeviation = 0;  // lobe minus master, the largest in size (the first of equals)
  std::size_t largestLine = 0;  // the lobe's line, from 1
  std::optional<double> largestDegrees;  // (largestLine - 1) * D
  double rmsDeviation = 0;
  std::vector<double> deviation;  // per line of the lobe; 0 where the master does not reach
};

// The lobe against the master: the master is shifted by `shift` lines and read at each line of
// the lobe by straight-line interpolation between its lines; the lines of the lobe that fall
// outside the master are not compared. Both need a peak (FindPeak).
//   lobe {0, 1, 3, 2, 0} against master {0, 0, 1, 3, 2, 0}, at the peak -> shift -1, deviation 0
//   lobe {0, 1, 3, 2.5, 0} against master {0, 1, 3, 2, 0} -> largest 0.5 on line 4,
//     rms sqrt(0.25 / 5) = 0.2236
//   at height 2: lobe {0, 2, 3, 1, 0} (crossings at lines 2 and 3.5) against master
//     {0, 1, 3, 2, 0} (crossings at 2.5 and 4) -> shift -0.5
MasterComparison CompareWithMaster(const LiftProfile& lobe, const LiftProfile& master,
                                   const MasterOptions& options = {});

// The least-squares phase of a lobe against a master, as a grinder's correction needs it: the
// shift s (in lines, as MasterComparison's: the lobe's line j + s on the master's line j) that
// makes the sum over the master's lines of (lobe(j + s) - master[j])^2 least. The lobe is read
// between its lines by a cubic spline (LobeOnMasterLines), so a rig's index mark a fraction of a
// line off is found to far below a hundredth of a line, and a lag that shifts the whole lobe is a
// shift, not a deviation. Whole-line shifts are tried within FittedShiftReach of the peaks'
// alignment, then the best is refined between the lines either side. None when either curve has
// fewer than MinFittedShiftLines lines or no peak, or when the best whole line is at the reach's
// edge: no least square near the peaks' alignment, which a lobe has and a line or a ramp has not.
//   a cosine lobe 3.37 lines after its master's -> 3.37 (to 1e-4)
//   lobe {0, 0, 1, 4, 1, 0, 0} against master {0, 1, 4, 1, 0, 0, 0} -> 1
std::optional<double> FittedShift(const LiftProfile& lobe, const LiftProfile& master);

// The fewest lines the spline reads between.
inline constexpr std::size_t MinFittedShiftLines = 5;

// How far from the peaks' alignment FittedShift tries whole lines, either way: a twentieth of
// the master's lines, at least 4 and at most 256 (the search takes time in proportion to it).
//   360 -> 18     5 -> 4     100000 -> 256
std::size_t FittedShiftReach(std::size_t masterLines);

// The lobe on `masterLines` lines of the master at a shift: value j is the lobe at its line
// j + shift (from 0), read between its lines by the cubic B-spline through them (Boost.Math's
// cardinal_cubic_b_spline, exact on cubics), and beyond its first and last lines their values (a
// lobe starts and ends on its base circle). Needs MinFittedShiftLines lines.
//   {0, 1, 4, 9, 16} at shift 0.5 on 3 lines -> {0.25, 2.25, 6.25}  (x^2 read at 0.5, 1.5, 2.5)
//   {0, 1, 4, 9, 16} at shift -1 on 2 lines  -> {0, 0}
LiftProfile LobeOnMasterLines(const LiftProfile& lobe, double shift, std::size_t masterLines);

// A lobe out of tolerance: compared, with its largest deviation beyond X in size (X itself is
// within). False with no tolerance.
bool BeyondTolerance(const MasterComparison& comparison, std::optional<double> maxDeviation);

}  // namespace liftconv
