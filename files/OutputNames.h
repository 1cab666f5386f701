#pragma once
// Output file names: the name the user chose, with the table's suffix appended to the whole name.

#include <string>
#include <string_view>

namespace liftconv {

inline constexpr std::string_view OpeningSuffix = ".OPN";
inline constexpr std::string_view ClosingSuffix = ".CLS";
inline constexpr std::string_view S96Suffix = ".S96";

// Nothing is removed or replaced: "cam.txt" + ".OPN" -> "cam.txt.OPN", "table.S96" ->
// "table.S96.S96".
std::string OutputName(std::string_view chosenName, std::string_view suffix);

}  // namespace liftconv
