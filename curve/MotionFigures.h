#pragma once
// The figures read off a lift curve's velocity and acceleration (MotionCurves.h works them out).

#include <cstddef>
#include <optional>
#include <vector>

namespace liftconv {

// A derived curve's extreme and where it is (the first line of equal extremes).
struct MotionExtreme {
  double value = 0;
  std::size_t line = 0;           // from 1
  std::optional<double> degrees;  // (line - 1) * D
  bool nearest = false;           // resampled: `line` is the file's line nearest the degrees
};

struct MotionFigures {
  MotionExtreme openingVelocity;       // the largest velocity (rising lift)
  MotionExtreme closingVelocity;       // the most negative velocity (falling lift)
  MotionExtreme positiveAcceleration;  // the largest acceleration
  MotionExtreme negativeAcceleration;  // the most negative acceleration
  // The integral of lift over the duration at zero, and at each checking height, from crossing
  // to crossing under the straight lines through the values (unit x degree, or unit x line);
  // none where that height is not reached.
  std::optional<double> areaAboveZero;
  std::vector<std::optional<double>> areaAtHeights;
  // The duration above zero minus the duration at the first checking height (degrees, or
  // lines apart); none without a checking height or where that height is not reached.
  std::optional<double> intensity;
};

}  // namespace liftconv
