#pragma once
// The `liftconv` program apart from its entry: what it does with its arguments and its streams.

#include <iosfwd>
#include <span>
#include <string>

#include "cli/ExitStatus.h"

namespace liftconv {

// Runs the converter on the arguments after the program name: each lift file in turn, a summary
// line for each on `out` unless quiet, a FailureLine for each failure on `err`, and with more
// than one file (unless quiet) the tally "N converted, M failed" on `err`. A file that fails
// does not stop the others, nor does output that cannot be written. Files whose outputs clash
// are refused before anything is written. The outputs of up to 64 files are staged and made
// durable (each file's own bytes, while the next 64 are staged), then renamed, and each output
// folder is synced once. Returns one of the exit statuses (cli/ExitStatus.h).
//   {"cam.txt"} -> writes cam.OPN, cam.CLS, cam.S96; prints one line; ExitConverted
//   {"--bogus"} -> usage message on err; ExitUsage
//   {"a.txt", "a.TXT"} -> "liftconv: a.txt and a.TXT would both write ..." on err; ExitUsage
int RunLiftconv(std::span<const std::string> arguments, std::ostream& out, std::ostream& err);

}  // namespace liftconv
