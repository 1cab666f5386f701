/*
 * Fits a smooth periodic curve to evenly spaced lifts and checks that a file's lines can fill a
 * turn. The constructor works out slope and second derivative at the samples once, and At then
 * blends the two stored samples around an angle. TurnSamples calls LinesPerTurn for the count and
 * pads the lines to it, which gives a vector the constructor can take.
 */
#include "cam/TurnLift.h"

#include <cmath>
#include <numbers>
#include <string>

#include "text/PersonNumbers.h"

namespace liftconv {
namespace {

constexpr double TwoPi = 2 * std::numbers::pi;
constexpr std::size_t FewestTurnLines = 7;  // the differences' stencil
constexpr double MostTurnLines = 1e8;

}  // namespace

TurnLift::TurnLift(const std::vector<double>& samples)
    : lift_(samples), step_(TwoPi / static_cast<double>(samples.size())) {
  const std::size_t n = samples.size();
  // Has to come before samples.front() below, which needs a sample. The step is already worked out
  // by then, but the throw discards it.
  if (n < FewestTurnLines) throw CamError("a turn needs at least 7 lines");
  // Central differences of sixth order, round the turn; the first sample's three again at the
  // turn's end, where the last interval ends.
  const double h = step_;
  slope_.resize(n + 1);
  bend_.resize(n + 1);
  for (std::size_t i = 0; i < n; ++i) {
    // Adding n before taking 3 away keeps the unsigned index from wrapping below zero: for i = 0,
    // at(0) is sample n - 3. at(3) would be sample i itself.
    const auto at = [&](std::size_t k) { return samples[(i + n - 3 + k) % n]; };
    const double m3 = at(0), m2 = at(1), m1 = at(2), p1 = at(4), p2 = at(5), p3 = at(6);
    // Samples that rise by 1 a line give 45 * 2 - 9 * 4 + 6 = 60, so the slope is 1 / h.
    slope_[i] = (45 * (p1 - m1) - 9 * (p2 - m2) + (p3 - m3)) / (60 * h);
    bend_[i] =
        (270 * (p1 + m1) - 27 * (p2 + m2) + 2 * (p3 + m3) - 490 * samples[i]) / (180 * h * h);
  }
  // Count() is one less than lift_'s size, so it is right from here on. The repeated knot lets At
  // read i + 1 in the last interval.
  lift_.push_back(samples.front());
  slope_[n] = slope_[0];
  bend_[n] = bend_[0];
}

LiftAt TurnLift::At(double angle) const {
  const std::size_t n = Count();
  const double turns = angle / TwoPi;
  double s = (turns - std::floor(turns)) * static_cast<double>(n);
  // A NaN or infinite angle makes s a NaN, which has to be replaced before the cast to an integer;
  // it reads as the first sample.
  if (!(s >= 0)) s = 0;
  auto i = static_cast<std::size_t>(s);
  if (i >= n) i = n - 1;  // a hair short of a turn, rounded up to it
  const double u = s - static_cast<double>(i);
  if (u == 0) return Knot(i);
  const double h = step_;
  const double y0 = lift_[i], y1 = lift_[i + 1];
  // The basis works in u from 0 to 1, so slopes are scaled by h and second derivatives by h
  // squared, halved as the basis takes them. The return divides the steps out again.
  const double v0 = slope_[i] * h, v1 = slope_[i + 1] * h;
  const double a0 = bend_[i] * h * h / 2, a1 = bend_[i + 1] * h * h / 2;
  const double u2 = u * u, u3 = u2 * u;
  // The quintic Hermite basis on [0, 1] and its first two derivatives in u.
  const double value =
      (1 - u3 * (10 + u * (-15 + 6 * u))) * y0 + u * (1 + u2 * (-6 + u * (8 - 3 * u))) * v0 +
      u2 * (1 + u * (-3 + u * (3 - u))) * a0 +
      u3 * ((1 + u * (-2 + u)) * a1 + (-4 + u * (7 - 3 * u)) * v1 + (10 + u * (-15 + 6 * u)) * y1);
  const double first = 30 * u2 * (1 - 2 * u + u2) * (y1 - y0) +
                       (1 - 18 * u2 + 32 * u3 - 15 * u2 * u2) * v0 -
                       u2 * (12 - 28 * u + 15 * u2) * v1 +
                       u * ((2 - 9 * u + 12 * u2 - 5 * u3) * a0 + u * (3 - 8 * u + 5 * u2) * a1);
  const double second =
      60 * u * (1 - 3 * u + 2 * u2) * (y1 - y0) +
      12 * u * ((-3 + 8 * u - 5 * u2) * v0 - (2 - 7 * u + 5 * u2) * v1) +
      2 * ((1 - 9 * u + 18 * u2 - 10 * u3) * a0 + u * (3 - 12 * u + 10 * u2) * a1);
  return {value, first / h, second / (h * h)};
}

std::size_t LinesPerTurn(double degreesPerLine) {
  const double lines = 360 / degreesPerLine;
  // The negated comparisons also turn away a NaN step.
  if (!(degreesPerLine > 0) || !(lines >= FewestTurnLines) || !(lines <= MostTurnLines)) {
    throw CamError("the cam's shape needs from 7 to 100 million lines a turn, not " +
                   PersonNumber(lines) + " (" + PersonDegrees(degreesPerLine) + " per line)");
  }
  // Rounding absorbs the error of the division, so a step such as 0.1 still counts as whole.
  const double whole = std::round(lines);
  if (std::abs(lines - whole) > 1e-6) {
    throw CamError("a turn is " + PersonNumber(std::round(lines * 100) / 100) + " lines at " +
                   PersonDegrees(degreesPerLine) +
                   " per line, not a whole number: the cam's shape needs lines that make up a "
                   "turn");
  }
  return static_cast<std::size_t>(whole);
}

std::vector<double> TurnSamples(const LiftProfile& lines, double degreesPerLine, bool wholeTurn) {
  const std::size_t perTurn = LinesPerTurn(degreesPerLine);
  if (wholeTurn && lines.size() != perTurn) {
    throw CamError("a whole turn at " + PersonDegrees(degreesPerLine) + " per line is " +
                   std::to_string(perTurn) + " lines, not " + std::to_string(lines.size()));
  }
  if (lines.size() > perTurn) {
    throw CamError(Plural(lines.size(), " line", " lines") + " at " +
                   PersonDegrees(degreesPerLine) + " per line span more than a turn (" +
                   std::to_string(perTurn) + " lines)");
  }
  std::vector<double> samples(lines.begin(), lines.end());
  // The lines are known to fit by now, so this can lengthen but not cut: 90 lines at 1 degree get
  // 270 zeros.
  samples.resize(perTurn, 0.0);
  return samples;
}

}  // namespace liftconv
