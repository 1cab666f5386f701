// The cam's contour and one follower's lift turned into another's, held to closed forms worked
// by hand (tests/support/CamLobes.h) and to the same envelope swept point by point in the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "cam/CamShape.h"
#include "tests/support/CamLobes.h"

namespace liftconv {
namespace {

using testing::Bump;
using testing::Disc;
using testing::Pi;
using testing::Radians;

const Follower Flat{FollowerKind::Flat, 0};
const Follower Knife{FollowerKind::Knife, 0};
const Follower Roller8{FollowerKind::Roller, 8};
const Follower Roller3{FollowerKind::Roller, 3};

CamShape Turn(const LiftProfile& lift, double baseCircle, Follower from,
              std::optional<Follower> to = std::nullopt, double step = 1) {
  CamRequest request;
  request.baseCircle = baseCircle;
  request.from = from;
  request.to = to;
  request.degreesPerLine = step;
  request.wholeTurn = true;
  return WorkOutCam(lift, request);
}

double LargestOff(const LiftProfile& a, const LiftProfile& b) {
  EXPECT_EQ(a.size(), b.size());
  double off = 0;
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
    off = std::max(off, std::abs(a[i] - b[i]));
  return off;
}

TEST(CamShape, EccentricDiscGivesEachFollowerItsClosedForm) {
  // The disc's centre at polar angle 30: every lift peaks at cam angle 30, and the nose stands
  // there, 25 from the axis.
  const Disc disc{20, 5, Radians(30)};
  for (const Follower& from : {Flat, Knife, Roller8}) {
    for (const Follower& to : {Flat, Knife, Roller8, Roller3}) {
      const CamShape shape = Turn(disc.Lines(from), disc.BaseCircle(), from, to);
      EXPECT_LT(LargestOff(shape.converted, disc.Lines(to)), 1e-9)
          << FollowerText(from) << " -> " << FollowerText(to);
    }
  }
}

TEST(CamShape, EccentricDiscsContourAndFigures) {
  const Disc disc{20, 5, Radians(30)};
  // Pressure angle on the disc: the contact normal runs through the disc's centre, so
  // sin(pressure) = e sin x / (rd + r), largest at x = 90 (cam angle 120) and 270 (300):
  // atan(e / sqrt((rd + r)^2 - e^2)). A flat face touches s' = -e sin x off its line: the
  // face needs 2e.
  const auto pressure = [&](double r) {
    return std::atan(disc.e / std::sqrt((disc.rd + r) * (disc.rd + r) - disc.e * disc.e)) * 180 /
           Pi;
  };
  for (const Follower& from : {Flat, Knife, Roller8}) {
    const CamShape shape = Turn(disc.Lines(from), disc.BaseCircle(), from, Knife);
    const std::string name = FollowerText(from);
    ASSERT_EQ(shape.contour.size(), 360u) << name;
    for (std::size_t m = 0; m < shape.contour.size(); ++m) {
      const ContourPoint& p = shape.contour[m];
      EXPECT_DOUBLE_EQ(p.angle, static_cast<double>(m));
      EXPECT_NEAR(
          std::hypot(p.x - disc.e * std::cos(disc.phase), p.y - disc.e * std::sin(disc.phase)),
          disc.rd, 1e-8)
          << name << " at " << m;
      EXPECT_NEAR(std::atan2(p.y, p.x), std::remainder(Radians(p.angle), 2 * Pi), 1e-12);
      EXPECT_DOUBLE_EQ(p.radius, std::hypot(p.x, p.y));
    }
    EXPECT_EQ(shape.nose.angle, 30) << name;
    EXPECT_NEAR(shape.nose.radius, disc.rd + disc.e, 1e-9) << name;
    // A circle's radius of curvature is its radius, all round; nothing is concave.
    ASSERT_TRUE(shape.smallestConvexRadius) << name;
    EXPECT_NEAR(shape.smallestConvexRadius->value, disc.rd, 1e-5) << name;
    EXPECT_FALSE(shape.tightestConcaveRadius) << name;
    EXPECT_TRUE(shape.warnings.empty()) << name;

    const FollowerFigures& figures = shape.fromFigures;
    EXPECT_EQ(figures.follower, from);
    if (from.kind == FollowerKind::Flat) {
      ASSERT_TRUE(figures.faceDiameter);
      EXPECT_FALSE(figures.pressureAngle);
      EXPECT_NEAR(figures.faceDiameter->value, 2 * disc.e, 1e-6);
      EXPECT_NEAR(std::remainder(figures.faceDiameter->angle - 120, 180), 0, 0.01);
    } else {
      ASSERT_TRUE(figures.pressureAngle) << name;
      EXPECT_FALSE(figures.faceDiameter);
      EXPECT_NEAR(figures.pressureAngle->value, pressure(from.rollerRadius), 1e-6) << name;
      EXPECT_NEAR(std::remainder(figures.pressureAngle->angle - 120, 180), 0, 0.01) << name;
      EXPECT_EQ(figures.pressureAngle->line,
                static_cast<std::size_t>(std::lround(figures.pressureAngle->angle)) + 1);
    }
    // The converted follower's own figures, from its lift.
    ASSERT_TRUE(shape.toFigures);
    ASSERT_TRUE(shape.toFigures->pressureAngle);
    EXPECT_NEAR(shape.toFigures->pressureAngle->value, pressure(0), 1e-6) << name;
  }
}

TEST(CamShape, FinerLinesGiveAsFineAContourAndCoarseOnesAtLeastADegree) {
  const Disc disc;
  for (const double step : {0.25, 2.0, 2.5}) {
    const CamShape shape = Turn(disc.Lines(Flat, step), disc.BaseCircle(), Flat, Roller8, step);
    const double contourStep = step <= 1 ? step : step / std::ceil(step);
    EXPECT_DOUBLE_EQ(shape.contourStep, contourStep) << step;
    EXPECT_EQ(shape.contour.size(), static_cast<std::size_t>(std::lround(360 / contourStep)));
    for (const ContourPoint& p : shape.contour)
      EXPECT_NEAR(std::hypot(p.x - disc.e, p.y), disc.rd, 1e-6) << step << " at " << p.angle;
    EXPECT_LT(LargestOff(shape.converted, disc.Lines(Roller8, step)), 1e-4) << step;
  }
}

// The same envelopes, computed another way: from the bump's closed form (no lines, no
// interpolation), every 0.002 degrees, and the follower set against every point of it.
//   the contour's points: a flat face's h u + s' w (h = Rb + s); a knife's (Rb + s) u; a
//     roller's P - r n, P = p u (p = Rb + r + s), n = (p u - s' w) / sqrt(p^2 + s'^2);
//   a flat face at polar angle f: the largest p . u(f) over the points;
//   a roller of radius r at f: its centre where it first clears every point coming in along
//     u(f): the largest p . u + sqrt(r^2 - (p . w)^2) over the points with |p . w| <= r;
//   a knife on a flat face's contour: the contour is where every face line leaves the cam,
//     the half planes p . u(t) <= h(t): along u(f) the nearest of h(t) / cos(t - f);
//   a knife on a roller's contour: the cam is what the roller's circles leave: along u(f) the
//     nearest point where the line enters one, (c . u) - sqrt(r^2 - (c . w)^2) for its centre c.
struct Swept {
  Bump bump;
  double rb;
  Follower from;
  static constexpr double Step = Radians(0.002);

