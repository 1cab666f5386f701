#include "curve/CurveNoise.h"

#include <algorithm>
#include <cmath>

namespace liftconv {
namespace {

// The scale that makes a median absolute deviation the standard deviation of normal noise.
constexpr double NormalMadScale = 1.4826;

// The median of the values (the upper middle one for an even count), reordering them.
double Median(std::vector<double>& values) {
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// 1.4826 x the median absolute deviation of the values, reordering them.
double Spread(std::vector<double>& values) {
  const double median = Median(values);
  for (double& v : values) v = std::fabs(v - median);
  return NormalMadScale * Median(values);
}

// A long curve's spread is estimated from this many second differences, spread evenly over it:
// a median needs no more to be sure, and a million lines take a few milliseconds, not a tenth
// of a second.
constexpr std::size_t MaxSpreadSample = 1 << 16;

double SecondDifference(const LiftProfile& y, std::size_t i) {
  return y[i - 1] - 2 * y[i] + y[i + 1];
}

// 1.4826 x the median absolute deviation of the second differences (of a sample of them).
double SecondDifferenceSpread(const LiftProfile& y) {
  const std::size_t inner = y.size() - 2;
  const std::size_t stride = (inner + MaxSpreadSample - 1) / MaxSpreadSample;
  std::vector<double> sample;
  sample.reserve(inner / stride + 1);
  for (std::size_t i = 1; i + 1 < y.size(); i += stride) sample.push_back(SecondDifference(y, i));
  return Spread(sample);
}

// r[i] = y[i] - (y[i-1] + y[i+1]) / 2, the distance of line i from the line through its
// neighbours: minus half the second difference.
double OffLine(const LiftProfile& y, std::size_t i) {
  return y[i] - (y[i - 1] + y[i + 1]) / 2;
}

}  // namespace

CurveNoise EstimateNoise(const LiftProfile& y) {
  CurveNoise noise;
  if (y.size() < MinNoiseLines) return noise;
  std::size_t nonzero = 0, changes = 0;
  double previous = 0;
  for (std::size_t i = 1; i + 1 < y.size(); ++i) {
    const double d = SecondDifference(y, i);
    if (d == 0) continue;
    if (nonzero > 0 && (d > 0) != (previous > 0)) ++changes;
    previous = d;
    ++nonzero;
  }
  if (nonzero < MinNoiseLines ||
      static_cast<double>(changes) < NoiseSignChangeShare * static_cast<double>(nonzero - 1)) {
    return noise;
  }
  noise.level = SecondDifferenceSpread(y) / std::sqrt(6.0);
  noise.present = noise.level > 0;
  return noise;
}

std::vector<Speck> FindSpecks(const LiftProfile& y) {
  std::vector<Speck> specks;
  if (y.size() < MinNoiseLines) return specks;
  const double spread = SecondDifferenceSpread(y) / 2;  // r is minus half of it
  if (!(spread > 0)) return specks;
  const double limit = SpeckMargin * spread;
  const std::size_t n = y.size();
  // r is 0 at the first and last line, which have one neighbour only.
  const auto r = [&y, n](std::size_t i) { return i == 0 || i + 1 == n ? 0.0 : OffLine(y, i); };
  // Three times a pair's distances, without the divisions, pass this on every pair that can
  // stand off (the room left covers their rounding; NaN passes too): the exact test below runs
  // on those alone, and a million-line curve takes a third of the time.
  const double roughLimit = 2 * limit;
  for (std::size_t i = 1; i + 1 < n; ++i) {
    // Two lines i and i + 1 against the straight line from y[i-1] to y[i+2].
    if (i + 2 < n && !(std::fabs(3 * y[i] - 2 * y[i - 1] - y[i + 2]) <= roughLimit) &&
        !(std::fabs(3 * y[i + 1] - y[i - 1] - 2 * y[i + 2]) <= roughLimit)) {
      const double q1 = y[i] - (2 * y[i - 1] + y[i + 2]) / 3;
      const double q2 = y[i + 1] - (y[i - 1] + 2 * y[i + 2]) / 3;
      const double smaller = std::min(std::fabs(q1), std::fabs(q2));
      if ((q1 > 0) == (q2 > 0) && smaller > limit && std::fabs(r(i)) < smaller &&
          std::fabs(r(i + 1)) < smaller) {
        const double larger = std::fabs(q1) >= std::fabs(q2) ? q1 : q2;
        specks.push_back({i + 1, 2, larger, std::fabs(larger) / spread});
        ++i;  // both lines are told
        continue;
      }
    }
    const double here = r(i);
    if (std::fabs(here) > limit && std::fabs(here) >= std::fabs(r(i - 1)) &&
        std::fabs(here) >= std::fabs(r(i + 1))) {
      specks.push_back({i + 1, 1, here, std::fabs(here) / spread});
    }
  }
  return specks;
}

}  // namespace liftconv
