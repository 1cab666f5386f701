// What cannot be made or ground, each warned at its place: a flat face's cusp, a roller's
// undercut, a concave flank narrower than the grinding wheel, a hollow that the follower
// converted to bridges. Each case is held to the bump's
// closed form (tests/support/CamLobes.h) and has a twin just on the right side of the line, which
// must stay quiet.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "cam/CamShape.h"
#include "tests/support/CamLobes.h"

namespace liftconv {
namespace {

using testing::Bump;
using testing::Pi;
using testing::Radians;

// A bump of 10 over +-0.8 radians (45.8 degrees) about cam angle 100, lines 0 to 200 degrees.
const Bump Narrow{10, 0.8, Radians(100)};

CamShape Cam(double rb, Follower from, std::optional<double> wheel = std::nullopt,
             const Bump& bump = Narrow) {
  CamRequest request;
  request.baseCircle = rb;
  request.from = from;
  request.wheelRadius = wheel;
  return WorkOutCam(bump.Lines(200), request);
}

std::vector<CamWarning> Of(const CamShape& shape, CamFault fault) {
  std::vector<CamWarning> found;
  for (const CamWarning& w : shape.warnings)
    if (w.fault == fault) found.push_back(w);
  return found;
}

TEST(CamFaults, AFlatFacesCuspIsWarnedAtItsWorst) {
  // At the nose s = L and s'' = -8 L / b^2 = -125: Rb + s + s'' = 20 + 10 - 125 = -95, the
  // least of it (s + s'' rises either side). With Rb = 116 the sum stays above zero, with 114
  // it does not.
  const Follower flat{FollowerKind::Flat, 0};
  const CamShape shape = Cam(20, flat);
  const std::vector<CamWarning> cusps = Of(shape, CamFault::Cusp);
  ASSERT_EQ(cusps.size(), 1u);
  EXPECT_NEAR(cusps[0].place.value, 20 + 10 - 125, 1e-3);
  EXPECT_NEAR(cusps[0].place.angle, 100, 0.05);
  EXPECT_EQ(cusps[0].place.line, 101u);
  EXPECT_EQ(cusps[0].message,
            "a cusp at 100 degrees: Rb + s + s'' is -95 there, below zero, so no cam gives this "
            "lift to a flat face");
  // The contour's point there: the face's, (Rb + s) u + s' w at that angle.
  const double a = Radians(cusps[0].place.angle);
  const double h = 20 + Narrow.S(a), ds = Narrow.Slope(a);
  EXPECT_NEAR(cusps[0].x, h * std::cos(a) - ds * std::sin(a), 1e-6);
  EXPECT_NEAR(cusps[0].y, h * std::sin(a) + ds * std::cos(a), 1e-6);
  EXPECT_EQ(shape.warnings.size(), 1u);
  EXPECT_TRUE(Of(Cam(116, flat), CamFault::Cusp).empty());
  EXPECT_EQ(Of(Cam(114, flat), CamFault::Cusp).size(), 1u);
}

TEST(CamFaults, ARollerLargerThanThePitchCurvesRadiusUndercuts) {
  // At the nose the pitch curve p = Rb + r + s has s' = 0, so its radius of curvature
  // (p^2 + s'^2)^1.5 / (p^2 + 2 s'^2 - p s'') is p^2 / (p - s''), its least:
  //   r = 10: p = 40, 1600 / 165 = 9.697, below 10: the roller undercuts;
  //   r = 9:  p = 39, 1521 / 164 = 9.274, above 9: it does not.
  const CamShape shape = Cam(20, {FollowerKind::Roller, 10});
  const std::vector<CamWarning> undercuts = Of(shape, CamFault::Undercut);
  ASSERT_EQ(undercuts.size(), 1u);
  EXPECT_NEAR(undercuts[0].place.value, 1600.0 / 165, 1e-4);
  EXPECT_NEAR(undercuts[0].place.angle, 100, 0.05);
  EXPECT_EQ(undercuts[0].message,
            "the roller undercuts at 100 degrees: the pitch curve's radius there is 9.697, "
            "smaller than the roller's 10, so the contour would loop over itself");
  EXPECT_TRUE(Of(Cam(20, {FollowerKind::Roller, 9}), CamFault::Undercut).empty());
  // Where it loops the contour is neither convex nor concave: the smallest convex radius is
  // elsewhere, and no flank is hollow.
  ASSERT_TRUE(shape.smallestConvexRadius);
  EXPECT_GT(shape.smallestConvexRadius->value, 0);
}

TEST(CamFaults, AConcaveFlankNarrowerThanTheWheelIsWarnedOnEachFlank) {
  const Follower knife{FollowerKind::Knife, 0};
  const Bump::Hollow tightest = Narrow.TightestKnifeHollow(20);
  ASSERT_LT(tightest.radius, 20);  // 10.30 at 100 -+ 34.1 degrees
  const CamShape quiet = Cam(20, knife);
  ASSERT_TRUE(quiet.tightestConcaveRadius);
  EXPECT_NEAR(quiet.tightestConcaveRadius->value, tightest.radius, 1e-4);
  EXPECT_NEAR(std::abs(quiet.tightestConcaveRadius->angle - 100), std::abs(tightest.angle - 100),
              0.01);
  EXPECT_TRUE(quiet.warnings.empty()) << "no wheel, no wheel's warning";

  const CamShape narrower = Cam(20, knife, tightest.radius + 0.01);
  const std::vector<CamWarning> flanks = Of(narrower, CamFault::Wheel);
  ASSERT_EQ(flanks.size(), 2u);
  for (const CamWarning& w : flanks) {
    EXPECT_NEAR(w.place.value, tightest.radius, 1e-4);
    EXPECT_NEAR(std::abs(w.place.angle - 100), std::abs(tightest.angle - 100), 0.01);
  }
  EXPECT_LT(flanks[0].place.angle, 100);
  EXPECT_GT(flanks[1].place.angle, 100);
  EXPECT_EQ(flanks[0].message.substr(0, 22), "the concave flank at 6");
  EXPECT_NE(flanks[0].message.find("has a radius of 10.30"), std::string::npos);
  EXPECT_NE(flanks[0].message.find("smaller than the grinding wheel's 10.31"), std::string::npos);
  EXPECT_TRUE(Of(Cam(20, knife, tightest.radius - 0.01), CamFault::Wheel).empty());
}

TEST(CamFaults, AConvertedFollowerThatBridgesAHollowIsWarned) {
  // The knife's hollows of radius 10.30 (above): a flat face bridges any hollow, a roller one
  // narrower than itself; a knife reaches into every one.
  const Bump::Hollow tightest = Narrow.TightestKnifeHollow(20);
  struct Case {
    Follower to;
    std::size_t bridged;
  };
  const Case cases[] = {
      {{FollowerKind::Flat, 0}, 2},
      {{FollowerKind::Roller, tightest.radius + 0.01}, 2},
      {{FollowerKind::Roller, tightest.radius - 0.01}, 0},
      {{FollowerKind::Knife, 0}, 0},
  };
  for (const Case& c : cases) {
    CamRequest request;
    request.baseCircle = 20;
    request.from = {FollowerKind::Knife, 0};
    request.to = c.to;
    const CamShape shape = WorkOutCam(Narrow.Lines(200), request);
    const std::vector<CamWarning> bridged = Of(shape, CamFault::Bridge);
    ASSERT_EQ(bridged.size(), c.bridged) << FollowerText(c.to);
    EXPECT_EQ(shape.warnings.size(), c.bridged);
    for (const CamWarning& w : bridged) {
      EXPECT_NEAR(w.place.value, tightest.radius, 1e-4);
      EXPECT_NEAR(std::abs(w.place.angle - 100), std::abs(tightest.angle - 100), 0.01);
    }
  }
  CamRequest request;
  request.baseCircle = 20;
  request.from = {FollowerKind::Knife, 0};
  request.to = Follower{FollowerKind::Flat, 0};
  EXPECT_EQ(WorkOutCam(Narrow.Lines(200), request).warnings[0].message,
            "the flat face cannot reach into the hollow at 65.9 degrees (radius 10.302): its "
            "lift bridges it there");
}

TEST(CamFaults, ManyPlacesOfOneFaultAreCountedPastTheFirstTen) {
  // Twelve narrow bumps round the turn, each with a cusp at its nose for a flat face: ten
  // told one by one, the rest in one warning.
  LiftProfile lift(360, 0.0);
  for (int k = 0; k < 12; ++k) {
    const Bump bump{2, Radians(10), Radians(15 + 30 * k)};
    for (std::size_t i = 0; i < lift.size(); ++i)
      lift[i] += bump.S(Radians(static_cast<double>(i)));
  }
  CamRequest request;
  request.baseCircle = 20;
  request.from = {FollowerKind::Flat, 0};
  request.wholeTurn = true;
  const CamShape shape = WorkOutCam(lift, request);
  ASSERT_EQ(shape.warnings.size(), MaxCamFaultWarnings + 1);
  for (std::size_t k = 0; k < MaxCamFaultWarnings; ++k)
    EXPECT_NEAR(shape.warnings[k].place.angle, 15 + 30 * static_cast<double>(k), 0.5);
  EXPECT_EQ(shape.warnings.back().message, "2 more places with a cusp, the first at 315 degrees");
  EXPECT_EQ(shape.warnings.back().place.line, 316u);
}

TEST(CamFaults, APlaceOnTheBaseCirclePastTheLinesNamesTheNearerEnd) {
  // Lines 0 to 200 degrees all at 5: the knife drops to the base circle past both ends and
  // leaves hollows there; one past the last line (line 201), one before the first, at the
  // turn's end (line 1, not a 360th line that the file does not have).
  CamRequest request;
  request.baseCircle = 20;
  request.from = {FollowerKind::Knife, 0};
  request.wheelRadius = 5;
  const CamShape shape = WorkOutCam(LiftProfile(201, 5.0), request);
  std::size_t past = 0;
  for (const CamWarning& w : Of(shape, CamFault::Wheel)) {
    if (w.place.angle <= 200) continue;
    ++past;
    EXPECT_EQ(w.place.line, w.place.angle < 280 ? 201u : 1u) << w.message;
  }
  EXPECT_EQ(past, 2u);
}

}  // namespace
}  // namespace liftconv
