#include "curve/CurvePlace.h"

#include <cmath>

#include "rig/RigTurn.h"
#include "text/PersonNumbers.h"

namespace liftconv {
namespace {

// Angles this close (a part of the larger, or of a degree) are one place: a turn read a degree a
// line holds its values read as its table's.
constexpr double SamePlace = 1e-9;

}  // namespace

CurvePlace CurvePlaces::Of(std::size_t index) const {
  CurvePlace place;
  if (table_.InDegrees())
    place.degrees = table_.Turn() ? AngleInTurn(table_.At(index)) : table_.At(index);
  if (&table_ == &read_) {
    place.line = read_.LineOf(index);
    return place;
  }
  const double angle = table_.At(index);
  const std::size_t nearest = read_.NearestIndex(angle);
  place.line = read_.LineOf(nearest);
  double apart = read_.At(nearest) - angle;
  if (read_.Turn()) apart = std::remainder(apart, static_cast<double>(TurnDegrees));
  place.nearest = std::fabs(apart) > SamePlace * std::fmax(1, std::fabs(angle));
  return place;
}

std::string PlaceText(const CurvePlace& place) {
  if (place.nearest && place.degrees)
    return PersonDegrees(*place.degrees) + " (nearest line " + std::to_string(place.line) + ")";
  return "line " + std::to_string(place.line);
}

std::string PlaceWithDegreesText(const CurvePlace& place) {
  if (place.nearest || !place.degrees) return PlaceText(place);
  return PlaceText(place) + " (" + PersonDegrees(*place.degrees) + ")";
}

std::string OnPlaceText(const CurvePlace& place) {
  return (place.nearest && place.degrees ? "at " : "on ") + PlaceText(place);
}

}  // namespace liftconv
