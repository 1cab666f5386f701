#include "curve/MasterLobe.h"

#include <cmath>

namespace liftconv {
namespace {

// The line (from 0) the curve is aligned at: its peak, or the centre of its duration at the
// height. None when the height is not reached (or the curve has no peak).
std::optional<double> AlignmentLine(const LiftProfile& y, std::optional<double> height) {
  if (!height) {
    const std::optional<std::ptrdiff_t> peak = FindPeak(y);
    if (!peak) return std::nullopt;
    return static_cast<double>(*peak);
  }
  std::size_t first = 0;
  while (first < y.size() && !(y[first] >= *height)) ++first;
  if (first == y.size()) return std::nullopt;
  std::size_t last = y.size() - 1;
  while (!(y[last] >= *height)) --last;
  return (static_cast<double>(first) + static_cast<double>(last)) / 2;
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

}  // namespace liftconv
