#include "curve/MotionCurves.h"

#include <algorithm>

#include "core/StoredDouble.h"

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

// The Savitzky-Golay smoothing of a lift, one line at a time. No line has room for more than
// (size - 1) / 2 neighbours a side, so a window wider than the curve smooths as the widest that
// fits. Only the inside's weights are held; a line near an end, with its own narrower window,
// works out its weights as it sums, so memory grows with the window, not with its square.
class Smoother {
 public:
  Smoother(const LiftProfile& y, std::size_t window)
      : y_(y), half_(std::min(window / 2, y.empty() ? 0 : (y.size() - 1) / 2)) {
    if (half_ >= 2) inside_ = SmoothingWeights(half_);  // 0 and 1 keep the value
  }
  double At(std::size_t i) const {
    if (half_ < 2) return y_[i];  // a window of 1 or 3 keeps every value
    const std::size_t m = std::min({half_, i, y_.size() - 1 - i});
    if (m == half_) return Sum(i, m, inside_);
    return m < 2 ? y_[i] : NearEnd(i, m);
  }

 private:
  // Out of line: its weights' vector would otherwise cost every call of At a stack frame.
  [[gnu::noinline]] double NearEnd(std::size_t i, std::size_t m) const {
    return Sum(i, m, SmoothingWeights(m));
  }
  // The weights w of a window of m lines a side (w[0] for line i, w[k] for i - k and i + k).
  double Sum(std::size_t i, std::size_t m, const std::vector<double>& w) const {
    double sum = w[0] * y_[i];
    for (std::size_t k = 1; k <= m; ++k) sum += w[k] * (y_[i - k] + y_[i + k]);
    return StoredDouble(sum);  // as DeriveMotion keeps it, to the bit
  }

  const LiftProfile& y_;
  std::size_t half_;
  std::vector<double> inside_;
};

// The central difference of f with one-sided ends, over a step h, into d (of f's size).
void Difference(const std::vector<double>& f, double h, std::vector<double>& d) {
  const std::size_t n = f.size();
  if (n < 2) return;
  d.front() = (f[1] - f[0]) / h;
  d.back() = (f[n - 1] - f[n - 2]) / h;
  for (std::size_t i = 1; i + 1 < n; ++i) d[i] = (f[i + 1] - f[i - 1]) / (2 * h);
}

// The first largest (or smallest) of the values offered, line by line.
class Extreme {
 public:
  explicit Extreme(bool largest) : largest_(largest) {}
  void Offer(double offered, std::size_t index) {
    // Compared as the curves hold it, so that a tie falls on the same line everywhere.
    const double value = StoredDouble(offered);
    if (!seen_ || (largest_ ? value > best_.value : value < best_.value)) {
      best_.value = value;
      best_.line = index + 1;
      seen_ = true;
    }
  }
  MotionExtreme Result(std::optional<double> degreesPerLine) const {
    MotionExtreme e = best_;
    if (degreesPerLine) e.degrees = static_cast<double>(e.line - 1) * *degreesPerLine;
    return e;
  }

 private:
  bool largest_;
  bool seen_ = false;
  MotionExtreme best_;
};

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
  const std::size_t n = lift.size();
  MotionCurves m;
  m.velocity.assign(n, 0.0);
  m.acceleration.assign(n, 0.0);
  m.jerk.assign(n, 0.0);
  // The smoothed lift lives in the jerk's room until the jerk is due: a million lines are not
  // copied once more.
  if (smoothWindow > 1) {
    const Smoother smoother(lift, smoothWindow);
    for (std::size_t i = 0; i < n; ++i) m.jerk[i] = smoother.At(i);
  }
  const std::vector<double>& y = smoothWindow > 1 ? m.jerk : lift;
  Difference(y, h, m.velocity);
  if (n >= 3) {
    for (std::size_t i = 1; i + 1 < n; ++i) {
      m.acceleration[i] = (y[i + 1] - 2 * y[i] + y[i - 1]) / (h * h);
    }
    m.acceleration.front() = m.acceleration[1];
    m.acceleration.back() = m.acceleration[n - 2];
  }
  if (n >= 2) {
    Difference(m.acceleration, h, m.jerk);
  } else {
    m.jerk.assign(n, 0.0);
  }
  return m;
}

MotionFigures SummarizeMotion(const LiftProfile& lift, const LiftSummary& summary,
                              std::size_t smoothWindow) {
  const std::optional<double> d = summary.degreesPerLine;
  const double h = d.value_or(1.0);
  const std::size_t n = lift.size();
  MotionFigures f;
  Extreme opening(true), closing(false), up(true), down(false);
  const auto offerVelocity = [&](double v, std::size_t i) {
    opening.Offer(v, i);
    closing.Offer(v, i);
  };
  const auto offerAcceleration = [&](double a, std::size_t i) {
    up.Offer(a, i);
    down.Offer(a, i);
  };
  if (n < 2) {
    offerVelocity(0, 0);
    offerAcceleration(0, 0);
  } else if (n == 2) {
    const double v = (lift[1] - lift[0]) / h;
    offerVelocity(v, 0);
    offerAcceleration(0, 0);
  } else {
    // The smoothed lift at lines i - 1, i and i + 1, rolled along; the same arithmetic as
    // DeriveMotion, so the same figures to the bit.
    const Smoother smoother(lift, smoothWindow > 1 ? smoothWindow : 1);
    double before = smoother.At(0), here = smoother.At(1), after = smoother.At(2);
    const double firstAcceleration = (after - 2 * here + before) / (h * h);
    offerVelocity((here - before) / h, 0);
    offerAcceleration(firstAcceleration, 0);
    double acceleration = firstAcceleration;
    for (std::size_t i = 1; i + 1 < n; ++i) {
      if (i > 1) {
        before = here;
        here = after;
        after = smoother.At(i + 1);
      }
      acceleration = (after - 2 * here + before) / (h * h);
      offerVelocity((after - before) / (2 * h), i);
      offerAcceleration(acceleration, i);
    }
    offerVelocity((after - here) / h, n - 1);
    offerAcceleration(acceleration, n - 1);
  }
  f.openingVelocity = opening.Result(d);
  f.closingVelocity = closing.Result(d);
  f.positiveAcceleration = up.Result(d);
  f.negativeAcceleration = down.Result(d);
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
