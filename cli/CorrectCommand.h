#pragma once
// `liftconv --correct`: the next table to grind from, from lobes ground from a table and
// measured, toward the master of --reference.

#include <ostream>

#include "cli/CliOptions.h"

namespace liftconv {

// Reads the master, the ground table (--ground; else the master) and each FILE as the rig's
// settings ask, and writes the next table as BASE.OPN, .CLS and .S96 of -o BASE (and BASE.svg
// with --plot), all or nothing; with --check it writes nothing. Prints the correction's lines
// (CorrectionRun::Lines) and "next table: 360 values, peak 9.9612345678 on line 181 -> BASE.OPN,
// BASE.CLS, BASE.S96", or with --json one object:
//   {"master":"m.txt","ground":null,"outcome":"corrected",...CorrectionJson...,
//    "next":{"values":360,"peak_line":181,"peak_text":"9.9612345678"},"warnings":[...],
//    "outputs":["BASE.OPN","BASE.CLS","BASE.S96"]}
// and each lobe's warnings as FILE:LINE: warning: lines on `err` (not with -q). Nothing is
// written when anything is refused or fails: a file the run reads among the outputs
// (ExitUsage), a setting that cannot convert a file (ExitUsage, on its file), a file that cannot
// be read or converted or a lobe that cannot be aligned (ExitFailed, "FILE: message"), a
// correction over --max-correction (ExitFailed: "liftconv: the correction is 0.0521000000 on
// line 141 (140 degrees), more than 0.05"). Returns ExitConverted, or ExitFailed when the outputs
// cannot be written or, with --check, a lobe has a warning.
int RunCorrect(const CliOptions& options, char decimalSymbol, std::ostream& out, std::ostream& err);

}  // namespace liftconv
