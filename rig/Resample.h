#pragma once
// A measured curve brought to a whole step of angle (one value a degree, say) before its tables
// are built. The new values are plain doubles: the tables write them as they write read ones.

#include <cstddef>

#include "core/LiftProfile.h"

namespace liftconv {

// The bounds of the work a resample may ask for: a finer step than a rig's encoder can tell, or
// more values than a lobe of any sense needs, is refused before anything is made.
inline constexpr double SmallestResampleStep = 0.001;  // degrees
inline constexpr std::size_t MostResampledValues = 10'000'000;

// Whether a resampling may make `count` values: at most MostResampledValues.
//   10000000 -> true    10000001 -> false
constexpr bool WithinResampleBound(std::size_t count) {
  return count <= MostResampledValues;
}

// The number of values from the first line's angle (0) to the last's, (lines - 1) * D, one
// every step; the last angle counts when it lies within a billionth of a step of the end. 0 when
// the step is larger than the curve (or the curve has one line); SIZE_MAX when there are more
// values than a size can count.
//   900 lines at 0.4 degrees, step 1 -> 360 (0 to 359; the curve ends at 359.6)
//   5 lines at 0.5 degrees, step 0.25 -> 9      5 lines at 0.5, step 3 -> 0
//   271 lines at 1 degree, step 1e-17 -> SIZE_MAX (2.7e19 steps)
std::size_t ResampledCount(std::size_t lines, double degreesPerLine, double step);

// The values at 0, step, 2 step, ... (ResampledCount of them) of the shape-preserving cubic
// through the lines (line i + 1 at angle i * D): Boost.Math's pchip, piecewise cubic Hermite
// with Fritsch-Butland slopes, which never overshoots the values either side of a point and
// stays flat where the data are (a dwell stays at zero lift, a peak is not raised). At the
// lines it gives their values; 2 or 3 lines, too few for the cubic, are joined by straight
// lines. Needs degreesPerLine > 0, step > 0 and a ResampledCount above 0 that a
// LiftProfile can hold.
//   {0, 1, 3, 2, 0} at 1 degree, step 1   -> {0, 1, 3, 2, 0}
//   {0, 1, 3, 2, 0} at 1 degree, step 0.5 -> {0, 11/24, 1, 13/6, 3, 8/3, 2, 13/12, 0}
//   (slopes 1, 4/3, 0 at the peak, -4/3, -2; midway y = (y0 + y1) / 2 + h (s0 - s1) / 8)
LiftProfile ResampleLift(const LiftProfile& values, double degreesPerLine, double step);

// ResampleLift on values at the angles given, rising strictly (a rig's encoder steps, not all
// alike): the values at angles.front() + k step, ResampledSpanCount of them.
//   angles {0, 1, 3, 4}, values {0, 1, 3, 4}, step 1 -> {0, 1, 2, 3, 4}
LiftProfile ResampleAtAngles(const LiftProfile& angles, const LiftProfile& values, double step);

// ResampledCount for a curve spanning `span` degrees from its first line to its last.
std::size_t ResampledSpanCount(double span, double step);

}  // namespace liftconv
