#pragma once
// A lobe held against a master lobe, as a grinder checks a cam: the two aligned, then the
// deviation of the lobe from the master line by line.

#include <cstddef>
#include <optional>
#include <vector>

#include "core/LiftProfile.h"

namespace liftconv {

struct MasterOptions {
  // Align at the centre of the duration at this height (DurationAt, curve/LobeDuration.h), each
  // end where the flank crosses it between two lines; at the peak when none is given: the vertex of
  // the parabola fitted to the top of the lobe (the values around the peak at or above 90% of it),
  // where that top has three lines or more, else the peak line. Both to a fraction of a line: a
  // measured lobe's highest line wanders within its noise, and a line's misalignment on a flank is
  // a deviation of the flank's slope.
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
  bool largestNearest = false;  // resampled: largestLine is the file's line nearest the degrees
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

// A lobe out of tolerance: compared, with its largest deviation beyond X in size (X itself is
// within). False with no tolerance.
bool BeyondTolerance(const MasterComparison& comparison, std::optional<double> maxDeviation);

}  // namespace liftconv
