#pragma once
// Velocity, acceleration and jerk of a lift curve, and the figures a cam engineer reads off
// them. They are derived for showing only: nothing here changes a table.
//
// Per degree where degrees per line D are given (lift unit / degree, / degree^2, / degree^3),
// per line otherwise (h = 1).

#include <cstddef>
#include <optional>
#include <vector>

#include "core/LiftProfile.h"
#include "curve/LiftSummary.h"
#include "curve/MotionFigures.h"

namespace liftconv {

struct MotionCurves {
  std::vector<double> velocity;
  std::vector<double> acceleration;
  std::vector<double> jerk;
};

// The derived curves, one value per line. Central differences with step h:
//   velocity     v[i] = (y[i+1] - y[i-1]) / 2h
//   acceleration a[i] = (y[i+1] - 2 y[i] + y[i-1]) / h^2
//   jerk         j[i] = (a[i+1] - a[i-1]) / 2h
// At the ends, where a neighbour is missing: v and j take the one-sided difference
// ((f[1] - f[0]) / h at the first line, (f[n-1] - f[n-2]) / h at the last), a takes the value of
// the line next to it. A curve of one line has all three zero; of two, a and j zero.
//   {0, 1, 3, 2, 0}, h = 1 -> v {1, 1.5, 0.5, -1.5, -2}, a {1, 1, -3, -1, -1},
//                            j {0, -2, -1, 1, 0}
// With smoothWindow N > 1 (odd), the lift is first smoothed by a Savitzky-Golay filter of N
// points (a quadratic fitted by least squares over the N lines centred on each line, which also
// fits cubics exactly); the first and last (N - 1) / 2 lines take the widest centred window that
// fits, down to their own value at the very ends; a window wider than the curve smooths as the
// widest odd one that fits. The derived curves come from the smoothed lift.
//   weights over 5 points (-3, 12, 17, 12, -3) / 35; over 3, the value itself
//   {0, 0, 0, 9, 0, 0, 0}, N = 5 -> lift smoothed to {0, 0, 108/35, 153/35, 108/35, 0, 0}
//   (a quadratic is left as it is: its velocity and acceleration are exact inside)
MotionCurves DeriveMotion(const LiftProfile& lift, std::optional<double> degreesPerLine,
                          std::size_t smoothWindow = 1);

// The figures of the lift and of the curves DeriveMotion(lift, D, smoothWindow) gives, to the
// bit, worked out line by line without holding those curves (a million lines need no more
// memory). Needs a non-empty lift and its summary (for D and the durations). The areas lie under
// the lift at `liftAngles` (none: at D from 0, or on its lines) between each duration's
// crossings (AreaBetween, curve/LobeDuration.h); the extremes are told on the lift's lines.
//   {0, 1, 3, 2, 0}, h = 1, height 2 -> opening 1.5 on line 2, closing -2 on line 5,
//   acceleration 1 on line 1 and -3 on line 3, area above zero (crossings on lines 1 and 5)
//   0.5 + 2 + 2.5 + 1 = 6, at 2 (crossings at 2.5 and 4) 1.25 + 2.5 = 3.75, intensity
//   4 - 1.5 = 2.5
MotionFigures SummarizeMotion(const LiftProfile& lift, const LiftSummary& summary,
                              std::size_t smoothWindow = 1,
                              const CurveAngles* liftAngles = nullptr);

}  // namespace liftconv
