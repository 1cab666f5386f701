#include "rig/Resample.h"

#include <math.h>  // Boost 1.74's pchip calls isnan unqualified: it needs the global one

#include <algorithm>
#include <boost/math/interpolators/pchip.hpp>
#include <cmath>
#include <limits>
#include <vector>

namespace liftconv {
namespace {

// Below this many points the cubic has no slopes of its own to give.
constexpr std::size_t MinCubicPoints = 4;
// An end angle this close to a whole number of steps (in steps) counts as reached.
constexpr double StepSlack = 1e-9;

double LinearAt(const LiftProfile& y, double degreesPerLine, double angle) {
  const double position = angle / degreesPerLine;
  const auto below = std::min(static_cast<std::size_t>(position), y.size() - 2);
  const double t = position - static_cast<double>(below);
  return y[below] + t * (y[below + 1] - y[below]);
}

}  // namespace

std::size_t ResampledSpanCount(double span, double step) {
  const double steps = span / step;
  if (!(steps + StepSlack >= 1)) return 0;
  // A count past the largest size would not convert to one (the cast is undefined there).
  constexpr auto Largest = std::numeric_limits<std::size_t>::max();
  if (steps + StepSlack >= static_cast<double>(Largest)) return Largest;
  return static_cast<std::size_t>(std::floor(steps + StepSlack)) + 1;
}

std::size_t ResampledCount(std::size_t lines, double degreesPerLine, double step) {
  if (lines < 2) return 0;
  return ResampledSpanCount(static_cast<double>(lines - 1) * degreesPerLine, step);
}

LiftProfile ResampleLift(const LiftProfile& values, double degreesPerLine, double step) {
  const std::size_t count = ResampledCount(values.size(), degreesPerLine, step);
  const double end = static_cast<double>(values.size() - 1) * degreesPerLine;
  LiftProfile out(count);
  if (values.size() < MinCubicPoints) {
    for (std::size_t k = 0; k < count; ++k) {
      out[k] = LinearAt(values, degreesPerLine, std::min(static_cast<double>(k) * step, end));
    }
    return out;
  }
  std::vector<double> angles(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    angles[i] = static_cast<double>(i) * degreesPerLine;
  }
  angles.back() = end;  // the same product as the last angle asked for
  const boost::math::interpolators::pchip<std::vector<double>> cubic(std::move(angles),
                                                                     std::vector<double>(values));
  for (std::size_t k = 0; k < count; ++k) {
    out[k] = cubic(std::min(static_cast<double>(k) * step, end));
  }
  return out;
}

LiftProfile ResampleAtAngles(const LiftProfile& angles, const LiftProfile& values, double step) {
  const double first = angles.front(), end = angles.back() - first;
  const std::size_t count = ResampledSpanCount(end, step);
  LiftProfile out(count);
  std::vector<double> from(angles.size());
  for (std::size_t i = 0; i < angles.size(); ++i) from[i] = angles[i] - first;
  if (values.size() < MinCubicPoints) {
    for (std::size_t k = 0; k < count; ++k) {
      const double angle = std::min(static_cast<double>(k) * step, end);
      const auto above = std::upper_bound(from.begin() + 1, from.end() - 1, angle);
      const auto i = static_cast<std::size_t>(above - from.begin()) - 1;
      const double t = (angle - from[i]) / (from[i + 1] - from[i]);
      out[k] = values[i] + t * (values[i + 1] - values[i]);
    }
    return out;
  }
  const boost::math::interpolators::pchip<std::vector<double>> cubic(std::move(from),
                                                                     std::vector<double>(values));
  for (std::size_t k = 0; k < count; ++k) {
    out[k] = cubic(std::min(static_cast<double>(k) * step, end));
  }
  return out;
}

}  // namespace liftconv
