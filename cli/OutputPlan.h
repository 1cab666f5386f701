#pragma once
// Which files a call writes and reads, settled and checked before anything is written.

#include <string>
#include <vector>

#include "cli/CliOptions.h"

namespace liftconv {

// The output base of each FILE, in order: -o BASE; DIR/ + the file's own base name with
// --output-dir; else DefaultOutputBase(FILE). Fails with UsageError naming the option when a base
// has no name of its own to put the suffixes after (it ends in a separator, "." or ".."), which
// would make hidden files such as "./.OPN".
//   {"a/cam.txt"}, --output-dir out -> {"out/cam"}
//   -o ./ -> UsageError "-o/--output ./ names a folder, not the outputs: give a name, as in
//   ./cam"
std::vector<std::string> OutputBases(const CliOptions& options);

// The card's plot (--card --plot): BASE.svg with -o BASE, else the intake's base (in
// --output-dir, if given) and "-card".
//   {"in.txt", "ex.txt"} -> "in-card.svg"
std::string CardPlotName(const CliOptions& options);

// One file of a call, with what it is to the call, as a refusal names it.
struct CallFile {
  std::string name;
  std::string role;  // "the S96 table", "the page --report", "the lift file", ...
};

// Every file the call writes: each FILE's tables and, with --plot, its plot (neither with --check
// or --card); the card's plot; the page of --report. Nothing for --help or --version.
std::vector<CallFile> CallOutputs(const CliOptions& options, const std::vector<std::string>& bases);

// Every file the call reads: each FILE but standard input, and the master of --reference.
std::vector<CallFile> CallInputs(const CliOptions& options);

// Fails with UsageError, naming both files, when two FILEs would write the same tables: the same
// base, a ".txt" that differs only in case, the same file given twice or by two paths to one
// folder.
//   {"a.txt", "a.TXT"} -> "a.txt and a.TXT would both write a.OPN, a.CLS and a.S96"
void RefuseClashingOutputs(const std::vector<std::string>& files,
                           const std::vector<std::string>& bases);

// Fails with UsageError, naming both, when an output of the call is one of the files it reads or
// another of its outputs: one file by its device and inode where it exists, else by its folder's
// real path and its name (as RefuseClashingOutputs compares names), so a user's file is never
// written over by the run that reads it.
//   --report x.txt x.txt -> "the page --report x.txt would replace the lift file x.txt"
//   --report x.OPN -o x x.txt -> "the opening side x.OPN and the page --report x.OPN would be one
//   file"
void RefuseOutputsOverFiles(const std::vector<CallFile>& outputs,
                            const std::vector<CallFile>& inputs);

// Every refusal above for the call, in that order: what the call writes and reads is checked
// once, before anything is written.
void RefuseUnsafeOutputs(const CliOptions& options, const std::vector<std::string>& bases);

// Fails with UsageError, naming the file, when an output is a file the run reads (by its folder's
// real path and its name as the system compares names; standard input, "-", is no file), so that
// no run writes over what it reads.
//   outputs {"t.OPN", "t.CLS", "t.S96"}, read {"m.txt", "./t.S96"} -> "t.S96 is read by this run:
//   it would be written over"
void RefuseOutputsOverInputs(const std::vector<std::string>& outputs,
                             const std::vector<std::string>& read);

}  // namespace liftconv
