/*
 * Each function judges one setting's text by itself, sharing no state: two give the value or none,
 * the third only yes or no.
 */
#include "settings/SettingValues.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace liftconv {

std::optional<std::size_t> OddWindow(std::string_view text) {
  const std::optional<double> number = PointNumber(text);
  // The range is tested in the negative so that NaN fails too, and before the cast, so that the
  // number fits a long.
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
    // Six digits at most keep stoul from overflowing. The empty piece after the comma of "3," is
    // refused here too.
    if (digits.empty() || digits.size() > 6 ||
        digits.find_first_not_of("0123456789") != std::string_view::npos)
      return std::nullopt;
    const auto number = static_cast<std::size_t>(std::stoul(std::string(digits)));
    // Compared as numbers, so "1,01" is a duplicate.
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
  // Where char is signed, bytes above 0x7F are negative and would fail the test against ' '.
  const auto byte = static_cast<unsigned char>(c);
  return byte > ' ' && byte != 0x7F && !(c >= '0' && c <= '9') && c != '+' && c != '-' &&
         c != 'e' && c != 'E';
}

}  // namespace liftconv
