#pragma once
// The `liftconv` program apart from its entry: what it does with its arguments and its streams.

#include <iosfwd>
#include <span>
#include <string>

namespace liftconv {

// Exit statuses.
inline constexpr int ExitConverted = 0;  // every file converted (or help, version shown)
inline constexpr int ExitFailed = 1;     // at least one file failed
inline constexpr int ExitUsage = 2;      // the command line cannot be run

// Runs the converter on the arguments after the program name: each lift file in turn, a summary
// line for each on `out` unless quiet, a FailureLine for each failure on `err`. A file that fails
// does not stop the others. Returns one of the exit statuses above.
//   {"cam.txt"} -> writes cam.OPN, cam.CLS, cam.S96; prints one line; ExitConverted
//   {"--bogus"} -> usage message on err; ExitUsage
int RunLiftconv(std::span<const std::string> arguments, std::ostream& out, std::ostream& err);

}  // namespace liftconv
