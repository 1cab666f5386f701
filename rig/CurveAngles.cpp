/*
 * Answers where value i stands and which value stands at an angle, from a first angle and step or
 * from a list. A non-empty list decides the form; without one, the defaults of 1 and 1 make At
 * give line numbers. NearestIndex starts from IndexAtOrBefore and then compares the neighbours.
 */
#include "rig/CurveAngles.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "rig/RigTurn.h"

namespace liftconv {

CurveAngles CurveAngles::Lines(std::size_t count) {
  CurveAngles angles;
  angles.count_ = count;
  return angles;
}

CurveAngles CurveAngles::Even(std::size_t count, double first, double step) {
  CurveAngles angles;
  angles.count_ = count;
  angles.inDegrees_ = true;
  angles.first_ = first;
  angles.step_ = step;
  return angles;
}

CurveAngles CurveAngles::Listed(std::vector<double> listed) {
  CurveAngles angles;
  angles.count_ = listed.size();
  angles.inDegrees_ = true;
  angles.listed_ = std::move(listed);
  return angles;
}

double CurveAngles::At(std::size_t i) const {
  if (!listed_.empty()) return listed_[i];
  return first_ + static_cast<double>(i) * step_;
}

std::optional<double> CurveAngles::Step() const {
  // Line numbers have no step in degrees, though step_ is 1 for them.
  if (!inDegrees_ || !listed_.empty()) return std::nullopt;
  return step_;
}

std::size_t CurveAngles::IndexAtOrBefore(double angle) const {
  const std::size_t last = count_ - 1;
  if (listed_.empty()) {
    const double position = (angle - first_) / step_;
    // Zero and below are answered before the cast, as a negative position has no std::size_t; the
    // min holds angles past the end to the last value.
    return position <= 0 ? 0 : std::min(static_cast<std::size_t>(position), last);
  }
  const auto above = std::upper_bound(listed_.begin(), listed_.end(), angle);
  return above == listed_.begin() ? 0 : static_cast<std::size_t>(above - listed_.begin()) - 1;
}

std::size_t CurveAngles::NearestIndex(double angle) const {
  const std::size_t last = count_ - 1;
  if (turn_ && inDegrees_) {
    // Into the turn that starts at the first value.
    const double turn = static_cast<double>(TurnDegrees);
    // fmod keeps its dividend's sign, hence the added turn: with a first value of 10, angle 5
    // gives -5, then 355, and becomes 365.
    angle = At(0) + std::fmod(std::fmod(angle - At(0), turn) + turn, turn);
  }
  const std::size_t below = IndexAtOrBefore(angle);
  std::size_t nearest = below;
  if (below < last && At(below + 1) - angle < angle - At(below)) nearest = below + 1;
  // A turn's last value lies a step before its first one a turn on.
  if (turn_ && inDegrees_ && nearest == last &&
      At(0) + static_cast<double>(TurnDegrees) - angle < angle - At(last))
    nearest = 0;
  return nearest;
}

double AngleInTurn(double angle) {
  const double turn = static_cast<double>(TurnDegrees);
  const double in = std::fmod(angle, turn);
  // Adding 0.0 turns the -0 that fmod gives for -360 into 0.
  return in < 0 ? in + turn : in + 0.0;
}

}  // namespace liftconv
