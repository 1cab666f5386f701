#pragma once
// The cam that a lift was made on: its contour, worked out from the lift and the follower it
// belongs to, the lift that another follower would have on the same cam, and the figures that
// tell whether the cam can be made and runs.
//
// Conventions.
// - Followers are inline and translating (cam/Follower.h). The lift is measured from the base
//   circle, radius Rb: a knife edge or a flat face stands Rb + s from the cam's axis, a roller's
//   centre Rb + R + s.
// - Angles are cam degrees, line 1 at 0 and line i + 1 at i * D (the lines' degrees per line).
//   Slopes are per radian: s' of a lift that rises 1 mm over 1 degree is 57.3 mm.
// - The cam's frame: x, y in the lift's unit, the origin on the cam's axis. Seen so, the cam
//   turns clockwise under the follower, and the follower's line at cam angle a points along the
//   polar angle a of the cam: a knife at a touches the contour's point at polar angle a, and the
//   nose of a lobe whose peak is at cam angle a stands at polar angle a.
// - The contour is the envelope of the follower's positions: a flat face's lines (its contour
//   point h u + s' w, h = Rb + s, u the line's direction, w u turned a quarter anticlockwise), a
//   knife's points, a roller's circles about its pitch curve.
// - Outside the lines, up to a turn after line 1, the follower sits on the base circle, unless
//   the lines are a whole turn.
//
// What cannot be made, each a warning at its worst place (cam angle, nearest line):
// - a cusp: a flat face's contour point runs back where Rb + s + s'' < 0; no cam gives that lift
//   to a flat face;
// - an undercut: a roller larger than the pitch curve's convex radius of curvature there (the
//   pitch curve's radius below R); its contour would loop over itself, and the cam that can be
//   ground gives the roller another lift;
// - a concave flank narrower than the grinding wheel: its radius of curvature below the wheel's
//   radius, which cannot grind it;
// - a hollow that the follower converted to cannot reach into: any concave flank for a flat
//   face, one whose radius is below its own for a roller; it bridges the hollow, and its lift
//   there is not the lift's that the cam was made with.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "cam/Follower.h"
#include "cam/TurnLift.h"
#include "core/LiftProfile.h"

namespace liftconv {

struct CamRequest {
  double baseCircle = 0;              // Rb, above zero
  Follower from;                      // the follower the lift belongs to
  std::optional<Follower> to;         // the follower to give the lift of, on the same cam
  double degreesPerLine = 1;          // the lines' step: a whole number of lines a turn
  bool wholeTurn = false;             // the lines are a whole turn (periodic)
  std::optional<double> wheelRadius;  // the grinding wheel's, above zero
};

// A place on the cam: the cam angle at which the follower touches it, the nearest line (from 1;
// on the base circle past the lines, the nearer end's line) and a figure there.
struct CamPlace {
  double angle = 0;
  std::size_t line = 0;
  double value = 0;
};

// A point of the contour table: at polar angle `angle` (degrees), `radius` from the axis.
struct ContourPoint {
  double angle = 0;
  double x = 0;
  double y = 0;
  double radius = 0;
};

enum class CamFault { Cusp, Undercut, Wheel, Bridge };

struct CamWarning {
  CamFault fault = CamFault::Cusp;
  CamPlace place;  // value: Rb + s + s'' (cusp), the pitch curve's radius (undercut), the
                   // flank's radius (wheel, bridge)
  double x = 0;    // the contour's point there, for a drawing to mark
  double y = 0;
  std::string message;  // names the angle; the line is the place's
};

// What a follower meets on the cam: for a knife or a roller the largest pressure angle (between
// its line and the contour's normal, in degrees, at its largest size), for a flat face the
// smallest face diameter that keeps the contact on the face, 2 max |s'|.
struct FollowerFigures {
  Follower follower;
  std::optional<CamPlace> pressureAngle;
  std::optional<CamPlace> faceDiameter;
};

struct CamShape {
  CamRequest request;
  std::size_t lines = 0;  // the lift's lines

  // The `to` follower's lift at the lines' cam angles, one per line; empty without `to`.
  LiftProfile converted;

  // The contour over the turn, every contourStep degrees from 0 (the lines' step, or a whole
  // part of it so that a turn has at least 360 points), and its point farthest from the axis.
  std::vector<ContourPoint> contour;
  double contourStep = 0;
  ContourPoint nose;

  // The smallest radius of curvature where the contour is convex, and the tightest where it is
  // concave (none when it is convex all round). Where the contour loops (a cusp, an undercut)
  // it is neither.
  std::optional<CamPlace> smallestConvexRadius;
  std::optional<CamPlace> tightestConcaveRadius;

  FollowerFigures fromFigures;
  std::optional<FollowerFigures> toFigures;

  std::vector<CamWarning> warnings;  // by cam angle
};

// At most this many warnings of one fault are told one by one; one more counts the rest.
inline constexpr std::size_t MaxCamFaultWarnings = 10;

// The cam of `lift` (one value per line) as the request says. Fails with CamError: a base
// circle, roller or wheel radius not above zero; no line; lines that do not make up a turn
// (TurnSamples);
// a lift that takes the follower to the axis ("the lift -21 on line 12 takes the follower past
// the cam's axis: the base circle (20) is too small for it").
//   an eccentric disc of radius 20 whose centre is 5 off the axis at polar angle 0, base circle
//   15: a flat face's lift 5 (1 + cos a) (a knife's, a roller's closed forms are in the tests)
//   -> the contour that circle, radius of curvature 20 all round, the nose at (25, 0)
CamShape WorkOutCam(const LiftProfile& lift, const CamRequest& request);

}  // namespace liftconv
