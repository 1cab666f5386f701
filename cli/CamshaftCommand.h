#pragma once
// `liftconv --camshaft`: a whole camshaft's lobes, phases and cylinders, printed in place of
// their tables.

#include <ostream>

#include "cli/CliOptions.h"

namespace liftconv {

// Reads the lobes (each FILE one, or the one export with every lift column of --columns) and
// the master shaft of --reference, and prints the shaft's tables or, with --json, one object
// (CamshaftRun::Json); each warning as FILE:LINE: warning: or FILE (column N): warning: lines on
// `err` (not with -q). With --plot, BASE.svg (-o BASE, else the first FILE's base and
// "-camshaft"); with --report, the batch page with the shaft. Returns ExitConverted,
// ExitFailed for a file that fails to read (its line on `err`), a warning with --check or an
// output that cannot be saved, or ExitUsage for a refused setting, a master that cannot be read
// or a shaft with no figures ("liftconv: 2 expected phases for 8 lobes"); nothing is printed on
// `out` then.
int RunCamshaft(const CliOptions& options, char decimalSymbol, std::ostream& out,
                std::ostream& err);

}  // namespace liftconv
