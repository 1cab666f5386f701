#pragma once
// Lift measured in another unit, or against a dial not set to zero on the base circle: the
// values brought to the tables' unit and zero before the tables are built.

#include <cstddef>

#include "core/LiftProfile.h"

namespace liftconv {

// The base circle is what lies outside the duration at this fraction of the peak.
inline constexpr double BaseCircleFraction = 0.05;

struct BaseCircle {
  double level = 0;         // the median of the values outside the duration
  std::size_t outside = 0;  // how many values that is; 0 (and level 0) when none lies outside
};

// The base circle's level: the median of the values before the first and after the last value
// that reaches BaseCircleFraction of the peak (the largest value); for an even count, the mean
// of the two middle ones. Level 0 when no value lies outside, or the peak is not above zero.
//   {0.1, 0.1, 0.3, 5, 10, 5, 0.2, 0.1} -> level 0.1, the median of 0.1 0.1 0.3 and 0.2 0.1
//   {0.2, 0.4, 10, 0.1, 0.3}            -> level 0.25, between 0.2 and 0.3 of the four outside
//   {1, 2, 1}                           -> level 0, nothing outside (1 reaches 0.1)
BaseCircle FindBaseCircle(const LiftProfile& values);

// Every value times `scale`, then less `level`: each a plain double, as resampled values are.
void ScaleAndShift(LiftProfile& values, double scale, double level);

}  // namespace liftconv
