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

#include "cli/MasterFile.h"
#include "curve/LiftSummary.h"
#include "files/LiftFile.h"
#include "plot/PlotGeometry.h"
#include "report/ReportEntries.h"
#include "rig/RigConversion.h"
#include "text/FailureLine.h"

namespace liftconv {

// What to make of a file besides its tables.
struct CurveRequest {
  bool writeTables = true;  // false: convert in memory only (--check)
  bool summarize = true;    // the figures and warnings
  bool writePlot = false;   // BASE.svg, staged and named with the tables: all or nothing
  bool layOutPlot = false;  // the plot's layout in the report, for a page of plots
  bool keepValues = false;  // the tables' values, for the page's overlay of lobes
  SummaryOptions summary;
  RigRequest rig;  // resampling, motion figures, a master lobe
};

// What one file gave: its figures, its plot and the outputs written for it. The tables' text
// goes to the staged files; the figures hold the rest (count, peak).
struct FileConversion {
  bool tablesWritten = false;          // false for a file only checked (--check)
  std::vector<WrittenOutput> outputs;  // the tables in the order of OutputNames, then the plot
  std::optional<LiftSummary> summary;
  std::optional<PlotLayout> plot;     // titled with the file's name
  std::optional<LiftProfile> values;  // the tables' values, when the request keeps them
};

// A converted file whose three outputs are written beside their names, not yet under them.
struct StagedConversion {
  FileConversion conversion;
  std::vector<StagedFile> files;  // in the order of conversion.outputs; none when the file is
                                  // only checked
};

// The text of `fileName` ("-": standard input) as the window's pane holds it: line breaks made
// CR LF, cut at the first NUL; no size limit.
std::string ReadLiftText(const std::string& fileName);

// The text's values and tables as the request's rig asks (ConvertRigText; a large text on two
// threads), a refused rig setting worded with its option's name (RigUsageError).
RigConversion ConvertLiftText(const std::string& text, char decimalSymbol,
                              const CurveRequest& request);

// Loads `fileName` ("-": standard input; line breaks made CR LF, cut at the first NUL; no size
// limit), converts its lines as the request's rig asks (ConvertRigText), and stages BASE.OPN,
// BASE.CLS and BASE.S96: each the table's lines, every one followed by CR LF. Nothing has its final
// name yet. `request` says what else is made: figures, a plot (staged after the tables), or nothing
// staged at all. Fails with the load's, the conversion's or the save's exception, leaving nothing
// behind.
StagedConversion StageLiftFile(const std::string& fileName, const std::string& outputBase,
                               char decimalSymbol, StagedSync sync,
                               const CurveRequest& request = {});

// Gives the staged outputs their names, in the order of OutputNames, the plot last. Fails with
// EFCreateError for a refused rename (only then can the three be split: those before it are in
// place).
void CommitLiftFile(StagedConversion& staged);

// StageLiftFile, each output synced on its own, then CommitLiftFile: a file that cannot be read,
// converted or written leaves every existing output as it was.
FileConversion ConvertLiftFile(const std::string& fileName, const std::string& outputBase,
                               char decimalSymbol, const CurveRequest& request = {});

// The line for standard output after a conversion, every name as QuotedName gives it. Needs the
// conversion's summary.
//   "cam1.txt: 271 values, peak 9.2500000000 on line 136 -> cam1.OPN, cam1.CLS, cam1.S96"
//   "one.txt: 1 value, peak 5.0000000000 on line 1 -> one.OPN, one.CLS, one.S96"
//   "rig.txt: 360 values, peak 9.9999800000 at 259 degrees (nearest line 1040) -> ..." (resampled)
// The plot, when written, follows the tables.
std::string SummaryLine(std::string_view fileName, const FileConversion& conversion);

}  // namespace liftconv
