#pragma once
// Figures free of the noise that binary arithmetic adds. A person who gives 0.4 degrees per line
// reads 143.2 degrees for 358 lines, not 143.20000000000002; JSON gets the double nearest to that
// decimal, which prints the same way.

#include <cstddef>
#include <string>

namespace liftconv {

// A figure worked out from angles (a duration, a centre), to the 12 significant digits that
// figures are told to: the double nearest that decimal. Finer digits are the arithmetic's, not
// the file's; -0 is 0.
//   143.20000000000002 -> 143.2     0.30000000000000004 -> 0.3     -1e-13 -> -1e-13
double FigureDegrees(double value);

// a - b worked out exactly on their table texts (ten decimals), then rounded once to the nearest
// double: the difference that a person reading the two tables finds.
//   (8.546, 9.0) -> -0.454 (the double subtraction gives -0.4540000000000002)
double TableDifference(double a, double b);

}  // namespace liftconv
