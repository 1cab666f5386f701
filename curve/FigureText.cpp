/*
 * Words measured values and line places for people, and rounds shifts; the three functions share
 * no state.
 */
#include "curve/FigureText.h"

#include <cmath>

#include "core/DoubleText.h"
#include "text/PersonNumbers.h"

namespace liftconv {

std::string MeasuredNumber(double value) {
  return GeneralDoubleText(value, 6);
}

double Thousandths(double value) {
  // std::round turns -0.4 into -0, and adding 0.0 makes that 0.
  return std::round(value * 1000) / 1000 + 0.0;
}

std::string LineAt(std::size_t line, const std::optional<double>& degrees) {
  return "line " + std::to_string(line) + (degrees ? " (" + PersonDegrees(*degrees) + ")" : "");
}

}  // namespace liftconv
