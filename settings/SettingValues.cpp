#include "settings/SettingValues.h"

#include <algorithm>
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

std::optional<std::size_t> OddWindow(std::string_view text) {
  const std::optional<double> number = PointNumber(text);
  if (!number || !(*number >= 1 && *number <= MostWindowPoints) || std::floor(*number) != *number ||
      static_cast<long>(*number) % 2 != 1)
    return std::nullopt;
  return static_cast<std::size_t>(*number);
}

std::optional<std::vector<std::size_t>> ColumnNumbers(std::string_view text, std::size_t count) {
  std::vector<std::size_t> numbers;
  for (;;) {
    const std::size_t comma = text.find(',');
    const std::string_view digits = text.substr(0, comma);
    if (digits.empty() || digits.size() > 6 ||
        digits.find_first_not_of("0123456789") != std::string_view::npos)
      return std::nullopt;
    const auto number = static_cast<std::size_t>(std::stoul(std::string(digits)));
    if (number == 0 || std::find(numbers.begin(), numbers.end(), number) != numbers.end())
      return std::nullopt;
    numbers.push_back(number);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  if (numbers.size() != count) return std::nullopt;
  return numbers;
}

bool IsDecimalSymbol(std::string_view text) {
  if (text.size() != 1) return false;
  const char c = text[0];
  const auto byte = static_cast<unsigned char>(c);
  return byte > ' ' && byte != 0x7F && !IsDigit(c) && c != '+' && c != '-' && c != 'e' && c != 'E';
}

}  // namespace liftconv
