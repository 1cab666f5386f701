#pragma once
// A place on a lobe as the user finds it: the file's line, with its angle where the angles are
// known. A value that the tables hold but that was resampled lies between the lines read: it is
// told by its angle, and by the line read nearest it.

#include <cstddef>
#include <optional>
#include <string>

#include "rig/CurveAngles.h"

namespace liftconv {

struct CurvePlace {
  std::size_t line = 0;           // the file's line, from 1
  std::optional<double> degrees;  // the angle, where known
  bool nearest = false;           // resampled: `line` is the line read nearest the angle
};

// The places of the values the tables hold, at the `table` angles, from the values read at the
// `read` ones: the same object when the tables hold the values read.
class CurvePlaces {
 public:
  CurvePlaces(const CurveAngles& table, const CurveAngles& read) : table_(table), read_(read) {}
  // The place of the tables' value `index`: its line read, or the line read nearest its angle.
  //   not resampled, index 4 on file line 8 at 2 degrees -> {8, 2, false}
  //   resampled every degree from lines 0.4 degrees apart, index 3 -> {9 (at 3.2), 3, true}
  CurvePlace Of(std::size_t index) const;

 private:
  const CurveAngles& table_;
  const CurveAngles& read_;
};

// "line 121", or for a resampled value "120 degrees (nearest line 301)".
std::string PlaceText(const CurvePlace& place);

// "line 121 (120 degrees)", "line 121" without angles, or for a resampled value
// "120 degrees (nearest line 301)".
std::string PlaceWithDegreesText(const CurvePlace& place);

// PlaceText after "on" or "at", as a peak is told: "on line 136", "at 259 degrees (nearest line
// 1043)".
std::string OnPlaceText(const CurvePlace& place);

}  // namespace liftconv
