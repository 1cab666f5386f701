#include "curve/MasterLobe.h"

#include <math.h>  // Boost 1.74's interpolators call isnan unqualified: they need the global one

#include <algorithm>
#include <boost/math/interpolators/cardinal_cubic_b_spline.hpp>
#include <boost/math/tools/minima.hpp>
#include <cmath>
#include <limits>

#include "core/StoredDouble.h"

namespace liftconv {
namespace {

// The fraction of the peak value above which the top of a lobe is fitted.
constexpr double TopShare = 0.9;
// FittedShiftReach: a twentieth of the master's lines, within these.
constexpr std::size_t ReachPart = 20;
constexpr std::size_t LeastReach = 4;
constexpr std::size_t MostReach = 256;
// The most steps of the search between the lines (it takes about 40).
constexpr boost::uintmax_t MostSearchSteps = 200;

// Where the curve first reaches the height coming from line `from` towards `to` (one step at a
// time), between the last line below it and the first at or above it, by straight-line
// interpolation. Needs y[to] >= height and a line below it on the way.
double Crossing(const LiftProfile& y, std::size_t reached, std::ptrdiff_t step, double height) {
  const auto below = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(reached) - step);
  const double t = (height - y[below]) / (y[reached] - y[below]);  // 0 < t <= 1
  return static_cast<double>(below) + static_cast<double>(step) * t;
}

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
// duration at the height, each end where the flank crosses the height between two lines. None
// when the height is not reached (or the curve has no peak).
std::optional<double> AlignmentLine(const LiftProfile& y, std::optional<double> height) {
  if (!height) {
    const std::optional<std::ptrdiff_t> peak = FindPeak(y);
    if (!peak) return std::nullopt;
    return PeakLine(y, static_cast<std::size_t>(*peak));
  }
  std::size_t first = 0;
  while (first < y.size() && !(y[first] >= *height)) ++first;
  if (first == y.size()) return std::nullopt;
  std::size_t last = y.size() - 1;
  while (!(y[last] >= *height)) --last;
  const double opening = first > 0 ? Crossing(y, first, 1, *height) : static_cast<double>(first);
  const double closing =
      last + 1 < y.size() ? Crossing(y, last, -1, *height) : static_cast<double>(last);
  return (opening + closing) / 2;
}

// The slope at the first line from the five first lines, exact on quartics (the one-sided
// difference of fourth order): -(25 y0 - 48 y1 + 36 y2 - 16 y3 + 3 y4) / 12. `step` 1 reads
// forwards from the first line, -1 backwards from the last (the slope there is then negated).
double EndSlope(const LiftProfile& y, std::ptrdiff_t step) {
  const auto at = [&](std::ptrdiff_t k) {
    const std::ptrdiff_t first = step > 0 ? 0 : static_cast<std::ptrdiff_t>(y.size()) - 1;
    return y[static_cast<std::size_t>(first + step * k)];
  };
  return static_cast<double>(step) *
         (-25 * at(0) + 48 * at(1) - 36 * at(2) + 16 * at(3) - 3 * at(4)) / 12;
}

// A lobe read at any line (from 0, with its fraction): the cubic B-spline through its lines
// inside, their end values beyond them. The spline's end slopes are given: Boost 1.74 estimates
// the last line's wrongly (x^2 on five lines reads 0.232 at 0.5).
class LobeReading {
 public:
  explicit LobeReading(const LiftProfile& lobe)
      : lobe_(lobe),
        spline_(lobe.data(), lobe.size(), 0.0, 1.0, EndSlope(lobe, 1), EndSlope(lobe, -1)) {}
  double At(double line) const {
    if (!(line > 0)) return lobe_.front();
    if (!Inside(line)) return lobe_.back();
    return spline_(line);
  }
  // Its first and second derivatives by the line, zero beyond its lines.
  double Slope(double line) const { return line > 0 && Inside(line) ? spline_.prime(line) : 0; }
  double Bend(double line) const {
    return line > 0 && Inside(line) ? spline_.double_prime(line) : 0;
  }

