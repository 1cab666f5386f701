#include "curve/LobeDuration.h"

#include <algorithm>
#include <cmath>

#include "rig/RigTurn.h"

namespace liftconv {
namespace {

constexpr double Turn = static_cast<double>(TurnDegrees);

// A place along the values, walking from the peak: on a turn, round its end, a turn less
// before the first value and a turn more after the last.
struct Step {
  std::size_t index = 0;
  int turns = 0;  // how often the walk went round the turn's end, and which way
};

// Walks the values by `direction` one at a time, the angles looked up only where asked: a walk
// over a million lines costs a comparison a line.
class Walker {
 public:
  Walker(const LiftProfile& values, const CurveAngles& angles, std::size_t from, int direction)
      : values_(values), angles_(angles), direction_(direction), here_{from, 0} {}

  // How many steps may be taken before the values end (or, on a turn, come round again).
  std::size_t Steps() const {
    const std::size_t n = values_.size();
    if (angles_.Turn()) return n - 1;
    return direction_ < 0 ? here_.index : n - 1 - here_.index;
  }

  Step Next() const {
    const std::size_t n = values_.size();
    Step next = here_;
    if (direction_ < 0) {
      if (next.index == 0) next.index = n, --next.turns;
      --next.index;
    } else {
      if (++next.index == n) next.index = 0, ++next.turns;
    }
    return next;
  }

  double AngleOf(const Step& step) const {
    return angles_.At(step.index) + static_cast<double>(step.turns) * Turn;
  }

  const Step& Here() const { return here_; }
  void MoveTo(const Step& next) { here_ = next; }

 private:
  const LiftProfile& values_;
  const CurveAngles& angles_;
  int direction_;
  Step here_;
};

struct Flank {
  double crossing = 0;
  bool cut = false;
  std::size_t lastInside = 0;
};

template <typename Inside>
Flank WalkOut(const LiftProfile& values, const CurveAngles& angles, std::size_t peak, int direction,
              double height, Inside inside) {
  Walker walker(values, angles, peak, direction);
  const std::size_t steps = walker.Steps();
  for (std::size_t k = 0; k < steps; ++k) {
    const Step next = walker.Next();
    if (!inside(values[next.index])) {
      // Inside here, outside there: 0 <= t <= 1, and the two values differ.
      const Step& here = walker.Here();
      const double before = values[here.index], after = values[next.index];
      const double t = (before - height) / (before - after);
      const double from = walker.AngleOf(here), to = walker.AngleOf(next);
      return {t == 1 ? to : from + t * (to - from), false, here.index};
    }
    walker.MoveTo(next);
  }
  return {walker.AngleOf(walker.Here()), true, walker.Here().index};
}

}  // namespace

LiftDuration DurationAt(const LiftProfile& values, const CurveAngles& angles, std::size_t peak,
                        double height) {
  LiftDuration d;
  d.height = height;
  d.inDegrees = angles.InDegrees();
  d.turn = angles.Turn();
  const auto inside = [height](double v) { return height == 0 ? v > 0 : v >= height; };
  if (!(values[peak] > height)) return d;
  d.reached = true;
  const Flank opening = WalkOut(values, angles, peak, -1, height, inside);
  const Flank closing = WalkOut(values, angles, peak, +1, height, inside);
  d.opening = opening.crossing;
  d.closing = closing.crossing;
  d.openingCut = opening.cut;
  d.closingCut = closing.cut;
  d.span = d.closing - d.opening;
  d.centre = (d.opening + d.closing) / 2;
  d.firstIndex = opening.lastInside;
  d.lastIndex = closing.lastInside;
  d.firstLine = angles.LineOf(d.firstIndex);
  d.lastLine = angles.LineOf(d.lastIndex);
  return d;
}

double FlatTopCentre(const LiftProfile& values, const CurveAngles& angles, std::size_t peak) {
  const auto onTop = [top = values[peak]](double v) { return v == top; };
  double ends[2] = {0, 0};
  for (const int direction : {-1, +1}) {
    Walker walker(values, angles, peak, direction);
    const std::size_t steps = walker.Steps();
    for (std::size_t k = 0; k < steps; ++k) {
      const Step next = walker.Next();
      if (!onTop(values[next.index])) break;
      walker.MoveTo(next);
    }
    ends[direction < 0 ? 0 : 1] = walker.AngleOf(walker.Here());
  }
  return (ends[0] + ends[1]) / 2;
}

double AreaBetween(const LiftProfile& values, const CurveAngles& angles, double from, double to) {
  const std::size_t n = values.size();
  if (n < 2 || !(to > from)) return 0;
  const bool turn = angles.Turn();
  double turns = 0;  // of the first segment, round the turn
  if (turn) {
    turns = std::floor((from - angles.At(0)) / Turn);
  } else {
    from = std::max(from, angles.At(0));
    to = std::min(to, angles.At(n - 1));
    if (!(to > from)) return 0;
  }
  std::size_t i = angles.IndexAtOrBefore(from - turns * Turn);
  if (!turn) i = std::min(i, n - 2);
  double area = 0, x = from;
  // A turn is gone round at most once, and a bit: a duration is less than a turn.
  for (std::size_t k = 0; k < 2 * n; ++k) {
    std::size_t j = i + 1;
    double nextTurns = turns;
    if (j == n) {
      if (!turn) break;
      j = 0;
      nextTurns += 1;
    }
    const double a = angles.At(i) + turns * Turn, b = angles.At(j) + nextTurns * Turn;
    const auto lift = [&](double at) {
      if (at == a) return values[i];
      if (at == b) return values[j];
      return values[i] + (at - a) / (b - a) * (values[j] - values[i]);
    };
    const double end = std::min(b, to);
    if (end > x) area += (lift(x) + lift(end)) / 2 * (end - x);
    if (!(b < to)) break;
    x = b;
    i = j;
    turns = nextTurns;
  }
  return area;
}

}  // namespace liftconv
