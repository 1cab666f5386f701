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

// r[i] = y[i] - (y[i-1] + y[i+1]) / 2 for the inner lines; r[0] and r[n-1] are 0.
std::vector<double> OffLine(const LiftProfile& y) {
  std::vector<double> r(y.size(), 0.0);
  for (std::size_t i = 1; i + 1 < y.size(); ++i) r[i] = y[i] - (y[i - 1] + y[i + 1]) / 2;
  return r;
}

}  // namespace

CurveNoise EstimateNoise(const LiftProfile& y) {
  CurveNoise noise;
  if (y.size() < MinNoiseLines) return noise;
  std::vector<double> second;
  second.reserve(y.size() - 2);
  std::size_t nonzero = 0, changes = 0;
  double previous = 0;
  for (std::size_t i = 1; i + 1 < y.size(); ++i) {
    const double d = y[i - 1] - 2 * y[i] + y[i + 1];
    second.push_back(d);
    if (d == 0) continue;
    if (nonzero > 0 && (d > 0) != (previous > 0)) ++changes;
    previous = d;
    ++nonzero;
  }
  if (nonzero < MinNoiseLines ||
      static_cast<double>(changes) < NoiseSignChangeShare * static_cast<double>(nonzero - 1)) {
    return noise;
  }
  noise.level = Spread(second) / std::sqrt(6.0);
  noise.present = noise.level > 0;
  return noise;
}

std::vector<Speck> FindSpecks(const LiftProfile& y) {
  std::vector<Speck> specks;
  if (y.size() < MinNoiseLines) return specks;
  const std::vector<double> r = OffLine(y);
  std::vector<double> inner(r.begin() + 1, r.end() - 1);
  const double spread = Spread(inner);
  if (!(spread > 0)) return specks;
  const double limit = SpeckMargin * spread;
  const std::size_t n = y.size();
  for (std::size_t i = 1; i + 1 < n; ++i) {
    // Two lines i and i + 1 against the straight line from y[i-1] to y[i+2].
    if (i + 2 < n) {
      const double q1 = y[i] - (2 * y[i - 1] + y[i + 2]) / 3;
      const double q2 = y[i + 1] - (y[i - 1] + 2 * y[i + 2]) / 3;
      const double smaller = std::min(std::fabs(q1), std::fabs(q2));
      if ((q1 > 0) == (q2 > 0) && smaller > limit && std::fabs(r[i]) < smaller &&
          std::fabs(r[i + 1]) < smaller) {
        const double larger = std::fabs(q1) >= std::fabs(q2) ? q1 : q2;
        specks.push_back({i + 1, 2, larger, std::fabs(larger) / spread});
        ++i;  // both lines are told
        continue;
      }
    }
    if (std::fabs(r[i]) > limit && std::fabs(r[i]) >= std::fabs(r[i - 1]) &&
        std::fabs(r[i]) >= std::fabs(r[i + 1])) {
      specks.push_back({i + 1, 1, r[i], std::fabs(r[i]) / spread});
    }
  }
  return specks;
}

}  // namespace liftconv
