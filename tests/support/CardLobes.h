#pragma once
// Lobes for the cam card's suites, with events worked out by hand.

#include <cstddef>

#include "card/CamCard.h"

namespace liftconv::testing {

// A lobe a degree a line from 0 to 360, zero but for a straight rise from `rise` to `lift` at
// `peak` and a straight fall to zero at `fall`: its flanks cross a height where the straight
// lines do.
inline CardLobe StraightLobe(int rise, int peak, int fall, double lift) {
  CardLobe lobe;
  lobe.angles = CurveAngles::Even(361, 0, 1);
  for (int a = 0; a <= 360; ++a) {
    double v = 0;
    if (a > rise && a <= peak) v = lift * (a - rise) / (peak - rise);
    if (a > peak && a < fall) v = lift * (fall - a) / (fall - peak);
    lobe.values.push_back(v);
  }
  lobe.peakIndex = static_cast<std::size_t>(peak);
  return lobe;
}

}  // namespace liftconv::testing
