#pragma once
// The shapes of the values that settings take, read the same whatever the user's locale: a
// value is read or it is not; the composition (RunSettings.h) words the refusal.

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "text/PointNumber.h"

namespace liftconv {

// An odd whole number of points, 1 (no smoothing) to a million, as PointNumber reads it.
//   "5" -> 5    "5.0" -> 5    "4", "-1", "1e7", "x" -> none
inline constexpr double MostWindowPoints = 1e6;
std::optional<std::size_t> OddWindow(std::string_view text);

// `count` different whole numbers from 1, with commas between them; none otherwise.
//   ("3,1", 2) -> {3, 1}    ("1,1", 2), ("0,2", 2), ("1", 2), ("1.5,2", 2), ("1,,3", 3) -> none
std::optional<std::vector<std::size_t>> ColumnNumbers(std::string_view text, std::size_t count);

// One character that cannot be part of a number otherwise: no digit, sign, 'e', 'E', blank or
// control character.
//   "," -> true    ";" -> true    "e", "5", " ", ",,", "" -> false
bool IsDecimalSymbol(std::string_view text);

}  // namespace liftconv
