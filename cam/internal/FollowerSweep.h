#pragma once
// One follower's lift on the contour that another one's lift makes: the envelope swept once
// round the turn.

#include <cstddef>
#include <vector>

#include "cam/Follower.h"
#include "cam/TurnLift.h"

namespace liftconv::cam {

// How far from the axis follower `to` stands (a knife's edge, a flat face, a roller's centre)
// at the cam angles 0, 1, ..., count - 1 times 360 / count degrees, on the contour of `from`
// with `lift` on base circle `baseCircle`. The contour is the envelope of `from`'s positions
// (CamGeometry.h); `to` rests on its outside:
//   a flat face at the largest p . u of the contour's points: where the contour's normal is u;
//   a knife edge at the outermost point where the contour crosses its line;
//   a roller at the outermost point where the contour's outer offset by its radius crosses its
//     line (that offset is the roller's pitch curve; a loop of it, where the roller is larger
//     than a hollow of the contour, lies inside, and the roller bridges the hollow).
// Each is found in two steps: the angle that must meet the line's (the normal's, or the polar
// angle of the point or of its offset) is followed from line to line of the lift, and between
// the two lines where it passes a cam angle the contour is solved there on the smooth lift
// (TOMS 748 on the cross product of the line's direction with the normal or the point), so the
// answer is as exact as the lift between its lines, not only at them. A hollow or loop that
// crosses a line twice gives two answers; the outermost is the one that stands.
// Fails with CamError when the contour does not go once round the axis.
std::vector<double> SweepFollower(const TurnLift& lift, const Follower& from, double baseCircle,
                                  const Follower& to, std::size_t count);

}  // namespace liftconv::cam
