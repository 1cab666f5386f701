#pragma once
// `liftconv --card`: the cam card of an intake and an exhaust lobe, printed in place of their
// tables.

#include <ostream>

#include "cli/CliOptions.h"

namespace liftconv {

// Reads the pair (two files, or one export with the exhaust's columns), prints the card as a
// table or, with --json, as one object:
//   {"intake_file":"in.txt","exhaust_file":"ex.txt","card":{...CardJson...},
//    "warnings":[{"file":"in.txt","line":3,"message":"..."}]}
// and each lobe's warnings as FILE:LINE: warning: lines on `err` (not with -q). Returns
// ExitConverted, ExitFailed when a lobe has a warning or a file fails to read (its line on `err`),
// or ExitUsage for a refused rig setting or a pair with no card ("liftconv: the exhaust lobe does
// not reach 1.27: no events at 1.27"); nothing is printed on `out` then.
int RunCard(const CliOptions& options, char decimalSymbol, std::ostream& out, std::ostream& err);

}  // namespace liftconv
