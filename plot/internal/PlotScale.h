#pragma once
// A value axis's map onto the canvas.

#include <cmath>

namespace liftconv::layout {

// Maps a value range [low, high] onto a pixel range [from, to]; in halves where the range's width
// is beyond the doubles (from near the lowest double to near the highest).
//   Scale{0, 10, 100, 200}(2.5) -> 125;   Scale{0, 10, 200, 100}(2.5) -> 175 (y runs down)
struct Scale {
  double low, high, from, to;
  double operator()(double v) const {
    const double span = high - low;
    const double fraction =
        std::isfinite(span) ? (v - low) / span : (v / 2 - low / 2) / (high / 2 - low / 2);
    return from + fraction * (to - from);
  }
};

}  // namespace liftconv::layout
