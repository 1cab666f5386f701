#pragma once
// Converting one lift file into its three table files, as the window's "Open File" and two saves
// would, but all or nothing.

#include <array>
#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/RigFigures.h"
#include "curve/LiftSummary.h"
#include "plot/PlotGeometry.h"
#include "files/LiftFile.h"

namespace liftconv {

// The file's name with a final ".txt" removed, in any letter case; other names stay whole.
//   "cam.txt" -> "cam"    "dir/CAM.TXT" -> "dir/CAM"    "cam.txt.txt" -> "cam.txt"
//   "cam" -> "cam"        "cam.dat" -> "cam.dat"        ".txt" -> ".txt" (no name would remain)
std::string DefaultOutputBase(std::string_view fileName);

// BASE.OPN, BASE.CLS and BASE.S96, in the order in which they take their names: the .S96 comes
// last, so once it is new the other two are new as well.
std::array<std::string, 3> OutputNames(std::string_view base);

// What to make of a file besides its tables.
struct CurveRequest {
  bool writeTables = true;  // false: convert in memory only (--check)
  bool summarize = true;    // the figures and warnings
  bool writePlot = false;   // BASE.svg, staged and named with the tables: all or nothing
  bool layOutPlot = false;  // the plot's layout in the report, for a page of plots
  SummaryOptions summary;
  RigRequest rig;  // resampling, motion figures, a master lobe
};

// The suffix of the plot beside the tables.
inline constexpr std::string_view PlotSuffix = ".svg";

struct ConversionReport {
  std::size_t valueCount = 0;
  std::size_t peakLine = 0;            // counted from 1
  std::string peakValue;               // as written in the tables
  std::array<std::string, 3> outputs;  // OutputNames(BASE)
  bool tablesWritten = false;             // false for a file only checked (--check)
  std::optional<std::string> plotOutput;  // BASE.svg, when written
  std::optional<LiftSummary> summary;
  std::optional<PlotLayout> plot;  // titled with the file's name
  std::optional<RigFigures> rig;   // with the summary, when a rig option asks for them
};

// A converted file whose three outputs are written beside their names, not yet under them.
struct StagedConversion {
  ConversionReport report;
  std::vector<StagedFile> files;  // in the order of report.outputs, then the plot; none when
                                  // the file is only checked
};

// Loads `fileName` ("-": standard input; line breaks made CR LF, cut at the first NUL; no size
// limit), converts its lines as ConvertLift does (ConvertPaneText), and stages BASE.OPN, BASE.CLS
// and BASE.S96: each the table's lines, every one followed by CR LF. Nothing has its final name
// yet. `request` says what else is made: figures, a plot (staged after the tables), or nothing
// staged at all. Fails with the load's, the conversion's or the save's exception, leaving nothing
// behind.
StagedConversion StageLiftFile(const std::string& fileName, const std::string& outputBase,
                               char decimalSymbol, StagedSync sync,
                               const CurveRequest& request = {});

// Gives the staged outputs their names, in the order of OutputNames, the plot last. Fails with EFCreateError for
// a refused rename (only then can the three be split: those before it are in place).
void CommitLiftFile(StagedConversion& staged);

// StageLiftFile, each output synced on its own, then CommitLiftFile: a file that cannot be read,
// converted or written leaves every existing output as it was.
ConversionReport ConvertLiftFile(const std::string& fileName, const std::string& outputBase,
                                 char decimalSymbol, const CurveRequest& request = {});

// The line for standard error: "FILE:LINE: message" when a line is at fault (LINE from 1),
// else "FILE: message"; the message as the window would show it (without its full stop), but
// fit for a terminal: control characters written as \xNN, and a quoted line cut after
// QuotedLineLimit characters with "...".
//   "cam.txt", EConvertError at line index 4 -> "cam.txt:5: '1,5' is not a valid floating point
//   value"
inline constexpr std::size_t QuotedLineLimit = 200;
std::string FailureLine(std::string_view fileName, const std::exception& failure);

// Bytes below 32 and 127 written as \xNN (two lower-case hex digits); every other byte as it is.
//   "a\tb\x1b" -> "a\\x09b\\x1b"
std::string EscapeControls(std::string_view text);

// The line for standard output after a conversion.
//   "cam1.txt: 271 values, peak 8.5000000000 on line 136 -> cam1.OPN, cam1.CLS, cam1.S96"
//   "one.txt: 1 value, peak 5.0000000000 on line 1 -> one.OPN, one.CLS, one.S96"
// The plot, when written, follows the tables.
std::string SummaryLine(std::string_view fileName, const ConversionReport& report);

}  // namespace liftconv
