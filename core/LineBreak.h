#pragma once
// The line break of the panes and of every table file: CR LF, whatever the system.

#include <string_view>

namespace liftconv {

inline constexpr std::string_view LineBreak = "\r\n";

}  // namespace liftconv
