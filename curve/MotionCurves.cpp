#include "curve/MotionCurves.h"

#include <algorithm>

namespace liftconv {
namespace {

// The Savitzky-Golay weights of a quadratic over 2m + 1 points, for offsets 0 to m:
// 3 (3m^2 + 3m - 1 - 5k^2) / ((2m - 1)(2m + 1)(2m + 3)).
std::vector<double> SmoothingWeights(std::size_t m) {
  std::vector<double> weights(m + 1);
  const double md = static_cast<double>(m);
  const double denominator = (2 * md - 1) * (2 * md + 1) * (2 * md + 3);
  for (std::size_t k = 0; k <= m; ++k) {
    const double kd = static_cast<double>(k);
    weights[k] = 3 * (3 * md * md + 3 * md - 1 - 5 * kd * kd) / denominator;
  }
  return weights;
}

LiftProfile Smooth(const LiftProfile& y, std::size_t window) {
  const std::size_t half = window / 2;
  std::vector<std::vector<double>> weights(half + 1);  // by half width; 0 and 1 keep the value
  for (std::size_t m = 2; m <= half; ++m) weights[m] = SmoothingWeights(m);
  LiftProfile out(y);
  const std::size_t n = y.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t m = std::min({half, i, n - 1 - i});
    if (m < 2) continue;
    const std::vector<double>& w = weights[m];
    double sum = w[0] * y[i];
    for (std::size_t k = 1; k <= m; ++k) sum += w[k] * (y[i - k] + y[i + k]);
    out[i] = sum;
  }
  return out;
}

// The central difference of f with one-sided ends, over a step h.
std::vector<double> Difference(const std::vector<double>& f, double h) {
  const std::size_t n = f.size();
  std::vector<double> d(n, 0.0);
  if (n < 2) return d;
  d.front() = (f[1] - f[0]) / h;
  d.back() = (f[n - 1] - f[n - 2]) / h;
  for (std::size_t i = 1; i + 1 < n; ++i) d[i] = (f[i + 1] - f[i - 1]) / (2 * h);
  return d;
}

template <typename Better>
MotionExtreme Extreme(const std::vector<double>& f, std::optional<double> degreesPerLine,
                      Better better) {
  std::size_t best = 0;
  for (std::size_t i = 1; i < f.size(); ++i) {
    if (better(f[i], f[best])) best = i;
  }
  MotionExtreme e{f[best], best + 1, std::nullopt};
  if (degreesPerLine) e.degrees = static_cast<double>(best) * *degreesPerLine;
  return e;
}

std::optional<double> Area(const LiftProfile& y, const LiftDuration& d, double h) {
  if (!d.reached) return std::nullopt;
  double sum = 0;
  for (std::size_t i = d.firstLine - 1; i + 1 < d.lastLine; ++i) sum += (y[i] + y[i + 1]) / 2;
  return sum * h;
}

}  // namespace

MotionCurves DeriveMotion(const LiftProfile& lift, std::optional<double> degreesPerLine,
                          std::size_t smoothWindow) {
  const double h = degreesPerLine.value_or(1.0);
  const LiftProfile smoothed = smoothWindow > 1 ? Smooth(lift, smoothWindow) : LiftProfile{};
  const LiftProfile& y = smoothWindow > 1 ? smoothed : lift;
  const std::size_t n = y.size();
  MotionCurves m;
  m.velocity = Difference(y, h);
  m.acceleration.assign(n, 0.0);
  if (n >= 3) {
    for (std::size_t i = 1; i + 1 < n; ++i) {
      m.acceleration[i] = (y[i + 1] - 2 * y[i] + y[i - 1]) / (h * h);
    }
    m.acceleration.front() = m.acceleration[1];
    m.acceleration.back() = m.acceleration[n - 2];
  }
  m.jerk = Difference(m.acceleration, h);
  return m;
}

MotionFigures SummarizeMotion(const LiftProfile& lift, const MotionCurves& motion,
                              const LiftSummary& summary) {
  const std::optional<double> d = summary.degreesPerLine;
  const double h = d.value_or(1.0);
  MotionFigures f;
  f.openingVelocity = Extreme(motion.velocity, d, [](double a, double b) { return a > b; });
  f.closingVelocity = Extreme(motion.velocity, d, [](double a, double b) { return a < b; });
  f.positiveAcceleration =
      Extreme(motion.acceleration, d, [](double a, double b) { return a > b; });
  f.negativeAcceleration =
      Extreme(motion.acceleration, d, [](double a, double b) { return a < b; });
  f.areaAboveZero = Area(lift, summary.aboveZero, h);
  for (const LiftDuration& at : summary.atHeights) f.areaAtHeights.push_back(Area(lift, at, h));
  if (!summary.atHeights.empty() && summary.aboveZero.reached && summary.atHeights[0].reached) {
    // The difference of the counts first: 0.4 x 58 lines reads 23.2, not 23.200000000000003.
    f.intensity = (static_cast<double>(summary.aboveZero.lines) -
                   static_cast<double>(summary.atHeights[0].lines)) *
                  h;
  }
  return f;
}

}  // namespace liftconv
