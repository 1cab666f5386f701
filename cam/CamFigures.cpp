/*
 * Turns a finished CamShape into two reports: sentences for a person and a JSON object for
 * programs. Both read the same fields and look for no extremes of their own; the sentences round
 * through Rounded and Angle, while the JSON takes the doubles unrounded. A missing figure stays in
 * the JSON as null under its key, but in the sentences it reads "none" or its line is left out.
 */
#include "cam/CamFigures.h"

#include <cmath>
#include <optional>

#include "text/PersonNumbers.h"

namespace liftconv {
namespace {

std::string Rounded(double value) {
  return PersonNumber(std::round(value * 1e3) / 1e3);
}
// The result is not wrapped to a turn: 359.96 becomes 3599.6, then 3600, and comes out as 360.
std::string Angle(double degrees) {
  return PersonNumber(std::round(degrees * 10) / 10);
}

// "20 at 12 degrees (line 13)"
std::string At(const CamPlace& p, const std::string& value) {
  return value + " at " + Angle(p.angle) + " degrees (line " + std::to_string(p.line) + ")";
}

FigureJson PlaceJson(const std::optional<CamPlace>& place) {
  if (!place) return nullptr;
  return {{"value", place->value}, {"angle", place->angle}, {"line", place->line}};
}

FigureJson FollowerJson(const FollowerFigures& f) {
  FigureJson json;
  json["follower"] = FollowerText(f.follower);
  json["pressure_angle"] = PlaceJson(f.pressureAngle);
  json["face_diameter"] = PlaceJson(f.faceDiameter);
  return json;
}

void AddFollowerLines(const FollowerFigures& f, std::vector<std::string>& lines) {
  const std::string name = " (" + FollowerName(f.follower) + "): ";
  // WorkOutCam fills at most one of the two figures, by the follower's kind, so a follower adds
  // one line at most. The face diameter is twice the largest slope, so halving it gives back s':
  // 10 is told with an s' of 5.
  if (f.faceDiameter) {
    const CamPlace& p = *f.faceDiameter;
    lines.push_back("face diameter" + name + "at least " + Rounded(p.value) + ", for s' of " +
                    At(p, Rounded(p.value / 2)));
  }
  // Two angles meet in this line: the value is the pressure angle, the place's angle is where on
  // the cam it occurs.
  if (f.pressureAngle)
    lines.push_back("pressure angle" + name + "largest " +
                    At(*f.pressureAngle, Rounded(f.pressureAngle->value) + " degrees"));
}

}  // namespace

std::vector<std::string> DescribeCam(const CamShape& shape) {
  std::vector<std::string> lines;
  lines.push_back("cam: " + FollowerName(shape.request.from) + ", base circle " +
                  Rounded(shape.request.baseCircle));
  if (shape.request.to) lines.push_back("converted to: " + FollowerName(*shape.request.to));
  const auto radius = [](const std::optional<CamPlace>& p) {
    return p ? At(*p, Rounded(p->value)) : std::string("none");
  };
  lines.push_back("smallest convex radius: " + radius(shape.smallestConvexRadius));
  lines.push_back("tightest concave radius: " + radius(shape.tightestConcaveRadius));
  AddFollowerLines(shape.fromFigures, lines);
  if (shape.toFigures) AddFollowerLines(*shape.toFigures, lines);
  lines.push_back("contour: " + std::to_string(shape.contour.size()) + " points, nose " +
                  Rounded(shape.nose.radius) + " at " + Angle(shape.nose.angle) + " degrees");
  return lines;
}

FigureJson CamJson(const CamShape& shape) {
  FigureJson json;
  json["follower"] = FollowerText(shape.request.from);
  json["base_circle"] = shape.request.baseCircle;
  // Wrapping one branch gives the conditional a JSON type, so that nullptr in the other becomes
  // null.
  json["to_follower"] = shape.request.to ? FigureJson(FollowerText(*shape.request.to)) : nullptr;
  json["wheel_radius"] =
      shape.request.wheelRadius ? FigureJson(*shape.request.wheelRadius) : nullptr;
  json["smallest_convex_radius"] = PlaceJson(shape.smallestConvexRadius);
  json["tightest_concave_radius"] = PlaceJson(shape.tightestConcaveRadius);
  json["from"] = FollowerJson(shape.fromFigures);
  json["to"] = shape.toFigures ? FollowerJson(*shape.toFigures) : nullptr;
  json["nose"] = {{"radius", shape.nose.radius}, {"angle", shape.nose.angle}};
  json["contour_points"] = shape.contour.size();
  return json;
}

}  // namespace liftconv
