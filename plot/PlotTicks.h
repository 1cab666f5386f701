#pragma once
// Round ticks for an axis: steps of 1, 2 or 5 times a power of ten, each tick's value exact as
// its text is written ("0.3", not "0.30000000000000004"). Where no round step fits (a range near
// the ends of the doubles), the range's two ends are the ticks.

#include <string>
#include <vector>

namespace liftconv {

struct RoundTick {
  double value = 0;
  std::string label;
};

// The smallest step that gives at most `maxTicks` ticks, and every multiple of it from `low` to
// `high` (both included when they are multiples); the ends may come in either order.
//   RoundTicks(0, 9.25, 6)  -> 0, 2, 4, 6, 8              (step 2)
//   RoundTicks(-0.3, 1, 8)  -> -0.2, 0, 0.2, 0.4, 0.6, 0.8, 1  (step 0.2)
//   RoundTicks(1, 1e6, 5)   -> 200000, 400000, 600000, 800000, 1000000
//   RoundTicks(2, 2, 5)     -> 2
std::vector<RoundTick> RoundTicks(double low, double high, int maxTicks);

// As RoundTicks, with steps of at least 1, for an axis of whole numbers (lines); low < high.
//   WholeTicks(1, 5, 10)    -> 1, 2, 3, 4, 5
//   WholeTicks(0.5, 1.5, 4) -> 1
std::vector<RoundTick> WholeTicks(double low, double high, int maxTicks);

// A value axis: the range widened outwards to whole steps of the round step that gives at most
// `maxTicks` ticks, and a tick at every step; low < high.
//   RoundAxis(0, 3.3, 6)  -> 0 to 4, ticks 0, 1, 2, 3, 4
//   RoundAxis(-0.05, 1, 3) -> -0.5 to 1, ticks -0.5, 0, 0.5, 1
struct TickAxis {
  double low = 0;
  double high = 0;
  std::vector<RoundTick> ticks;
};
TickAxis RoundAxis(double low, double high, int maxTicks);

}  // namespace liftconv
