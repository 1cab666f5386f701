#pragma once
// Numbers as settings are written, with a point whatever the user's locale: the command line's
// values, the page's fields, a roller's radius.

#include <optional>
#include <string_view>

namespace liftconv {

// A number written with a point, whole and finite: "1.5", "-2", "1e-3", "1."; none for "1,5",
// "1.5mm", "+1", "inf", "1e999", "1e-999", "".
std::optional<double> PointNumber(std::string_view text);

}  // namespace liftconv
