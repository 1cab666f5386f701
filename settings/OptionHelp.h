#pragma once
// What `liftconv --help` prints, from the table of settings.

#include <string>

#include "settings/SettingTable.h"

namespace liftconv {

// The width that no line of the help goes past.
inline constexpr std::size_t HelpWidth = 80;

// A row's names as --help and the manual page head its entry.
//   "-o, --output BASE"    "--degrees-per-line D"    "-q, --quiet"
std::string OptionSynopsis(const SettingRow& row);

// Usage, what the program does, every row's synopsis and help (wrapped at HelpWidth, the help
// from its own column, or from the next line where the synopsis reaches it), the exit statuses
// and examples.
std::string HelpText();

}  // namespace liftconv
