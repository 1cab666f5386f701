#pragma once
// The command line of `liftconv`: options and lift files, parsed by getopt_long (combined short
// options, unambiguous abbreviations of long ones, --opt=value, "--"). Each option is one row of
// a table in CliOptions.cpp (names, value, help line, what it sets), and --help is built from it.

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "rig/RigColumns.h"

namespace liftconv {

// The FILE that stands for standard input.
inline constexpr std::string_view StandardInputName = "-";

struct CliOptions {
  std::vector<std::string> files;
  std::optional<std::string> outputBase;  // -o/--output: names the outputs of the one FILE
  std::optional<std::string> outputDir;   // --output-dir: the folder for every FILE's outputs
  std::optional<char> decimalSymbol;      // --decimal-symbol; the user's locale when absent
  bool quiet = false;                     // -q/--quiet: no summary lines, no tally, no warnings
  // The curve's figures, checks and plots.
  bool check = false;                      // --check: convert in memory, print the figures
  bool json = false;                       // --json: one JSON object per file on stdout
  bool plot = false;                       // --plot: BASE.svg beside the tables
  std::optional<std::string> report;       // --report FILE.html: the batch's page
  std::vector<double> checkingHeights;     // --checking-height H, repeatable
  std::optional<double> degreesPerLine;    // --degrees-per-line D
  std::optional<double> tolerancePercent;  // --tolerance P: of the peak, for the checks
  // A measuring rig's data: resampled, its motion, held against a master.
  std::optional<LiftColumns> columns;       // --columns ANGLE,LIFT
  bool turn = false;                        // --turn: the file is one whole turn
  bool crankDegrees = false;                // --crank-degrees: the angles are crank degrees
  std::optional<double> scale;              // --scale F: every lift times F
  bool zeroBase = false;                    // --zero-base: the base circle's level taken off
  std::optional<double> resampleStep;       // --resample STEP, in degrees
  bool motion = false;                      // --motion, or --smooth
  std::optional<std::size_t> smoothWindow;  // --smooth N: odd
  std::optional<std::string> reference;     // --reference FILE: the master lobe
  std::optional<double> maxDeviation;       // --max-deviation X: from the master
  // The cam card of an intake and an exhaust lobe, in place of the tables.
  bool card = false;                          // --card INTAKE EXHAUST
  std::optional<LiftColumns> exhaustColumns;  // --columns ANGLE,INTAKE,EXHAUST: one export
  std::optional<double> rockerRatio;          // --rocker-ratio R
  std::optional<double> lash;                 // --lash X
  std::optional<double> intakeCentreline;     // --intake-centreline ICL
  bool help = false;                          // -h/--help
  bool version = false;                       // --version
};

// A command line that cannot be run; what() says why, for standard error.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The arguments after the program name. Options may come before, between and after the files;
// "--" ends them. Fails with UsageError for an unknown or ambiguous option, an option without
// its value or with one it does not take, a decimal symbol that is not one character fit to be
// one, no FILE, -o with more than one FILE or with --output-dir, or "-" without -o (help and
// version need no FILE); for a height, angle or tolerance that is not a plain number ("1.5",
// "-2", "1e-3"; a tolerance not below zero, degrees above zero), and for --plot with --check,
// which writes no file beside the tables; for a --resample STEP or --max-deviation X not above
// zero, a --smooth N that is not an odd whole number, --resample without --degrees-per-line and
// --max-deviation without --reference; for the card's options without --card, and --card with
// other than two FILEs (one with three --columns), without degrees (--degrees-per-line,
// --columns or --turn), or with an option that only a table has (--check, --reference,
// --max-deviation, --motion, --smooth).
//   {"-qo", "out", "cam.txt"}         -> files {"cam.txt"}, quiet, outputBase "out"
//   {"--vers"}                        -> version
//   {"--decimal-symbol=,", "a"}       -> decimalSymbol ','
//   {"--check", "--checking-height", "1", "--checking-height=0.5", "a"} -> heights {1, 0.5}
//   {"-o", "out", "a.txt", "b.txt"}   -> UsageError
//   {"--decimal-symbol", "e", "a"}    -> UsageError
CliOptions ParseArguments(std::span<const std::string> arguments);

// What --help prints: usage, the options of the table, exit statuses, examples.
std::string HelpText();

}  // namespace liftconv
