#pragma once
// The plane of the cam, and where a follower touches it. Points are in the cam's own frame:
// x, y in the lift's unit, the origin on the cam's axis; the follower's line at cam angle t
// runs from the axis along Along(t).

#include <cmath>

#include "cam/Follower.h"
#include "cam/TurnLift.h"

namespace liftconv::cam {

struct Vec {
  double x = 0;
  double y = 0;
};
inline Vec operator+(Vec a, Vec b) {
  return {a.x + b.x, a.y + b.y};
}
inline Vec operator-(Vec a, Vec b) {
  return {a.x - b.x, a.y - b.y};
}
inline Vec operator*(double k, Vec a) {
  return {k * a.x, k * a.y};
}
inline double Dot(Vec a, Vec b) {
  return a.x * b.x + a.y * b.y;
}
inline double Cross(Vec a, Vec b) {
  return a.x * b.y - a.y * b.x;
}
inline double Length(Vec a) {
  return std::hypot(a.x, a.y);
}
inline double AngleOf(Vec a) {
  return std::atan2(a.y, a.x);
}
inline Vec Along(double angle) {
  return {std::cos(angle), std::sin(angle)};
}

// The follower's own radius: the roller's; 0 for a knife (a point) and a flat face.
inline double OwnRadius(const Follower& f) {
  return f.kind == FollowerKind::Roller ? f.rollerRadius : 0;
}

// Where the follower's reference stands on its line, from the axis: a knife's edge and a flat
// face at Rb + s, a roller's centre at Rb + R + s.
inline double ReachOf(const Follower& f, double baseCircle, double lift) {
  return baseCircle + OwnRadius(f) + lift;
}

// The follower at cam angle t with lift s, slope s' and s'' (per radian), and the contour
// that it makes there, as the envelope of its positions:
//   flat face: the face's line {p : p . u = h}, h = Rb + s, u = Along(t); its envelope point
//     h u + s' w (w = u turned a quarter anticlockwise), the normal u; the point runs along w
//     at h + s'' per radian (the contour's radius of curvature, as the normal turns at 1);
//   knife edge: the point P = (Rb + s) u; the contour is P itself;
//   roller of radius R: the centre P = (Rb + R + s) u on the pitch curve; the contour is the
//     pitch curve's inner offset P - R n.
// For the knife and the roller, with p = |P|: P' = s' u + p w, n = (p u - s' w) / L with
// L = |P'| = sqrt(p^2 + s'^2), and the normal turns at k = (p^2 + 2 s'^2 - p s'') / L^2 (the
// pitch curve's curvature times L); the contour point P - R n runs at L - R k, which is the
// pitch curve's speed less the roller's share, negative where the pitch curve's convex radius
// L / k is below R. Everywhere the contour's radius of curvature is speed / turn.
struct Contact {
  Vec point;            // on the contour
  Vec normal;           // outward, of length 1
  double speed = 0;     // of the point along the normal turned a quarter anticlockwise
  double turn = 0;      // of the normal's angle, per radian of cam angle
  double pressure = 0;  // between the follower's line and the normal, radians, positive where
                        // the lift rises; 0 for a flat face
};

inline Contact ContactOf(const Follower& f, double baseCircle, double t, const LiftAt& at) {
  const Vec u = Along(t);
  const Vec w{-u.y, u.x};
  Contact c;
  if (f.kind == FollowerKind::Flat) {
    const double h = baseCircle + at.lift;
    c.point = h * u + at.slope * w;
    c.normal = u;
    c.speed = h + at.bend;
    c.turn = 1;
    return c;
  }
  const double p = ReachOf(f, baseCircle, at.lift);
  const double squared = p * p + at.slope * at.slope;
  const double length = std::sqrt(squared);
  c.normal = (1 / length) * (p * u - at.slope * w);
  c.point = p * u - OwnRadius(f) * c.normal;
  c.turn = (squared + at.slope * at.slope - p * at.bend) / squared;
  c.speed = length - OwnRadius(f) * c.turn;
  c.pressure = std::atan2(at.slope, p);
  return c;
}

}  // namespace liftconv::cam
