#include "cam/CamShape.h"

#include <algorithm>
#include <boost/math/tools/minima.hpp>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <utility>

#include "cam/internal/CamGeometry.h"
#include "cam/internal/FollowerSweep.h"
#include "text/PersonNumbers.h"

namespace liftconv {

using cam::Contact;
using cam::ContactOf;

namespace {

constexpr double Degrees = 180 / std::numbers::pi;
// The least number of contour points a turn.
constexpr std::size_t LeastContourPoints = 360;
// A converted lift this close to zero is the base circle: the sum of the contour's arithmetic
// would otherwise write it as -0.0000000000.
constexpr double ZeroLift = 1e-9;
// Bits of the cam angle where a figure's extreme is sought between lines: as many as the
// golden search can find (half a double's), enough for a figure exact to many more digits.
constexpr int ExtremeBits = 26;

// The lift's lines on one turn: which line is nearest to a cam angle.
struct Lines {
  std::size_t count = 0;    // the lift's
  std::size_t perTurn = 0;  // the turn's samples
  double step = 0;          // radians

  std::size_t Nearest(double t) const {
    const auto turn = static_cast<long long>(perTurn);
    const long long row = ((std::llround(t / step) % turn) + turn) % turn;
    const auto index = static_cast<std::size_t>(row);
    if (index < count) return index + 1;
    // On the base circle past the lines: the nearer end.
    return index - (count - 1) <= perTurn - index ? count : 1;
  }
  CamPlace Place(double t, double value) const { return {t * Degrees, Nearest(t), value}; }
};

// For people: radii and lifts to three decimals, angles to a tenth of a degree.
std::string Figure(double value) {
  return PersonNumber(std::round(value * 1e3) / 1e3);
}
std::string Angle(double degrees) {
  return PersonNumber(std::round(degrees * 10) / 10);
}

using Measure = std::function<double(double)>;

// The smallest value of f near t (a line's angle, f(t) its value there), sought between the
// lines either side; the line's own when the search finds nothing smaller.
std::pair<double, double> LeastNear(const Measure& f, double t, double at, double h) {
  const auto [x, fx] = boost::math::tools::brent_find_minima(f, t - h, t + h, ExtremeBits);
  return fx < at ? std::make_pair(x, fx) : std::make_pair(t, at);
}

// The place of the smallest measure, from its values at the lines, sought between them; none
// where no line's value is finite.
std::optional<std::pair<double, double>> Least(const std::vector<double>& atLines,
                                               const Measure& measure, double h) {
  const auto best = std::min_element(atLines.begin(), atLines.end());
  if (best == atLines.end() || !std::isfinite(*best)) return std::nullopt;
  const double t = static_cast<double>(best - atLines.begin()) * h;
  return LeastNear(measure, t, *best, h);
}

// A measure at every line and between them.
struct Measured {
  std::vector<double> atLines;
  Measure between;
};

template <typename AtLine>
Measured Measuring(const TurnLift& lift, AtLine atLine, Measure between) {
  Measured m{std::vector<double>(lift.Count()), std::move(between)};
  for (std::size_t i = 0; i < lift.Count(); ++i) m.atLines[i] = atLine(i);
  return m;
}

FollowerFigures FiguresOf(const TurnLift& lift, const Follower& follower, double baseCircle,
                          const Lines& lines) {
  FollowerFigures figures{follower, std::nullopt, std::nullopt};
  const double h = lift.Step();
  if (follower.kind == FollowerKind::Flat) {
    const auto slope = [](const LiftAt& at) { return -std::abs(at.slope); };
    const Measured m = Measuring(
        lift, [&](std::size_t i) { return slope(lift.Knot(i)); },
        [&](double t) { return slope(lift.At(t)); });
    if (const auto least = Least(m.atLines, m.between, h))
      figures.faceDiameter = lines.Place(least->first, -2 * least->second);
  } else {
    const auto pressure = [&](const LiftAt& at) {
      return -std::abs(std::atan2(at.slope, cam::ReachOf(follower, baseCircle, at.lift)));
    };
    const Measured m = Measuring(
        lift, [&](std::size_t i) { return pressure(lift.Knot(i)); },
        [&](double t) { return pressure(lift.At(t)); });
    if (const auto least = Least(m.atLines, m.between, h))
      figures.pressureAngle = lines.Place(least->first, -least->second * Degrees);
  }
  return figures;
}

// One fault: where its measure (smaller is worse) is finite; +infinity where there is none.
struct FaultCheck {
  CamFault fault;
  Measured measure;
  std::function<std::string(const CamPlace&)> message;
  const char* many;  // "places with a cusp"
};

// Each run of lines with the fault (round the turn), at its worst place, sought between lines.
void AddFaults(const TurnLift& lift, const FaultCheck& check, const Follower& from,
               double baseCircle, const Lines& lines, std::vector<CamWarning>& warnings) {
  const std::size_t n = lift.Count();
  const double h = lift.Step();
  const std::vector<double>& measures = check.measure.atLines;
  const auto faulty = [&](std::size_t i) { return std::isfinite(measures[i % n]); };
  // Runs start after a line without the fault; a fault all round is one run.
  std::size_t start = 0;
  while (start < n && faulty(start)) ++start;
  std::vector<std::size_t> worst;
  if (start == n) {
    worst.push_back(static_cast<std::size_t>(std::min_element(measures.begin(), measures.end()) -
                                             measures.begin()));
  } else {
    for (std::size_t i = start + 1; i <= start + n;) {
      if (!faulty(i)) {
        ++i;
        continue;
      }
      std::size_t at = i % n;
      for (; i <= start + n && faulty(i); ++i)
        if (measures[i % n] < measures[at]) at = i % n;
      worst.push_back(at);
    }
  }
  std::vector<CamWarning> found;
  for (const std::size_t i : worst) {
    const auto [t, value] =
        LeastNear(check.measure.between, static_cast<double>(i) * h, measures[i], h);
    CamWarning w;
    w.fault = check.fault;
    w.place = lines.Place(t, value);
    const Contact c = ContactOf(from, baseCircle, t, lift.At(t));
    w.x = c.point.x;
    w.y = c.point.y;
    w.message = check.message(w.place);
    found.push_back(std::move(w));
  }
  std::sort(found.begin(), found.end(),
            [](const CamWarning& a, const CamWarning& b) { return a.place.angle < b.place.angle; });
  if (found.size() > MaxCamFaultWarnings) {
    CamWarning more = found[MaxCamFaultWarnings];
    more.message = std::to_string(found.size() - MaxCamFaultWarnings) + " more " + check.many +
                   ", the first at " + Angle(more.place.angle) + " degrees";
    found.resize(MaxCamFaultWarnings);
    found.push_back(std::move(more));
  }
  warnings.insert(warnings.end(), found.begin(), found.end());
}

void CheckRequest(const CamRequest& request) {
  if (!(request.baseCircle > 0) || !std::isfinite(request.baseCircle))
    throw CamError("the base circle's radius above zero is needed, not " +
                   ShortNumber(request.baseCircle));
  for (const Follower* f : {&request.from, request.to ? &*request.to : nullptr}) {
    if (f && f->kind == FollowerKind::Roller &&
        (!(f->rollerRadius > 0) || !std::isfinite(f->rollerRadius)))
      throw CamError("a roller's radius above zero is needed, not " + ShortNumber(f->rollerRadius));
  }
  if (request.wheelRadius && (!(*request.wheelRadius > 0) || !std::isfinite(*request.wheelRadius)))
    throw CamError("the grinding wheel's radius above zero is needed, not " +
                   ShortNumber(*request.wheelRadius));
}

}  // namespace

CamShape WorkOutCam(const LiftProfile& lift, const CamRequest& request) {
  CheckRequest(request);
  if (lift.empty()) throw CamError("the cam's shape needs at least one line");
  const double rb = request.baseCircle;
  const Follower& from = request.from;
  const TurnLift turn(TurnSamples(lift, request.degreesPerLine, request.wholeTurn));
  const Lines lines{lift.size(), turn.Count(), turn.Step()};
  for (std::size_t i = 0; i < lift.size(); ++i) {
    if (!(rb + lift[i] > 0)) {
      throw CamError("the lift " + ShortNumber(lift[i]) + " on line " + std::to_string(i + 1) +
                     " takes the follower past the cam's axis: the base circle (" +
                     ShortNumber(rb) + ") is too small for it");
    }
  }

  CamShape shape;
  shape.request = request;
  shape.lines = lift.size();

  // The contour: where a knife would stand on it, at every point's polar angle.
  const std::size_t parts = (LeastContourPoints + turn.Count() - 1) / turn.Count();
  const std::size_t points = turn.Count() * parts;
  const Follower knife{FollowerKind::Knife, 0};
  const std::vector<double> radii = cam::SweepFollower(turn, from, rb, knife, points);
  shape.contourStep = request.degreesPerLine / static_cast<double>(parts);
  shape.contour.reserve(points);
  for (std::size_t m = 0; m < points; ++m) {
    const double a = 2 * std::numbers::pi * static_cast<double>(m) / static_cast<double>(points);
    shape.contour.push_back({static_cast<double>(m) * shape.contourStep, radii[m] * std::cos(a),
                             radii[m] * std::sin(a), radii[m]});
  }
  shape.nose = *std::max_element(
      shape.contour.begin(), shape.contour.end(),
      [](const ContourPoint& a, const ContourPoint& b) { return a.radius < b.radius; });

  if (request.to) {
    std::vector<double> converted = cam::SweepFollower(turn, from, rb, *request.to, turn.Count());
    const double base = cam::ReachOf(*request.to, rb, 0);
    for (double& v : converted) {
      v -= base;
      if (std::abs(v) < ZeroLift) v = 0;
    }
    const TurnLift toTurn(converted);
    shape.toFigures = FiguresOf(toTurn, *request.to, rb, lines);
    converted.resize(lift.size());
    shape.converted = std::move(converted);
  }
  shape.fromFigures = FiguresOf(turn, from, rb, lines);

  // The contour's curvature as the follower the lift belongs to traces it: at every line
  // once, between lines where a figure is sought.
  std::vector<Contact> contacts(turn.Count());
  for (std::size_t i = 0; i < contacts.size(); ++i)
    contacts[i] = ContactOf(from, rb, static_cast<double>(i) * turn.Step(), turn.Knot(i));
  const auto contactAt = [&](double t) { return ContactOf(from, rb, t, turn.At(t)); };
  // Each measure of a contact, at the lines and between them.
  const auto measured = [&](auto of) {
    return Measuring(
        turn, [&, of](std::size_t i) { return of(contacts[i]); },
        [&, of](double t) { return of(contactAt(t)); });
  };
  constexpr double None = std::numeric_limits<double>::infinity();
  const auto convex = [](const Contact& c) {
    return c.speed > 0 && c.turn > 0 ? c.speed / c.turn : None;
  };
  const auto concave = [](const Contact& c) {
    return c.speed > 0 && c.turn < 0 ? c.speed / -c.turn : None;
  };
  const Measured convexRadius = measured(convex);
  const Measured concaveRadius = measured(concave);
  const double h = turn.Step();
  if (const auto least = Least(convexRadius.atLines, convexRadius.between, h))
    shape.smallestConvexRadius = lines.Place(least->first, least->second);
  if (const auto least = Least(concaveRadius.atLines, concaveRadius.between, h))
    shape.tightestConcaveRadius = lines.Place(least->first, least->second);

  if (from.kind == FollowerKind::Flat) {
    const FaultCheck cusp{
        CamFault::Cusp, measured([](const Contact& c) { return c.speed < 0 ? c.speed : None; }),
        [](const CamPlace& p) {
          return "a cusp at " + Angle(p.angle) + " degrees: Rb + s + s'' is " + Figure(p.value) +
                 " there, below zero, so no cam gives this lift to a flat face";
        },
        "places with a cusp"};
    AddFaults(turn, cusp, from, rb, lines, shape.warnings);
  }
  if (from.kind == FollowerKind::Roller) {
    const double r = from.rollerRadius;
    const FaultCheck undercut{CamFault::Undercut, measured([r](const Contact& c) {
                                return c.turn > 0 && c.speed < 0 ? c.speed / c.turn + r : None;
                              }),
                              [r](const CamPlace& p) {
                                return "the roller undercuts at " + Angle(p.angle) +
                                       " degrees: the pitch curve's radius there is " +
                                       Figure(p.value) + ", smaller than the roller's " +
                                       Figure(r) + ", so the contour would loop over itself";
                              },
                              "places where the roller undercuts"};
    AddFaults(turn, undercut, from, rb, lines, shape.warnings);
  }
  if (request.wheelRadius) {
    const double wheel = *request.wheelRadius;
    const FaultCheck narrow{CamFault::Wheel, measured([wheel, concave](const Contact& c) {
                              const double radius = concave(c);
                              return radius < wheel ? radius : None;
                            }),
                            [wheel](const CamPlace& p) {
                              return "the concave flank at " + Angle(p.angle) +
                                     " degrees has a radius of " + Figure(p.value) +
                                     ", smaller than the grinding wheel's " + Figure(wheel) +
                                     ": that wheel cannot grind it";
                            },
                            "concave flanks narrower than the grinding wheel"};
    AddFaults(turn, narrow, from, rb, lines, shape.warnings);
  }
  if (request.to && request.to->kind != FollowerKind::Knife) {
    const Follower to = *request.to;
    const double reach = to.kind == FollowerKind::Roller ? to.rollerRadius : None;
    const FaultCheck bridge{
        CamFault::Bridge, measured([reach, concave](const Contact& c) {
          const double radius = concave(c);
          return radius < reach ? radius : None;
        }),
        [to](const CamPlace& p) {
          return "the " + FollowerName(to) + " cannot reach into the hollow at " + Angle(p.angle) +
                 " degrees (radius " + Figure(p.value) + "): its lift bridges it there";
        },
        "hollows that the converted follower bridges"};
    AddFaults(turn, bridge, from, rb, lines, shape.warnings);
  }
  std::stable_sort(
      shape.warnings.begin(), shape.warnings.end(),
      [](const CamWarning& a, const CamWarning& b) { return a.place.angle < b.place.angle; });
  return shape;
}

}  // namespace liftconv
