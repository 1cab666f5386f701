#include "curve/MasterLobe.h"

#include <cmath>

#include "curve/LobeDuration.h"
#include "curve/StoredDouble.h"

namespace liftconv {
namespace {

// The fraction of the peak value above which the top of a lobe is fitted.
constexpr double TopShare = 0.9;

// The peak to a fraction of a line: the vertex of the parabola fitted by least squares to the
// run of values around the peak line at or above TopShare of the peak value. A measured lobe's
// top is flat within its noise over many lines, so its highest line alone wanders; the fit
// does not. The peak line itself where the run has fewer than three lines or no vertex in it.
double PeakLine(const LiftProfile& y, std::size_t peak) {
  const double floor = StoredDouble(y[peak] * TopShare);  // a value at 90% exactly counts
  std::size_t first = peak, last = peak;
  while (first > 0 && y[first - 1] >= floor) --first;
  while (last + 1 < y.size() && y[last + 1] >= floor) ++last;
  if (last - first < 2 || !(y[peak] > 0)) return static_cast<double>(peak);
  // Sums over x = line - peak, for y = a x^2 + b x + c.
  double s0 = 0, s1 = 0, s2 = 0, s3 = 0, s4 = 0, t0 = 0, t1 = 0, t2 = 0;
  for (std::size_t i = first; i <= last; ++i) {
    const double x = static_cast<double>(i) - static_cast<double>(peak);
    const double x2 = x * x;
    s0 += 1, s1 += x, s2 += x2, s3 += x2 * x, s4 += x2 * x2;
    t0 += y[i], t1 += x * y[i], t2 += x2 * y[i];
  }
  // Cramer's rule on the normal equations.
  const auto det3 = [](double a, double b, double c, double d, double e, double f, double g,
                       double h, double k) {
    return a * (e * k - f * h) - b * (d * k - f * g) + c * (d * h - e * g);
  };
  const double d = det3(s4, s3, s2, s3, s2, s1, s2, s1, s0);
  if (d == 0) return static_cast<double>(peak);
  const double a = det3(t2, s3, s2, t1, s2, s1, t0, s1, s0) / d;
  const double b = det3(s4, t2, s2, s3, t1, s1, s2, t0, s0) / d;
  if (!(a < 0)) return static_cast<double>(peak);
  const double vertex = -b / (2 * a);
  if (!(vertex >= static_cast<double>(first) - static_cast<double>(peak) &&
        vertex <= static_cast<double>(last) - static_cast<double>(peak))) {
    return static_cast<double>(peak);
  }
  return static_cast<double>(peak) + vertex;
}

// The line (from 0, with its fraction) the curve is aligned at: its peak, or the centre of its
// duration at the height (DurationAt, on its lines), each end where the flank crosses the height
// between two lines. None when the height is not reached (or the curve has no peak).
std::optional<double> AlignmentLine(const LiftProfile& y, std::optional<double> height) {
  const std::optional<std::ptrdiff_t> peak = FindPeak(y);
  if (!peak) return std::nullopt;
  const auto top = static_cast<std::size_t>(*peak);
  if (!height) return PeakLine(y, top);
  const LiftDuration duration = DurationAt(y, CurveAngles::Lines(y.size()), top, *height);
  if (!duration.reached) return std::nullopt;
  return duration.centre - 1;  // a line's place is its number
}

}  // namespace

MasterComparison CompareWithMaster(const LiftProfile& lobe, const LiftProfile& master,
                                   const MasterOptions& options) {
  MasterComparison c;
  c.deviation.assign(lobe.size(), 0.0);
  const std::optional<double> lobeLine = AlignmentLine(lobe, options.alignHeight);
  const std::optional<double> masterLine = AlignmentLine(master, options.alignHeight);
  if (!lobeLine || !masterLine) return c;
  c.shift = *lobeLine - *masterLine;
  if (options.degreesPerLine) c.shiftDegrees = c.shift * *options.degreesPerLine;
  const double lastMaster = static_cast<double>(master.size() - 1);
  double squares = 0, largest = -1;
  for (std::size_t i = 0; i < lobe.size(); ++i) {
    const double at = static_cast<double>(i) - c.shift;
    if (at < 0 || at > lastMaster) continue;
    const auto below = static_cast<std::size_t>(at);
    const double t = at - static_cast<double>(below);
    const double reference =
        t == 0 ? master[below] : master[below] + t * (master[below + 1] - master[below]);
    const double deviation = lobe[i] - reference;
    c.deviation[i] = deviation;
    squares += deviation * deviation;
    ++c.comparedLines;
    if (std::fabs(deviation) > largest) {
      largest = std::fabs(deviation);
      c.largestDeviation = deviation;
      c.largestLine = i + 1;
    }
  }
  if (c.comparedLines == 0) return c;
  c.compared = true;
  c.rmsDeviation = std::sqrt(squares / static_cast<double>(c.comparedLines));
  if (options.degreesPerLine) {
    c.largestDegrees = static_cast<double>(c.largestLine - 1) * *options.degreesPerLine;
  }
  return c;
}

bool BeyondTolerance(const MasterComparison& comparison, std::optional<double> maxDeviation) {
  return maxDeviation && comparison.compared &&
         std::fabs(comparison.largestDeviation) > *maxDeviation;
}

}  // namespace liftconv
