#pragma once
// The curve's own noise, and the specks of dust that stand out of it. A measured curve carries
// noise of its rig; a designed one carries none, and keeps the exact checks of LiftSummary.
//
// Both are judged on the second differences d[i] = y[i-1] - 2 y[i] + y[i+1]: on a smooth curve
// they follow the acceleration and change sign only where it does; on a measured one the noise
// makes them change sign on most lines (about 3 in 4 for white noise).

#include <cstddef>
#include <vector>

#include "core/LiftProfile.h"

namespace liftconv {

// Fewer lines than this tell nothing about noise: no noise is assumed and no speck is sought.
inline constexpr std::size_t MinNoiseLines = 16;
// The share of sign changes between consecutive nonzero second differences from which a curve
// counts as measured: white noise gives about 0.73, designed curves (also those rounded to
// four decimals) below 0.05.
inline constexpr double NoiseSignChangeShare = 0.5;
// A value lies beyond what the noise explains when it is off by more than this many noise
// levels: a million values of white noise stay within 5.3 of them.
inline constexpr double NoiseMargin = 6;
// A speck stands off the line through its neighbours by more than this many spreads of that
// distance.
inline constexpr double SpeckMargin = 10;

struct CurveNoise {
  bool present = false;  // the curve counts as measured
  double level = 0;      // the noise of one value, in the file's unit; 0 when not present
};

// The noise level: the median absolute deviation of the second differences, scaled to the
// standard deviation of one value (x 1.4826 / sqrt(6), as white noise of level s gives second
// differences of deviation s sqrt(6)); on a curve of more than 65,536 lines, of that many
// second differences taken evenly along it. Robust: a few specks do not move it.
//   a smooth lobe plus white noise of 0.002, 900 lines -> present, level about 0.002
//   examples/cam1.txt, or {0, 1, 3, 2, 0}           -> not present, level 0
CurveNoise EstimateNoise(const LiftProfile& profile);

// One line (or two neighbouring lines) standing off the line through the values either side.
struct Speck {
  std::size_t firstLine = 0;  // from 1
  std::size_t lines = 1;      // 1 or 2
  double offset = 0;          // the value minus the line through its neighbours (the larger of
                              // the two, for two lines)
  double spreads = 0;         // |offset| in spreads of that distance over the curve
};

// The specks of a curve of at least MinNoiseLines lines: a line i whose distance from the line
// through its neighbours, r[i] = y[i] - (y[i-1] + y[i+1]) / 2, exceeds SpeckMargin times the
// spread of r over the curve (1.4826 x its median absolute deviation, half that of the second
// differences, sampled as EstimateNoise does) and is the largest of
// its own and its neighbours' distances; or two lines that both stand off the line through the
// values either side of them by as much, on the same side, and farther than either does from
// the line through its own neighbours. The first and last lines have only one neighbour and
// are never judged. None where the spread is zero (straight flanks).
//   a lobe with noise 0.002 and +0.08 on line 301 -> {301, 1, about 0.08, about 30}
std::vector<Speck> FindSpecks(const LiftProfile& profile);

}  // namespace liftconv
