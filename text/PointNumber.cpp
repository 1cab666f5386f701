#include "text/PointNumber.h"

#include <cmath>
#include <locale>
#include <sstream>
#include <string>

namespace liftconv {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Where the digits from `at` end.
std::size_t DigitsEnd(std::string_view text, std::size_t at) {
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at;
}

// "-1.5e-3": a sign only before, digits on at least one side of the point, an exponent with
// digits. No blank, no '+' before, no hex, no "inf": the shapes a locale could not change.
bool IsPointNumber(std::string_view text) {
  std::size_t at = !text.empty() && text[0] == '-' ? 1 : 0;
  const std::size_t whole = DigitsEnd(text, at);
  std::size_t fraction = whole;
  if (whole < text.size() && text[whole] == '.') fraction = DigitsEnd(text, whole + 1);
  if (whole == at && fraction <= whole + 1) return false;
  at = fraction;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    const std::size_t exponent = DigitsEnd(text, at);
    if (exponent == at) return false;
    at = exponent;
  }
  return at == text.size();
}

}  // namespace

std::optional<double> PointNumber(std::string_view text) {
  if (!IsPointNumber(text)) return std::nullopt;
  // The nearest double, read in the classic locale whatever the user's; a number beyond a
  // double's range either way is none.
  std::istringstream in{std::string(text)};
  in.imbue(std::locale::classic());
  double number = 0;
  in >> number;
  const auto mantissa = text.substr(0, text.find_first_of("eE"));
  const bool nonzero = mantissa.find_first_of("123456789") != std::string_view::npos;
  if (in.fail() || !std::isfinite(number) || (number == 0 && nonzero)) return std::nullopt;
  return number;
}

}  // namespace liftconv
