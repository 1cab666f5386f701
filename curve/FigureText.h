#pragma once
// How a lobe's measured figures read for a person, one way for every figure line that tells
// them (the lobe's figures, a correction's).

#include <cstddef>
#include <optional>
#include <string>

namespace liftconv {

// A measured figure: six significant digits, 0.065449846949787 -> "0.0654498".
std::string MeasuredNumber(double value);

// A shift to a thousandth: finer is below any rig's reading. -0.0004 -> 0, not -0.
double Thousandths(double value);

// "line 121 (120 degrees)", or "line 121" without degrees.
std::string LineAt(std::size_t line, const std::optional<double>& degrees);

}  // namespace liftconv
