/*
 * Measures the offset of a lift curve as the median of the values on either side of its lobe, and
 * applies a scale and an offset in place.
 */
#include "rig/BaseCircle.h"

#include <algorithm>
#include <vector>

#include "core/StoredDouble.h"

namespace liftconv {

BaseCircle FindBaseCircle(const LiftProfile& values) {
  BaseCircle circle;
  if (values.empty()) return circle;
  const double peak = *std::max_element(values.begin(), values.end());
  if (!(peak > 0)) return circle;
  // Stored, so that a value exactly at the fraction reaches it on every machine.
  const double height = StoredDouble(BaseCircleFraction * peak);
  const auto reaches = [height](double v) { return v >= height; };
  const auto first = std::find_if(values.begin(), values.end(), reaches);
  // base() of the reverse hit points one past the last value that reaches the height, so that
  // value stays out of the second stretch.
  const auto last = std::find_if(values.rbegin(), values.rend(), reaches).base();
  std::vector<double> outside(values.begin(), first);
  outside.insert(outside.end(), last, values.end());
  if (outside.empty()) return circle;
  const std::size_t half = outside.size() / 2;
  const auto middle = outside.begin() + static_cast<std::ptrdiff_t>(half);
  std::nth_element(outside.begin(), middle, outside.end());
  circle.level = *middle;
  // nth_element leaves nothing larger before the middle: for 0.1 0.2 0.3 0.4 the middle is 0.3,
  // the largest before it 0.2.
  if (outside.size() % 2 == 0)
    circle.level = (circle.level + *std::max_element(outside.begin(), middle)) / 2;
  circle.outside = outside.size();
  return circle;
}

void ScaleAndShift(LiftProfile& values, double scale, double level) {
  for (double& v : values) v = v * scale - level;
}

}  // namespace liftconv
