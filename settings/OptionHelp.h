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

// A row's entry in --help: its synopsis indented as if "-x, " stood before a long option alone,
// then its help from column 28, wrapped at HelpWidth. A synopsis that would leave the help
// fewer than two blanks puts it on a line of its own.
//   "      --degrees-per-line D  give the durations in degrees too, D per line\n"
//   "      --intake-centreline ICL\n                            the card's intake ...\n"
std::string HelpEntry(const SettingRow& row);

// Usage, what the program does, every row's HelpEntry, the exit statuses and examples, all
// within HelpWidth.
std::string HelpText();

}  // namespace liftconv
