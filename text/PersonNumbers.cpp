/*
 * Turns doubles and counts into message text, settling the sign and the degree noun on the digits
 * as printed rather than on the value.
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

std::string FixedPersonNumber(double value, int places) {
  std::string text = FixedDoubleText(value, places);
  // With no character other than '-', '0' and '.', the sign goes: "-0.0" becomes "0.0", while
  // "-0.4" keeps it.
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

std::string Plural(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + (count == 1 ? one : many);
}

std::string PersonDegrees(double value) {
  const std::string number = PersonNumber(value);
  return number + (number == "1" ? " degree" : " degrees");
}

}  // namespace liftconv
