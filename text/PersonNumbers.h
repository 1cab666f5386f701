#pragma once
// Numbers as messages and figures show them to people.

#include <cstddef>
#include <string>

namespace liftconv {

// A double in its shortest exact text, for heights, degrees and tolerances in messages:
// 1.5 -> "1.5", 0.1 -> "0.1", 1e21 -> "1e+21", 36 -> "36".
std::string ShortNumber(double value);

// At most 12 significant digits, no trailing zeros, for a result of arithmetic that need not be
// exact: 143.20000000000002 -> "143.2", 359.59999999999997 -> "359.6".
std::string PersonNumber(double value);

// The value rounded to `places` decimals, as a table of figures shows it (FixedDoubleText), and
// never "-0": a value that rounds to zero is shown without its sign.
//   (7.50104, 4) -> "7.5010"    (-0.00004, 4) -> "0.0000"    (-35.44, 1) -> "-35.4"
std::string FixedPersonNumber(double value, int places);

// A number of degrees for a person: PersonNumber with "degree" after a 1 as shown, "degrees"
// otherwise.
//   1 -> "1 degree"    1.0000000000001 -> "1 degree"    0.25 -> "0.25 degrees"    -1 -> "-1
//   degrees"
std::string PersonDegrees(double value);

// A count with its noun, `one` after 1 and `many` after any other count:
//   (1, " line", " lines") -> "1 line"    (0, " line", " lines") -> "0 lines"
std::string Plural(std::size_t count, const char* one, const char* many);

}  // namespace liftconv
