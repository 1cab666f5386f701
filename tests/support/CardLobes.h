#pragma once
// Lobes for the cam card's suites, with events worked out by hand.

#include <cmath>
#include <cstddef>
#include <numbers>

#include "card/CamCard.h"

namespace liftconv::testing {

// A lobe a degree a line from 0 to 360, zero but for a straight rise from `rise` to `lift` at
// `peak` and a straight fall to zero at `fall`: its flanks cross a height where the straight
// lines do.
inline CardLobe StraightLobe(int rise, int peak, int fall, double lift) {
  CardLobe lobe;
  for (int a = 0; a <= 360; ++a) {
    double v = 0;
    if (a > rise && a <= peak) v = lift * (a - rise) / (peak - rise);
    if (a > peak && a < fall) v = lift * (fall - a) / (fall - peak);
    lobe.values.push_back(v);
  }
  lobe.peakIndex = static_cast<std::size_t>(peak);
  return lobe;
}

// A lobe over one whole turn, a value every `step` degrees from 0: lift/2 (1 - cos) over
// `width` cam degrees about `centre`, round the turn, zero elsewhere but for a bump of `bump`
// (cos^2 over 40 degrees) on the base circle opposite the nose.
inline CardLobe HarmonicTurnLobe(double centre, double width, double lift, double step,
                                 double bump = 0) {
  CardLobe lobe;
  lobe.step = step;
  lobe.turn = true;
  const auto count = static_cast<std::size_t>(std::lround(360 / step));
  for (std::size_t i = 0; i < count; ++i) {
    const double a = static_cast<double>(i) * step;
    const double x = std::fmod(a - (centre - width / 2) + 720, 360);
    double v = x < width ? lift / 2 * (1 - std::cos(2 * std::numbers::pi * x / width)) : 0.0;
    const double fromBump = std::remainder(a - centre - 180, 360.0);
    if (std::fabs(fromBump) < 20)
      v += bump * std::pow(std::cos(std::numbers::pi * fromBump / 40), 2);
    lobe.values.push_back(v);
    if (v >= lobe.values[lobe.peakIndex]) lobe.peakIndex = i;  // the last of equal largest
  }
  return lobe;
}

}  // namespace liftconv::testing
