#pragma once
// The lift over one whole turn of the cam, as a smooth periodic curve through values evenly
// spaced in cam angle. The cam's shape needs the lift between the lines and its first two
// derivatives (a flat face's contact point moves with the slope, its contour's curvature with
// the second derivative), so the lines are joined by a quintic Hermite interpolant: at each line
// it takes the line's value and the slope and second derivative of the central differences of
// sixth order through the three lines either side (round the turn's end), and between lines it
// is the quintic that meets both lines' three. It is twice continuously differentiable, and
// local: between the middle two of eight lines in a row at zero (on the base circle) it is zero.
// It is Boost.Math's quintic_hermite (the tests hold it to that), evaluated here on the even
// step at once for all three: Boost's general one searches its abscissas three times a point,
// and its cardinal one (in Boost 1.74) drops the step's square from the slopes' share of the
// second derivative.

#include <cstddef>
#include <stdexcept>
#include <vector>

#include "core/LiftProfile.h"

namespace liftconv {

// Lines that do not give a lift over a whole turn; what() names the rule.
class CamError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// The lift s and its derivatives per radian of cam angle: s' and s''.
struct LiftAt {
  double lift = 0;
  double slope = 0;
  double bend = 0;
};

class TurnLift {
 public:
  // `samples`: the lift at 0, 1, ..., N - 1 times 360 / N degrees; N at least 7.
  explicit TurnLift(const std::vector<double>& samples);

  // At `angle` radians past the first sample (any angle: the turn repeats).
  //   samples of 1 + cos(angle): At(0.1) -> about {1.995, -0.0998, -0.995}
  LiftAt At(double angle) const;
  // At sample i, as the interpolant takes it there.
  LiftAt Knot(std::size_t i) const { return {lift_[i], slope_[i], bend_[i]}; }

  std::size_t Count() const { return lift_.size() - 1; }
  double Step() const { return step_; }  // radians between samples

 private:
  std::vector<double> lift_;  // N + 1: the first sample's again a turn on
  std::vector<double> slope_;
  std::vector<double> bend_;
  double step_;
};

// How many lines a turn holds at `degreesPerLine`: 360 / D when it is whole (within a
// millionth of a line). Fails with CamError otherwise, or for a step not above zero, so large
// that a turn would hold fewer than 7 lines or so small that it would hold over 100 million.
//   1 -> 360    0.1 -> 3600    0.4 -> 900    0.7 -> CamError "a turn is 514.29 lines at 0.7
//   degrees per line, not a whole number: the cam's shape needs lines that make up a turn"
std::size_t LinesPerTurn(double degreesPerLine);

// The lift over the turn from a file's lines, line 1 at 0 degrees and line i + 1 at i * D: the
// lines themselves, then zero lift (the follower on the base circle) to the turn's end. With
// `wholeTurn` the lines are the whole turn and need to be exactly LinesPerTurn of them. Fails
// with CamError:
//   400 lines at 1 degree              -> "400 lines at 1 degree per line span more than a
//                                          turn (360 lines)"
//   300 lines at 1 degree, whole turn  -> "a whole turn at 1 degree per line is 360 lines, not
//                                          300"
//   and as LinesPerTurn does.
std::vector<double> TurnSamples(const LiftProfile& lines, double degreesPerLine, bool wholeTurn);

}  // namespace liftconv
