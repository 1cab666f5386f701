#pragma once
// Figures free of the noise that binary arithmetic adds. A person who gives 0.4 degrees per line
// reads 143.2 degrees for 358 lines, not 143.20000000000002; JSON gets the double nearest to that
// decimal, which prints the same way. The work is done in decimal on the shortest text of each
// input, so a decimal the user typed stays that decimal.

#include <cstddef>
#include <string>

namespace liftconv {

// count × step / 2^halvings, worked out exactly in decimal on the shortest text of `step`, then
// rounded once to the nearest double.
//   (0.4, 358, 0) -> 143.2     (0.4, 901, 1) -> 180.2     (0.1, 3, 0) -> 0.3
double DecimalMultiple(double step, std::size_t count, unsigned halvings = 0);

// a - b worked out exactly on their table texts (ten decimals), then rounded once to the nearest
// double: the difference that a person reading the two tables finds.
//   (8.546, 9.0) -> -0.454 (the double subtraction gives -0.4540000000000002)
double TableDifference(double a, double b);

}  // namespace liftconv
