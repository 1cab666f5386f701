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
#include "rig/CurveAngles.h"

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

// A speck is at most this many neighbouring lines; a longer run is a feature of the curve.
inline constexpr std::size_t MaxSpeckLines = 3;

// One to three neighbouring lines standing off the line through the lines either side.
struct Speck {
  std::size_t firstLine = 0;  // from 1
  std::size_t lines = 1;      // 1 to MaxSpeckLines
  double offset = 0;          // the value minus the line through its neighbours (the largest
                              // such distance, for more lines)
  double spreads = 0;         // |offset| in spreads of r over the curve
};

// The specks of a curve of at least MinNoiseLines lines. The limit is SpeckMargin times the
// spread of r[i] = y[i] - (y[i-1] + y[i+1]) / 2, a line's distance from the line through its
// neighbours, over the curve (1.4826 x its median absolute deviation, half that of the second
// differences, sampled as EstimateNoise does). A speck is a run of 1 to MaxSpeckLines lines
// that all stand off the straight line through the lines just beyond it (its anchors) by more
// than the limit, on one side, where each anchor is itself clean: within half the limit, or a
// third of the run's smallest distance, of the line through the other anchor and the line beyond
// itself. So the lines beside a speck, which stand off the line through it, are never named.
// Runs are taken in the order of their smallest distance, the largest first; a run that leans
// on a run taken, or shares only some of its lines, is dropped, and one that holds runs taken
// whole takes their place (so a speck whose parts differ is named on all its lines). The first
// and last lines have only one neighbour and are never judged. None where the spread is zero
// (straight flanks), or no more than the rounding of binary arithmetic (64 times the double's
// epsilon of the largest value: a dwell and flanks exact but for that). Two specks with a single
// clean line between them are not told apart.
// Neighbours are judged by angle: where the angles are not evenly spaced (a rig's 1%), each line
// stands off the line through its anchors at their angles, and r with it; a step more than
// three times the curve's usual (median) one is a gap, and no run is judged across it, so the
// lines either side of a gap are no speck.
//   a lobe with noise 0.002 and +0.08 on line 301        -> {301, 1, about 0.08, about 30}
//   the same with +0.08, +0.04 on lines 301 and 302     -> {301, 2, about 0.08, ...}
std::vector<Speck> FindSpecks(const LiftProfile& profile, const CurveAngles& angles);

// FindSpecks of lines evenly spaced.
std::vector<Speck> FindSpecks(const LiftProfile& profile);

}  // namespace liftconv