  struct Point {
    double t;
    double x, y;  // on the contour, or the roller's centre for the knife's sweep
  };
  std::vector<Point> Points(bool centres = false) const {
    std::vector<Point> points;
    const auto count = static_cast<std::size_t>(std::lround(2 * Pi / Step));
    for (std::size_t i = 0; i < count; ++i) {
      const double t = static_cast<double>(i) * Step;
      const double s = bump.S(t), ds = bump.Slope(t);
      const double ux = std::cos(t), uy = std::sin(t);
      if (from.kind == FollowerKind::Flat) {
        points.push_back({t, (rb + s) * ux - ds * uy, (rb + s) * uy + ds * ux});
        continue;
      }
      const double r = from.rollerRadius;
      const double p = rb + r + s, length = std::hypot(p, ds);
      const double nx = (p * ux + ds * uy) / length, ny = (p * uy - ds * ux) / length;
      const double shift = centres ? 0 : r;
      points.push_back({t, p * ux - shift * nx, p * uy - shift * ny});
    }
    return points;
  }

  // Where follower `to` stands from the axis at polar angle f.
  double Reach(const Follower& to, double f, const std::vector<Point>& points) const {
    const double ux = std::cos(f), uy = std::sin(f);
    double best = -std::numeric_limits<double>::infinity();
    double nearest = std::numeric_limits<double>::infinity();
    for (const Point& q : points) {
      const double along = q.x * ux + q.y * uy, across = -q.x * uy + q.y * ux;
      if (to.kind == FollowerKind::Flat) {
        best = std::max(best, along);
      } else if (to.kind == FollowerKind::Roller) {
        const double r = to.rollerRadius;
        if (std::abs(across) <= r)
          best = std::max(best, along + std::sqrt(r * r - across * across));
      } else if (from.kind == FollowerKind::Flat) {
        const double c = std::cos(q.t - f);
        if (c > 0.1) nearest = std::min(nearest, (rb + bump.S(q.t)) / c);
      } else {
        const double r = from.rollerRadius;
        if (along > 0 && std::abs(across) <= r)
          nearest = std::min(nearest, along - std::sqrt(r * r - across * across));
      }
    }
    return to.kind == FollowerKind::Knife ? nearest : best;
  }
};

TEST(CamShape, ConversionMatchesTheEnvelopeSweptPointByPoint) {
  // A bump of 8 over +-80 degrees about 100 on a base circle of 30, lines 0 to 220 degrees:
  // the follower sits on the base circle before line 1 and after the last. And a narrow bump
  // (10 over +-0.8 radians on 20) whose knife's contour has hollows of radius 10.3: a flat
  // face and a roller of 12 bridge them (the roller's offset curve loops there, and the sweep
  // takes its outermost crossing), a roller of 3 reaches in.
  const Bump wide{8, Radians(80), Radians(100)};
  const Bump narrow{10, 0.8, Radians(100)};
  const Follower roller12{FollowerKind::Roller, 12};
  struct Case {
    const Bump* bump;
    double rb;
    Follower from;
    Follower to;
    std::size_t bridged;  // warnings: hollows the follower converted to bridges
  };
  const Case cases[] = {
      {&wide, 30, Flat, Knife, 0},       {&wide, 30, Flat, Roller8, 0},
      {&wide, 30, Knife, Flat, 0},       {&wide, 30, Knife, Roller8, 0},
      {&wide, 30, Roller8, Flat, 0},     {&wide, 30, Roller8, Knife, 0},
      {&wide, 30, Roller8, Roller3, 0},  {&narrow, 20, Knife, Flat, 2},
      {&narrow, 20, Knife, roller12, 2}, {&narrow, 20, Knife, Roller3, 0},
  };
  for (const Case& c : cases) {
    const std::string name = FollowerText(c.from) + " -> " + FollowerText(c.to);
    const Swept swept{*c.bump, c.rb, c.from};
    const std::vector<Swept::Point> points =
        swept.Points(c.to.kind == FollowerKind::Knife && c.from.kind == FollowerKind::Roller);
    CamRequest request;
    request.baseCircle = c.rb;
    request.from = c.from;
    request.to = c.to;
    const LiftProfile lines = c.bump->Lines(220);
    const CamShape shape = WorkOutCam(lines, request);
    ASSERT_EQ(shape.converted.size(), lines.size()) << name;
    const double own = c.to.kind == FollowerKind::Roller ? c.to.rollerRadius : 0;
    double off = 0;
    for (std::size_t i = 0; i < lines.size(); i += 4) {
      const double f = Radians(static_cast<double>(i));
      off =
          std::max(off, std::abs(shape.converted[i] - (swept.Reach(c.to, f, points) - c.rb - own)));
    }
    EXPECT_LT(off, 1e-6) << name;
    EXPECT_EQ(shape.warnings.size(), c.bridged) << name;
  }
}

TEST(CamShape, FlatToRollerAndBackGivesTheLiftAgain) {
  const Bump bump{8, Radians(80), Radians(100)};
  const LiftProfile flat = bump.Lines(220, 0.5);
  CamRequest request;
  request.baseCircle = 30;
  request.degreesPerLine = 0.5;
  request.from = Flat;
  request.to = Roller8;
  const CamShape there = WorkOutCam(flat, request);
  request.from = Roller8;
  request.to = Flat;
  const CamShape back = WorkOutCam(there.converted, request);
  EXPECT_LT(LargestOff(back.converted, flat), 1e-6);
  // The roller rides higher on the flanks than the face: the two lifts are not the same.
  EXPECT_GT(LargestOff(there.converted, flat), 0.1);
}

TEST(CamShape, OnTheBaseCircleTheConvertedLiftIsZero) {
  // Not -1e-16 from the contour's arithmetic, which the tables would write as -0.0000000000.
  const Bump bump{8, Radians(80), Radians(100)};
  CamRequest request;
  request.baseCircle = 30;
  request.from = Knife;
  request.to = Flat;
  const CamShape shape = WorkOutCam(bump.Lines(220), request);
  for (const std::size_t i : {0u, 5u, 19u, 181u, 220u}) {
    EXPECT_EQ(shape.converted[i], 0) << i;
    EXPECT_FALSE(std::signbit(shape.converted[i])) << i;
  }
  EXPECT_GT(shape.converted[100], 7.9);
}

TEST(CamShape, WithoutAFollowerToConvertToThereIsNoConvertedLift) {
  const Disc disc;
  const CamShape shape = Turn(disc.Lines(Knife), disc.BaseCircle(), Knife);
  EXPECT_TRUE(shape.converted.empty());
  EXPECT_FALSE(shape.toFigures);
  EXPECT_EQ(shape.contour.size(), 360u);
}

TEST(CamShape, RefusesWhatMakesNoCam) {
  const LiftProfile lift = Bump{}.Lines(200);
  struct Case {
    double baseCircle;
    Follower from;
    std::optional<Follower> to;
    std::optional<double> wheel;
    LiftProfile lift;
    const char* message;
  };
  const Case cases[] = {
      {0, Knife, std::nullopt, std::nullopt, lift,
       "the base circle's radius above zero is needed, not 0"},
      {-3, Knife, std::nullopt, std::nullopt, lift,
       "the base circle's radius above zero is needed, not -3"},
      {20,
       {FollowerKind::Roller, 0},
       std::nullopt,
       std::nullopt,
       lift,
       "a roller's radius above zero is needed, not 0"},
      {20, Knife, Follower{FollowerKind::Roller, -1}, std::nullopt, lift,
       "a roller's radius above zero is needed, not -1"},
      {20, Knife, std::nullopt, 0.0, lift,
       "the grinding wheel's radius above zero is needed, not 0"},
      {20,
       Flat,
       std::nullopt,
       std::nullopt,
       {0, 1, -20, 1, 0},
       "the lift -20 on line 3 takes the follower past the cam's axis: the base circle (20) is "
       "too small for it"},
  };
  for (const Case& c : cases) {
    CamRequest request;
    request.baseCircle = c.baseCircle;
    request.from = c.from;
    request.to = c.to;
    request.wheelRadius = c.wheel;
    try {
      WorkOutCam(c.lift, request);
      ADD_FAILURE() << c.message;
    } catch (const CamError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace liftconv
