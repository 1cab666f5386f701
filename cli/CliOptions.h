#pragma once
// The command line of `liftconv`: options and lift files, parsed by getopt_long (combined short
// options, unambiguous abbreviations of long ones, --opt=value, "--") from the table of settings
// (settings/SettingTable.h), and turned into the run's settings by their one composition
// (settings/RunSettings.h).

#include <span>
#include <stdexcept>
#include <string>

#include "settings/RunSettings.h"

namespace liftconv {

// The command line's options are the run's settings, its FILEs among them.
using CliOptions = RunSettings;

// A command line that cannot be run; what() says why, for standard error.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The arguments after the program name. Options may come before, between and after the files;
// "--" ends them. Fails with UsageError for an unknown or ambiguous option, an option without
// its value or with one it does not take, and for what the composition refuses (ComposeSettings,
// CheckFiles: help, the version and a completion need no FILE), worded with the options' names.
//   {"-qo", "out", "cam.txt"}         -> files {"cam.txt"}, quiet, outputBase "out"
//   {"--vers"}                        -> version
//   {"--decimal-symbol=,", "a"}       -> decimalSymbol ','
//   {"--check", "--checking-height", "1", "--checking-height=0.5", "a"} -> heights {1, 0.5}
//   {"-o", "out", "a.txt", "b.txt"}   -> UsageError
//   {"--decimal-symbol", "e", "a"}    -> UsageError
CliOptions ParseArguments(std::span<const std::string> arguments);

}  // namespace liftconv
