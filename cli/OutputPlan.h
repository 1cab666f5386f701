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

// Fails with UsageError, naming the file, when an output is a file the run reads (by its folder's
// real path and its name as the system compares names; standard input, "-", is no file), so that
// no run writes over what it reads.
//   outputs {"t.OPN", "t.CLS", "t.S96"}, read {"m.txt", "./t.S96"} -> "t.S96 is read by this run:
//   it would be written over"
void RefuseOutputsOverInputs(const std::vector<std::string>& outputs,
                             const std::vector<std::string>& read);

}  // namespace liftconv
