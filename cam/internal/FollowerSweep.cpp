#include "cam/internal/FollowerSweep.h"

#include <algorithm>
#include <boost/math/tools/toms748_solve.hpp>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "cam/internal/CamGeometry.h"

namespace liftconv::cam {
namespace {

constexpr double TwoPi = 2 * std::numbers::pi;
// A root this close to a line's end, in the angle that must meet, is taken at that end.
constexpr double EndSlack = 1e-12;
// A solved angle this far off is a loop's jump, not a root.
constexpr double RootSlack = 1e-7;
constexpr std::uintmax_t MostSteps = 60;

// What `to` puts against the line at A's cam angle t: the point whose angle must meet the
// line's, and whether that is the normal's angle (a flat face) or the point's own.
struct Touch {
  Vec point;  // the contour point, or its offset by the roller's radius
  Vec aim;    // the vector whose angle meets the line's
};

Touch TouchAt(const Follower& from, double baseCircle, const Follower& to, double t,
              const LiftAt& at) {
  const Contact c = ContactOf(from, baseCircle, t, at);
  const Vec point = c.point + OwnRadius(to) * c.normal;
  return {point, to.kind == FollowerKind::Flat ? c.normal : point};
}

}  // namespace

std::vector<double> SweepFollower(const TurnLift& lift, const Follower& from, double baseCircle,
                                  const Follower& to, std::size_t count) {
  const std::size_t n = lift.Count();
  const double h = lift.Step();
  const double step = TwoPi / static_cast<double>(count);

  // The angle at every line, unwrapped so that it runs on across the turn: n + 1 of them, the
  // last the first again a turn on.
  std::vector<double> angles(n + 1);
  double previous = 0;
  for (std::size_t i = 0; i <= n; ++i) {
    const double a =
        AngleOf(TouchAt(from, baseCircle, to, static_cast<double>(i) * h, lift.Knot(i)).aim);
    angles[i] = i == 0 ? a : angles[i - 1] + std::remainder(a - previous, TwoPi);
    previous = a;
  }
  // Once round: not twice, not back, and no lift so large that its angles are not numbers.
  const double turns = (angles[n] - angles[0]) / TwoPi;
  if (!(std::abs(turns - 1) < 0.5))
    throw CamError("the cam's contour does not go once round its axis");

  std::vector<double> reach(count, -std::numeric_limits<double>::infinity());
  std::vector<bool> found(count, false);
  const auto counted = static_cast<std::int64_t>(count);
  for (std::size_t i = 0; i < n; ++i) {
    const double lo = std::min(angles[i], angles[i + 1]);
    const double hi = std::max(angles[i], angles[i + 1]);
    const double t0 = static_cast<double>(i) * h;
    const double t1 = t0 + h;
    for (auto k = static_cast<std::int64_t>(std::ceil(lo / step));
         static_cast<double>(k) * step <= hi; ++k) {
      const double target = static_cast<double>(k) * step;
      const Vec line = Along(target);
      const auto side = [&](double t) {
        return Cross(line, TouchAt(from, baseCircle, to, t, lift.At(t)).aim);
      };
      // The unwrapped angle's offsets at the ends bracket the root; the cross product has
      // their signs (the ends are less than half a turn off the line).
      const double g0 = angles[i] - target;
      const double g1 = angles[i + 1] - target;
      double t = 0;
      if (std::abs(g0) <= EndSlack) {
        t = t0;
      } else if (std::abs(g1) <= EndSlack) {
        t = t1;
      } else if ((g0 < 0) == (g1 < 0)) {
        continue;
      } else {
        double f0 = side(t0), f1 = side(t1);
        if ((f0 < 0) == (f1 < 0)) continue;
        std::uintmax_t steps = MostSteps;
        const auto [a, b] = boost::math::tools::toms748_solve(
            side, t0, t1, f0, f1, boost::math::tools::eps_tolerance<double>(50), steps);
        t = (a + b) / 2;
      }
      const Touch touch = TouchAt(from, baseCircle, to, t, lift.At(t));
      if (std::abs(std::remainder(AngleOf(touch.aim) - target, TwoPi)) > RootSlack) continue;
      const auto m = static_cast<std::size_t>(((k % counted) + counted) % counted);
      reach[m] = std::max(reach[m], Dot(touch.point, line));
      found[m] = true;
    }
  }
  if (std::find(found.begin(), found.end(), false) != found.end())
    throw CamError("the cam's contour does not go once round its axis");
  return reach;
}

}  // namespace liftconv::cam
