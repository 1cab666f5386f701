/*
 * Turns numbers into text for messages, leaving the digits to core/DoubleText.h and adding nouns
 * here.
 */
#include "text/PersonNumbers.h"

#include "core/DoubleText.h"

namespace liftconv {

std::string ShortNumber(double value) {
  return ShortestDoubleText(value);
}

std::string PersonNumber(double value) {
  return GeneralDoubleText(value, 12);
}

std::string Plural(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + (count == 1 ? one : many);
}

std::string PersonDegrees(double value) {
  const std::string number = PersonNumber(value);
  // The noun follows the rounded text, not the value, so it agrees with the number the reader
  // sees.
  return number + (number == "1" ? " degree" : " degrees");
}

}  // namespace liftconv