 private:
  bool Inside(double line) const { return line < static_cast<double>(lobe_.size() - 1); }

  const LiftProfile& lobe_;
  boost::math::interpolators::cardinal_cubic_b_spline<double> spline_;
};

// The sum of squares of the lobe's whole line j + shift against the master's line j, the lobe's
// end values beyond its lines.
double WholeLineSquares(const LiftProfile& lobe, const LiftProfile& master, std::ptrdiff_t shift) {
  const auto last = static_cast<std::ptrdiff_t>(lobe.size()) - 1;
  double sum = 0;
  for (std::size_t j = 0; j < master.size(); ++j) {
    const std::ptrdiff_t at =
        std::clamp(static_cast<std::ptrdiff_t>(j) + shift, std::ptrdiff_t{0}, last);
    const double d = lobe[static_cast<std::size_t>(at)] - master[j];
    sum += d * d;
  }
  return StoredDouble(sum);
}

}  // namespace

std::size_t FittedShiftReach(std::size_t masterLines) {
  return std::clamp(masterLines / ReachPart, LeastReach, MostReach);
}

std::optional<double> FittedShift(const LiftProfile& lobe, const LiftProfile& master) {
  if (lobe.size() < MinFittedShiftLines || master.size() < MinFittedShiftLines) return std::nullopt;
  const std::optional<double> lobeLine = AlignmentLine(lobe, std::nullopt);
  const std::optional<double> masterLine = AlignmentLine(master, std::nullopt);
  if (!lobeLine || !masterLine) return std::nullopt;
  const auto reach = static_cast<std::ptrdiff_t>(FittedShiftReach(master.size()));
  const auto start = static_cast<std::ptrdiff_t>(std::lround(*lobeLine - *masterLine));
  std::ptrdiff_t best = start - reach;
  double least = WholeLineSquares(lobe, master, best);
  for (std::ptrdiff_t k = start - reach + 1; k <= start + reach; ++k) {
    const double squares = WholeLineSquares(lobe, master, k);
    if (squares < least) least = squares, best = k;
  }
  if (best == start - reach || best == start + reach) return std::nullopt;
  // Between the lines either side of the best whole one, where the squares, read through the
  // spline, are smooth in the shift.
  const LobeReading reading(lobe);
  const auto squares = [&](double shift) {
    double sum = 0;
    for (std::size_t j = 0; j < master.size(); ++j) {
      const double d = reading.At(static_cast<double>(j) + shift) - master[j];
      sum += d * d;
    }
    return sum;
  };
  const auto centre = static_cast<double>(best);
  // Far more steps than the search takes on any curve: a curve beyond the doubles, whose squares
  // are no numbers, still ends.
  boost::uintmax_t steps = MostSearchSteps;
  double shift =
      boost::math::tools::brent_find_minima(squares, centre - 1, centre + 1,
                                            std::numeric_limits<double>::digits / 2, steps)
          .first;
  // Brent's method finds the least square to the square root of the doubles' precision (1e-8
  // line) only, where the squares are flat; Newton's steps on their derivative take it to the
  // last bits, so that the next table's ten decimals do not hang on where the search stopped.
  for (int step = 0; step < 3; ++step) {
    double slope = 0, bend = 0;
    for (std::size_t j = 0; j < master.size(); ++j) {
      const double at = static_cast<double>(j) + shift;
      const double d = reading.At(at) - master[j], s1 = reading.Slope(at);
      slope += d * s1;
      bend += s1 * s1 + d * reading.Bend(at);
    }
    if (!(bend > 0)) break;
    const double next = shift - slope / bend;
    if (!(std::fabs(next - centre) <= 1)) break;
    shift = next;
  }
  return shift;
}

LiftProfile LobeOnMasterLines(const LiftProfile& lobe, double shift, std::size_t masterLines) {
  const LobeReading reading(lobe);
  LiftProfile values(masterLines);
  for (std::size_t j = 0; j < masterLines; ++j) {
    values[j] = reading.At(static_cast<double>(j) + shift);
  }
  return values;
}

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
