#pragma once
// Which outputs each lift file of a call writes, settled before anything is written.

#include <string>
#include <vector>

#include "cli/CliOptions.h"

namespace liftconv {

// The output base of each FILE, in order: -o BASE; DIR/ + the file's own base name with
// --output-dir; else DefaultOutputBase(FILE).
//   {"a/cam.txt"}, --output-dir out -> {"out/cam"}
std::vector<std::string> OutputBases(const CliOptions& options);

// Fails with UsageError, naming both files, when two FILEs would write the same outputs: the
// same base, a ".txt" that differs only in case, the same file given twice or by two paths to
// one folder.
//   {"a.txt", "a.TXT"} -> "a.txt and a.TXT would both write a.OPN, a.CLS and a.S96"
void RefuseClashingOutputs(const std::vector<std::string>& files,
                           const std::vector<std::string>& bases);

// Fails with UsageError when a FILE's contour table or drawing (BASE-contour.csv, BASE.dxf) would
// be written over that FILE or another one of the call: no run writes over what it reads.
//   {"cam.dxf"} -> "cam.dxf would be written over by its own contour drawing (cam.dxf)"
void RefuseContourOverInputs(const std::vector<std::string>& files,
                             const std::vector<std::string>& bases);

}  // namespace liftconv
