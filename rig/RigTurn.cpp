#include "rig/RigTurn.h"

#include <math.h>  // Boost 1.74's pchip calls isnan unqualified: it needs the global one

#include <algorithm>
#include <boost/math/interpolators/pchip.hpp>
#include <cmath>
#include <string>
#include <vector>

#include "text/PersonNumbers.h"

namespace liftconv {
namespace {

constexpr double Turn = static_cast<double>(TurnDegrees);
// An angle this close to 360 degrees past the first (in degrees) repeats the first line.
constexpr double RepeatSlack = 1e-6;
// A gap at the file's end may exceed the largest step by this fraction.
constexpr double GapSlack = 0.01;
// Lines taken across the file's end on each side, so that the cubic's slopes there see a
// neighbourhood as they do everywhere else.
constexpr std::size_t WrapLines = 3;

}  // namespace

void TakeTurn(LiftProfile& angles, LiftProfile& values) {
  if (angles.size() >= 2 && std::fabs(angles.back() - Turn) <= RepeatSlack) {
    angles.pop_back();
    values.pop_back();
  }
  if (angles.size() < 2)
    throw TurnError(TurnError::Why::NotATurn, "a whole turn needs more than one line");
  if (!(angles.back() < Turn)) {
    throw TurnError(TurnError::Why::MoreThanATurn,
                    "the lines span " + PersonDegrees(angles.back()) + ": more than a whole turn");
  }
  double largest = 0;
  for (std::size_t i = 1; i < angles.size(); ++i)
    largest = std::max(largest, angles[i] - angles[i - 1]);
  const double gap = Turn - angles.back();
  if (gap > largest * (1 + GapSlack)) {
    throw TurnError(TurnError::Why::NotATurn, "the lines span " + PersonDegrees(angles.back()) +
                                                  ": a gap of " + PersonDegrees(gap) +
                                                  " is left to a whole turn");
  }
}

LiftProfile TurnValuesEveryDegree(const LiftProfile& angles, const LiftProfile& values) {
  const std::size_t n = values.size();
  const std::size_t wrap = std::min(WrapLines, n);
  std::vector<double> x, y;
  x.reserve(n + 2 * wrap);
  y.reserve(n + 2 * wrap);
  for (std::size_t i = n - wrap; i < n; ++i) x.push_back(angles[i] - Turn), y.push_back(values[i]);
  x.insert(x.end(), angles.begin(), angles.end());
  y.insert(y.end(), values.begin(), values.end());
  for (std::size_t i = 0; i < wrap; ++i) x.push_back(angles[i] + Turn), y.push_back(values[i]);
  const boost::math::interpolators::pchip<std::vector<double>> cubic(std::move(x), std::move(y));
  LiftProfile out(TurnDegrees);
  for (std::size_t k = 0; k < TurnDegrees; ++k) out[k] = cubic(static_cast<double>(k));
  return out;
}

std::size_t TurnShift(const LiftProfile& values) {
  const auto peak = static_cast<std::size_t>(FindPeak(values).value_or(TurnPeakIndex));
  return (peak + values.size() - TurnPeakIndex % values.size()) % values.size();
}

LiftProfile Rotated(const LiftProfile& values, std::size_t shift) {
  LiftProfile out(values.size());
  for (std::size_t j = 0; j < values.size(); ++j) out[j] = values[(j + shift) % values.size()];
  return out;
}

}  // namespace liftconv
