#pragma once
// Lifts with their cams known in closed form, for the cam and plot suites: an eccentric disc, and
// a smooth bump of a lobe whose derivatives are written out.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>

#include "cam/Follower.h"
#include "core/LiftProfile.h"

namespace liftconv::testing {

inline constexpr double Pi = std::numbers::pi;
inline constexpr double Radians(double degrees) {
  return degrees * Pi / 180;
}

// A disc of radius rd whose centre stands e off the cam's axis at polar angle `phase` (radians);
// its base circle is rd - e. At cam angle a, with x = a - phase, the follower's line meets:
//   a flat face: the disc's support line, at e cos x + rd from the axis: lift e (1 + cos x);
//   a knife: the disc's edge, where |t u - c| = rd, t^2 - 2 t e cos x + e^2 - rd^2 = 0:
//     t = e cos x + sqrt(rd^2 - e^2 sin^2 x), lift t - (rd - e);
//   a roller of radius r: its centre on the circle of radius rd + r about the disc's centre, the
//     knife's with rd + r: lift e cos x + sqrt((rd + r)^2 - e^2 sin^2 x) - (rd - e + r).
struct Disc {
  double rd = 20;
  double e = 5;
  double phase = 0;

  double BaseCircle() const { return rd - e; }
  double Lift(const Follower& f, double a) const {
    const double x = a - phase;
    if (f.kind == FollowerKind::Flat) return e * (1 + std::cos(x));
    const double r = f.kind == FollowerKind::Roller ? f.rollerRadius : 0;
    const double across = e * std::sin(x);
    return e * std::cos(x) + std::sqrt((rd + r) * (rd + r) - across * across) - (rd - e + r);
  }
  // One value every `step` degrees over the turn, from cam angle 0.
  LiftProfile Lines(const Follower& f, double step = 1) const {
    LiftProfile lines;
    const auto count = static_cast<std::size_t>(std::lround(360 / step));
    for (std::size_t i = 0; i < count; ++i)
      lines.push_back(Lift(f, Radians(static_cast<double>(i) * step)));
    return lines;
  }
};

// A bump of height `lift` and half-width `half` (radians) about `centre`:
//   s = L (1 - y^2)^4, y = (a - centre) / b, for |y| < 1, zero elsewhere; smooth to the third
//   derivative where it meets the base circle. By hand:
//   s'  = -8 L y (1 - y^2)^3 / b
//   s'' = -8 L (1 - y^2)^2 (1 - 7 y^2) / b^2, at the nose -8 L / b^2.
struct Bump {
  double lift = 10;
  double half = 0.8;
  double centre = Radians(100);

  double Y(double a) const { return (a - centre) / half; }
  bool On(double a) const { return std::abs(Y(a)) < 1; }
  double S(double a) const {
    const double q = 1 - Y(a) * Y(a);
    return On(a) ? lift * q * q * q * q : 0;
  }
  double Slope(double a) const {
    const double y = Y(a), q = 1 - y * y;
    return On(a) ? -8 * lift * y * q * q * q / half : 0;
  }
  double Bend(double a) const {
    const double y = Y(a), q = 1 - y * y;
    return On(a) ? -8 * lift * q * q * (1 - 7 * y * y) / (half * half) : 0;
  }
  // The tightest hollow of a knife's contour on base circle rb, swept every 0.0001 radians:
  // the contour is the polar curve p = Rb + s, of radius of curvature
  // (p^2 + s'^2)^1.5 / (p^2 + 2 s'^2 - p s''), concave where the denominator is below zero.
  struct Hollow {
    double radius = std::numeric_limits<double>::infinity();
    double angle = 0;  // degrees
  };
  Hollow TightestKnifeHollow(double rb) const {
    Hollow t;
    for (double a = centre - half; a < centre + half; a += 1e-4) {
      const double p = rb + S(a), ds = Slope(a);
      const double below = p * p + 2 * ds * ds - p * Bend(a);
      if (below >= 0) continue;
      const double radius = std::pow(p * p + ds * ds, 1.5) / -below;
      if (radius < t.radius) t = {radius, a * 180 / Pi};
    }
    return t;
  }
  // The knife's largest pressure angle there, atan(s' / (Rb + s)), swept the same way (degrees).
  double LargestKnifePressure(double rb) const {
    double largest = 0;
    for (double a = centre - half; a < centre + half; a += 1e-4)
      largest = std::max(largest, std::abs(std::atan(Slope(a) / (rb + S(a)))) * 180 / Pi);
    return largest;
  }
  // Lines every `step` degrees from cam angle 0 to `span` degrees.
  LiftProfile Lines(double span, double step = 1) const {
    LiftProfile lines;
    const auto count = static_cast<std::size_t>(std::lround(span / step)) + 1;
    for (std::size_t i = 0; i < count; ++i)
      lines.push_back(S(Radians(static_cast<double>(i) * step)));
    return lines;
  }
};

}  // namespace liftconv::testing
